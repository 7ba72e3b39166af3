#pragma once

#include <filesystem>
#include <memory>

#include "platform/services/AnalyticsSdk.h"
#include "platform/services/AttributionSdk.h"
#include "platform/services/AudioVolume.h"
#include "platform/services/EventJournal.h"
#include "platform/services/Haptics.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/UrlOpener.h"

namespace sf {

// The platform services, owned by the engine (Engine::services()). The SDKs start as the journal
// implementations writing to events.jsonl in the data folder (memory only without one); a host
// with real SDKs replaces them with the Set... calls before the first scene loads.
class Services {
public:
    explicit Services(std::filesystem::path dataFolder = {});
    ~Services();

    Haptics& haptics() { return haptics_; }
    AudioVolume& audio() { return audio_; }
    UrlOpener& urls() { return urls_; }
    SocialSdk& social() { return *social_; }
    AttributionSdk& attribution() { return *attribution_; }
    AnalyticsSdk& analytics() { return *analytics_; }
    EventJournal& journal() { return journal_; }

    void SetSocial(std::unique_ptr<SocialSdk> sdk) { social_ = std::move(sdk); }
    void SetAttribution(std::unique_ptr<AttributionSdk> sdk) { attribution_ = std::move(sdk); }
    void SetAnalytics(std::unique_ptr<AnalyticsSdk> sdk) { analytics_ = std::move(sdk); }

private:
    EventJournal journal_;
    Haptics haptics_;
    AudioVolume audio_;
    UrlOpener urls_;
    std::unique_ptr<SocialSdk> social_;
    std::unique_ptr<AttributionSdk> attribution_;
    std::unique_ptr<AnalyticsSdk> analytics_;
};

}  // namespace sf
