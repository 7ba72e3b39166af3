#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services/AttributionSdk.h"
#include "platform/services/EventJournal.h"

namespace sf {

// Default attribution SDK: records each call in the journal with the app key masked.
class JournalAttributionSdk final : public AttributionSdk {
public:
    explicit JournalAttributionSdk(EventJournal& journal);
    ~JournalAttributionSdk() override;
    AttributionInstance& GetInstance(std::string_view appKey) override;

private:
    class Instance;
    EventJournal& journal_;
    std::map<std::string, std::unique_ptr<Instance>, std::less<>> instances_;
};

}  // namespace sf
