#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/base/EventConnection.h"

namespace sawfly {

// Connects the game to the social-platform, install-attribution and game-analytics SDKs: starts the
// social SDK, opens attribution connections, and turns each level start and level end (the
// controller's START_THE_LEVEL and END_THE_LEVEL) into one attribution event and one analytics
// progression event. Level numbers are build indexes; the score is the level score before the
// multiplier.
class PluginAggregatorScript : public Singleton<PluginAggregatorScript> {
    SF_COMPONENT(PluginAggregatorScript, Singleton<PluginAggregatorScript>)

    // The attribution service's app key for this game (32 upper-case letters and digits). A setting:
    // the scene may carry another value, and a deployment overrides it without touching the scene
    // through the environment variable SAWFLY_TENJIN_APP_KEY or the settings entry "TenjinAppKey"
    // (in that order; read at the creation hook). Secret: never logged or recorded in full.
    std::string TenjinAppKey = "QLZ7KD3RW0CXGE5TNB8HAY2UMP6JF9SV";
    static constexpr const char* kAppKeyEnvironmentVariable = "SAWFLY_TENJIN_APP_KEY";
    static constexpr const char* kAppKeySetting = "TenjinAppKey";

    // Device parameters the game opts in to sending to the attribution SDK, in order.
    static const std::vector<std::string>& OptInParameterNames();

    // Registration, then the social SDK: reports the app activation when it is already initialised,
    // else initialises it with InitCallback and HideCallback.
    void OnCreate() override;
    // TenjinConnect(), analytics initialisation, then the two level-event handlers are added; they are
    // heard until the disable hook.
    void OnStart() override;
    void OnDisable() override;
    // Resumed: a new attribution connection; paused: nothing.
    void OnAppPause(bool paused) override;

    // Attribution instance for TenjinAppKey: opt-in parameters set, then connect.
    void TenjinConnect();

private:
    void LevelStartedEvent(int32_t levelNumber);
    void LevelCompleteEvent(int32_t levelNumber, bool levelStatus, int32_t score);
    void InitCallback();
    // The SDK's own screens cover the game (false) or give it back (true): time scale 0 or 1.
    void HideCallback(bool isGameShown);

    sf::EventConnection onLevelStarted_;
    sf::EventConnection onLevelComplete_;
};

}  // namespace sawfly
