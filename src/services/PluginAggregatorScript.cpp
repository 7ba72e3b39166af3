/*
 * Links the game to its attribution, analytics and social services. OnCreate settles the app key
 * and starts the social SDK, and OnStart then connects attribution, initialises analytics and
 * subscribes to the level events. Each level handler reports to both attribution and analytics
 * under the same level name. The key has to be settled before the first attribution call, because
 * the instance is looked up by it each time.
 */
#include "services/PluginAggregatorScript.h"

#include <cstdlib>

#include "core/GameController.h"
#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"

namespace sawfly {

SF_REGISTER(PluginAggregatorScript, type) {
    type.Field("TenjinAppKey", &PluginAggregatorScript::TenjinAppKey)
        .Operation("TenjinConnect", &PluginAggregatorScript::TenjinConnect);
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<std::string>& PluginAggregatorScript::OptInParameterNames() {
    static const std::vector<std::string> names{"ip_address",        "advertising_id", "developer_device_id",
                                                "limit_ad_tracking", "referrer",       "iad",
                                                "platform",          "os_version",     "locale",
                                                "device_model",      "build_id"};
    return names;
}

// The environment variable wins over the stored setting, and that over the value the field already
// has. An empty variable or setting counts as absent.
void PluginAggregatorScript::OnCreate() {
    Singleton::OnCreate();
    // Keys are configuration of a deployment, not of a scene: an override never needs a rebuilt scene.
    if (const char* key = std::getenv(kAppKeyEnvironmentVariable); key != nullptr && *key != '\0') {
        TenjinAppKey = key;
    } else if (const std::string stored = engine().settings().GetString(kAppKeySetting); !stored.empty()) {
        TenjinAppKey = stored;
    }
    sf::SocialSdk& social = engine().services().social();
    // An SDK that is already running is only activated. On the other path InitCallback activates
    // it once Init reports back.
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The callbacks come back on the main thread; a copy of this component that is gone by then has
    // nothing left to do.
    sf::Ref<PluginAggregatorScript> self(this);
    social.Init(
        [self] {
            if (PluginAggregatorScript* s = self.Get())
                s->InitCallback();
        },
        [self](bool isGameShown) {
            if (PluginAggregatorScript* s = self.Get())
                s->HideCallback(isGameShown);
        });
}

void PluginAggregatorScript::OnStart() {
    TenjinConnect();
    engine().services().analytics().Initialize();
    // Subscribed after the services are set up, so a level event handled here finds analytics
    // already initialised.
    onLevelStarted_ =
        GameController::START_THE_LEVEL.Connect(this, &PluginAggregatorScript::LevelStartedEvent);
    onLevelComplete_ =
        GameController::END_THE_LEVEL.Connect(this, &PluginAggregatorScript::LevelCompleteEvent);
}

void PluginAggregatorScript::OnDisable() {
    onLevelStarted_.Disconnect();
    onLevelComplete_.Disconnect();
}

// Connects again on each return from a pause; going into the pause sends nothing.
void PluginAggregatorScript::OnAppPause(bool paused) {
    if (!paused) {
        TenjinConnect();
    }
}

void PluginAggregatorScript::TenjinConnect() {
    sf::AttributionInstance& instance = engine().services().attribution().GetInstance(TenjinAppKey);
    const std::vector<std::string> optIn = OptInParameterNames();
    // Set before Connect, so the choice of parameters is in place when the connection is made.
    instance.OptInParams(optIn);
    instance.Connect();
}

void PluginAggregatorScript::LevelStartedEvent(int32_t levelNumber) {
    // Level 7 is sent as Level_7_STARTED to attribution, while analytics gets plain Level_7 with
    // the status as a separate argument.
    const std::string level = "Level_" + std::to_string(levelNumber);
    engine().services().attribution().GetInstance(Instance().TenjinAppKey).SendEvent(level + "_STARTED");
    engine().services().analytics().NewProgressionEvent(sf::ProgressionStatus::Start, level);
}

void PluginAggregatorScript::LevelCompleteEvent(int32_t levelNumber, bool levelStatus, int32_t score) {
    // Level 7 with levelStatus false becomes Level_7_FAILED for attribution and a Fail event for
    // analytics. Only analytics receives the score.
    const std::string level = "Level_" + std::to_string(levelNumber);
    engine()
        .services()
        .attribution()
        .GetInstance(Instance().TenjinAppKey)
        .SendEvent(level + "_" + (levelStatus ? "COMPLETE" : "FAILED"));
    engine().services().analytics().NewProgressionEvent(
        levelStatus ? sf::ProgressionStatus::Complete : sf::ProgressionStatus::Fail, level, score);
}

void PluginAggregatorScript::InitCallback() {
    sf::SocialSdk& social = engine().services().social();
    // The callback itself carries no result, so the SDK is asked whether it came up. A failure is
    // logged and the game carries on.
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        sf::DebugLog::Log("Failed to Initialize the Facebook SDK");
    }
}

void PluginAggregatorScript::HideCallback(bool isGameShown) {
    // The flag is true while the game is visible. Hiding it sets the scale to 0, which stops
    // scaled time, whereas code on unscaled time, such as a button's spring back, does not depend
    // on this scale.
    engine().time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace sawfly
