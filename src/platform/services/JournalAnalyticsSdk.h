/*
 * Declares an analytics implementation that forwards its calls to a shared journal and remembers
 * whether it was initialised. It holds the journal by reference, so the journal must outlive it.
 */
#pragma once

#include "platform/services/AnalyticsSdk.h"
#include "platform/services/EventJournal.h"

namespace sf {

// Default analytics SDK: records each call in the journal.
class JournalAnalyticsSdk final : public AnalyticsSdk {
public:
    explicit JournalAnalyticsSdk(EventJournal& journal) : journal_(journal) {}
    void Initialize() override;
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression,
                             std::optional<int32_t> score = std::nullopt) override;
    bool initialized() const { return initialized_; }

private:
    EventJournal& journal_;
    bool initialized_ = false;
};

}  // namespace sf
