#pragma once

#include "platform/services/EventJournal.h"
#include "platform/services/SocialSdk.h"

namespace sf {

// Default social SDK: records each call in the journal. Init succeeds at once and runs the
// initialised callback before returning. SetGameShown lets the host (or a test) play the SDK
// covering and uncovering the game, which calls the hide callback.
class JournalSocialSdk final : public SocialSdk {
public:
    explicit JournalSocialSdk(EventJournal& journal) : journal_(journal) {}
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitialized, std::function<void(bool isGameShown)> onHide) override;
    void ActivateApp() override;
    void SetGameShown(bool shown);

private:
    EventJournal& journal_;
    bool initialized_ = false;
    std::function<void(bool)> onHide_;
};

}  // namespace sf
