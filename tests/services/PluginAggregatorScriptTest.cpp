/*
 * Checks how the plugin component turns start-up, level, pause and visibility events into calls on
 * the social, attribution and analytics services. The calls are read back from the services'
 * journal, where each line is a JSON object, and a helper shortens each line to one string so that
 * whole sequences can be compared in order. Tests of later events note the journal's length first
 * and look only at the lines added after it. Anything that must affect start-up, such as another
 * social SDK or another key, has to be in place before the component starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "platform/services/JournalSocialSdk.h"
#include "services/PluginAggregatorScript.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

// A social SDK whose initialisation finishes without success.
class FailingSocialSdk final : public sf::SocialSdk {
public:
    bool IsInitialized() const override { return false; }
    // Calls back at once, inside Init, while IsInitialized stays false; the second callback is
    // left unused.
    void Init(std::function<void()> onInitialized, std::function<void(bool)>) override { onInitialized(); }
    void ActivateApp() override { ++activations; }
    int activations = 0;
};

class PluginAggregatorScriptTest : public GameTest {
protected:
    // "service.call" of every journal line from `from` on, with the event, progression, status and
    // score where the line has them.
    std::vector<std::string> Calls(size_t from = 0) {
        std::vector<std::string> calls;
        const auto& lines = engine().services().journal().lines();
        for (size_t i = from; i < lines.size(); ++i) {
            const nlohmann::json line = nlohmann::json::parse(lines[i]);
            std::string call = line["service"].get<std::string>() + "." + line["call"].get<std::string>();
            const nlohmann::json& args = line["args"];
            // The keys are tried in this order, whatever their order in the line, so a failed
            // level reads "Fail Level_2 57". Strings are taken as they are because dump() would
            // put quotes round them; dump() is for numbers such as the score.
            for (const char* key : {"event", "status", "progression", "score"}) {
                if (args.contains(key))
                    call += " " + (args[key].is_string() ? args[key].get<std::string>() : args[key].dump());
            }
            calls.push_back(call);
        }
        return calls;
    }
    size_t JournalSize() { return engine().services().journal().lines().size(); }
    PluginAggregatorScript& StartPlugins() {
        PluginAggregatorScript& plugins =
            Make("PluginAggregatorScript").AddComponent<PluginAggregatorScript>();
        // Start-up calls are made by the end of this tick, so callers find them in the journal.
        Tick();
        return plugins;
    }
};

TEST_F(PluginAggregatorScriptTest, StartUpActivatesConnectsWithTheOptInListAndInitialisesAnalytics) {
    StartPlugins();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"social.Init", "social.ActivateApp",
                                                 "attribution.GetInstance", "attribution.OptInParams",
                                                 "attribution.Connect", "analytics.Initialize"}));
    const nlohmann::json optIn = nlohmann::json::parse(engine().services().journal().lines()[3]);
    EXPECT_EQ(optIn["args"]["params"], nlohmann::json({"ip_address", "advertising_id", "developer_device_id",
                                                       "limit_ad_tracking", "referrer", "iad", "platform",
                                                       "os_version", "locale", "device_model", "build_id"}));
    for (const std::string& line : engine().services().journal().lines()) {
        EXPECT_EQ(line.find("QLZ7KD3RW0CXGE5TNB8HAY2UMP6JF9SV"), std::string::npos) << line;
        // A piece from the middle of the key, so that masking just its ends would not pass.
        EXPECT_EQ(line.find("TNB8HAY2"), std::string::npos) << line;
    }
}

TEST_F(PluginAggregatorScriptTest, LevelEventsBecomeAttributionAndProgressionEvents) {
    StartPlugins();
    struct Case {
        void (*raise)();
        std::vector<std::string> calls;
    };
    // Each event gives one attribution call and then one analytics call. The score goes through
    // unchanged, even at 0 or below; a level start carries none.
    const Case cases[] = {
        {[] { GameController::START_THE_LEVEL.Raise(3); },
         {"attribution.SendEvent Level_3_STARTED", "analytics.NewProgressionEvent Start Level_3"}},
        {[] { GameController::START_THE_LEVEL.Raise(1); },
         {"attribution.SendEvent Level_1_STARTED", "analytics.NewProgressionEvent Start Level_1"}},
        {[] { GameController::END_THE_LEVEL.Raise(2, false, 57); },
         {"attribution.SendEvent Level_2_FAILED", "analytics.NewProgressionEvent Fail Level_2 57"}},
        {[] { GameController::END_THE_LEVEL.Raise(2, true, 0); },
         {"attribution.SendEvent Level_2_COMPLETE", "analytics.NewProgressionEvent Complete Level_2 0"}},
        {[] { GameController::END_THE_LEVEL.Raise(12, true, -4); },
         {"attribution.SendEvent Level_12_COMPLETE", "analytics.NewProgressionEvent Complete Level_12 -4"}},
    };
    for (const Case& c : cases) {
        const size_t from = JournalSize();
        // No tick follows, so the handlers must make their calls while the event is being raised.
        c.raise();
        EXPECT_EQ(Calls(from), c.calls);
    }
}

TEST_F(PluginAggregatorScriptTest, ResumeReconnectsAndPauseSendsNothing) {
    StartPlugins();
    size_t from = JournalSize();
    engine().NotifyAppPause(true);
    EXPECT_TRUE(Calls(from).empty());
    engine().NotifyAppPause(false);
    // The mark from before the pause still serves, since the pause added nothing. Resuming
    // connects again without another GetInstance.
    EXPECT_EQ(Calls(from), (std::vector<std::string>{"attribution.OptInParams", "attribution.Connect"}));
}

TEST_F(PluginAggregatorScriptTest, HiddenGameStopsTime) {
    StartPlugins();
    // SetGameShown is called on the journal SDK's own type, so the cast is checked before it is
    // used.
    auto* social = dynamic_cast<sf::JournalSocialSdk*>(&engine().services().social());
    ASSERT_NE(social, nullptr);
    social->SetGameShown(false);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    social->SetGameShown(true);
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

TEST_F(PluginAggregatorScriptTest, SecondCopyOnlyReportsAnActivationAndGoes) {
    StartPlugins();
    const size_t handlers = GameController::END_THE_LEVEL.handlerCount();
    const size_t from = JournalSize();
    // The Ref turns false once its component is destroyed, which a plain C++ reference could not
    // show.
    sf::Ref<PluginAggregatorScript> copy(Make("Copy").AddComponent<PluginAggregatorScript>());
    Tick();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Calls(from), (std::vector<std::string>{"social.ActivateApp"}));
    // An unchanged count means the copy left no handler behind, so a level's end is not reported
    // twice.
    EXPECT_EQ(GameController::END_THE_LEVEL.handlerCount(), handlers);
}

TEST_F(PluginAggregatorScriptTest, DestroyedHooksLeaveTheEvents) {
    PluginAggregatorScript& plugins = StartPlugins();
    EXPECT_EQ(GameController::START_THE_LEVEL.handlerCount(), 2u);
    sf::SceneObject::Destroy(plugins.sceneObject());
    // Destroy takes effect during the tick. One of the two handlers then goes with the component,
    // and the other stays.
    Tick();
    EXPECT_EQ(GameController::START_THE_LEVEL.handlerCount(), 1u);
    EXPECT_EQ(GameController::END_THE_LEVEL.handlerCount(), 1u);
}

TEST_F(PluginAggregatorScriptTest, FailedSocialStartUpIsOnlyLogged) {
    auto failing = std::make_unique<FailingSocialSdk>();
    // Ownership moves to the services below; this pointer is kept to read the counter afterwards.
    FailingSocialSdk* social = failing.get();
    engine().services().SetSocial(std::move(failing));
    StartPlugins();
    EXPECT_TRUE(log().Contains("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(social->activations, 0);
    // Analytics comes last in the start-up order, so finding it here shows that the failure did
    // not stop the rest.
    EXPECT_EQ(Calls().back(), "analytics.Initialize");
}

TEST_F(PluginAggregatorScriptTest, TheSceneMayCarryAnotherKey) {
    sf::SceneObject& holder = Make("PluginAggregatorScript");
    // Keeps the component from starting until its key has been set.
    holder.SetActive(false);
    holder.AddComponent<PluginAggregatorScript>().TenjinAppKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    holder.SetActive(true);
    Tick();
    const nlohmann::json line = nlohmann::json::parse(engine().services().journal().lines()[2]);
    EXPECT_EQ(line["args"]["appKey"].get<std::string>(),
              sf::EventJournal::Mask("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
}

// The key a run connects with: the environment wins over the settings, which win over the scene.
TEST_F(PluginAggregatorScriptTest, ConfigurationOverridesTheSceneKey) {
    struct Case {
        const char* environment;
        const char* setting;
        const char* expected;
    };
    // With neither override the component keeps its own key; in the last row both are set and the
    // environment wins.
    const Case cases[] = {
        {nullptr, nullptr, "QLZ7KD3RW0CXGE5TNB8HAY2UMP6JF9SV"},
        {nullptr, "SETTINGKEY0123456789ABCDEFGHIJKL", "SETTINGKEY0123456789ABCDEFGHIJKL"},
        {"ENVKEY0123456789ABCDEFGHIJKLMNOP", "SETTINGKEY0123456789ABCDEFGHIJKL",
         "ENVKEY0123456789ABCDEFGHIJKLMNOP"},
    };
    for (const Case& c : cases) {
        // The environment belongs to the whole process and the settings outlast a case, so each
        // case sets or clears both.
        if (c.environment != nullptr) {
            ::setenv(PluginAggregatorScript::kAppKeyEnvironmentVariable, c.environment, 1);
        } else {
            ::unsetenv(PluginAggregatorScript::kAppKeyEnvironmentVariable);
        }
        if (c.setting != nullptr) {
            engine().settings().SetString(PluginAggregatorScript::kAppKeySetting, c.setting);
        } else {
            engine().settings().DeleteKey(PluginAggregatorScript::kAppKeySetting);
        }
        sf::SceneObject& holder = Make("PluginAggregatorScript");
        PluginAggregatorScript& plugins = holder.AddComponent<PluginAggregatorScript>();
        // Read without a tick: the key is already settled when AddComponent returns.
        EXPECT_EQ(plugins.TenjinAppKey, c.expected);
        // Removed at once, because the next case's component would otherwise count as a second
        // copy.
        sf::SceneObject::DestroyImmediate(holder);
    }
    ::unsetenv(PluginAggregatorScript::kAppKeyEnvironmentVariable);
}

}  // namespace
}  // namespace sawfly::test
