/*
 * Drives the HUD of the shipped menu scene and reads the outcome back from its widgets, which are
 * looked up by name. Some tests call hudManager directly; others go through a button click or
 * GameController, so the wiring between them is covered too. The fixture seeds a save, starts a
 * stub game of two levels and only then takes the singleton pointers, because the loaded menu
 * supplies those instances. Pop-ups and the star count are checked by advancing engine time, and
 * the pop curve of StarsCountIn is also tested alone, without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/game/GameNames.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "levels/SceneLoadingController.h"
#include "platform/base/EventConnection.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/hudManager.h"

namespace sawfly::test {
namespace {

// The shipped menu scene's HUD, with its widgets found by name.
class hudManagerTest : public GameTest {
protected:
    hudManagerTest() {
        // The save has to be in the settings before the menu loads. Its 250.5 is the total that
        // the stars screen test expects to see as the new score.
        SeedSave(250.5f, 1);
        StartStubGame(2);
        hud = &hudManager::Instance();
        gc = &GameController::Instance();
    }
    // Searches only the persistent scene, where the HUD is kept. An unknown name throws, so a
    // renamed widget ends the test with that name in the message instead of a null dereference.
    sf::SceneObject& Find(std::string_view name) {
        sf::SceneObject* object = engine().scenes().persistentScene().Find(name);
        if (object == nullptr)
            throw std::runtime_error("no object " + std::string(name));
        return *object;
    }
    const std::string& TextOf(std::string_view name) { return Find(name).GetComponent<sf::Text>()->text; }
    // Reads the object's own flag and ignores its parents, so a widget below a hidden screen can
    // still count as active.
    bool Active(std::string_view name) { return Find(name).activeSelf(); }

    hudManager* hud = nullptr;
    GameController* gc = nullptr;
};

TEST_F(hudManagerTest, ScoreAndMultiplierTexts) {
    struct Case {
        bool multiplier;
        float value;
        const char* widget;
        const char* text;
    };
    const Case cases[] = {
        {true, 0.0f, "HUD_Score_Multiplier", "x0"},
        {true, 1.2f, "HUD_Score_Multiplier", "x1.2"},
        {true, -0.0f, "HUD_Score_Multiplier", "x0"},
        {false, 12.5f, "HUD_Score", "12.5"},
        {false, 0.0f, "HUD_Score", "0"},
    };
    for (const Case& c : cases) {
        if (c.multiplier) {
            hud->UpdateScoreMultiplier(c.value);
        } else {
            hud->UpdateScore(c.value);
        }
        EXPECT_EQ(TextOf(c.widget), c.text);
    }
}

TEST_F(hudManagerTest, PlayButtonStartsTheRunAndTheControllerDrivesTheDisplay) {
    // The test calls no start method itself: the button's listeners must bring the controller to
    // PLAYING and hide the title screen.
    Find(names::hud::kPlayButton).GetComponent<sf::Button>()->Click();
    EXPECT_EQ(gc->currentGameState, GameState::PLAYING);
    EXPECT_FALSE(Active(names::hud::kTitleScreen));
    EXPECT_EQ(TextOf("HUD_Score_Multiplier"), "x0");
    sf::Image& bar = *Find("EnergyFill").GetComponent<sf::Image>();
    EXPECT_EQ(bar.fillAmount, 1.0f);
    EXPECT_EQ(bar.color, gc->DefaultEnergyColor.ToColor());

    gc->UpdateScore(12.5f);
    gc->UpdateScoreMultiplier(0.2f);
    gc->UpdateEnergyConsumption(0.25f);
    // Byte channels are scaled by 255, so 255 becomes 1 and 51 becomes 0.2, the color expected on
    // the bar below.
    gc->UpdateEnergyConsumptionColor(sf::Color32(255, 0, 51, 255));
    gc->UpdateHuDProgress(0.5f);
    EXPECT_EQ(TextOf("HUD_Score"), "12.5");
    EXPECT_EQ(TextOf("HUD_Score_Multiplier"), "x0.2");
    EXPECT_EQ(bar.fillAmount, 0.25f);
    EXPECT_EQ(bar.color, sf::Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_EQ(Find("ProgressBar").GetComponent<sf::Slider>()->value, 0.5f);
}

TEST_F(hudManagerTest, StarsScreenShowsTheFirstStarsAndTheTexts) {
    // Star3 is switched on by hand to show that ShowStars(2, 1) turns on the first two stars but
    // leaves a third one as it was. Turning it off is the work of ResetLevelStats, checked further
    // down.
    Find("Star3").SetActive(true);
    Find(names::hud::kInGameDisplay).SetActive(true);
    gc->GAME_SCORE = 57.9f;
    gc->SCORE_MULTIPLIER = 1.2f;
    hud->ShowStars(2, 1);
    EXPECT_FALSE(Active(names::hud::kInGameDisplay));
    EXPECT_TRUE(Active(names::hud::kStarsScreen));
    EXPECT_TRUE(Active("Star1"));
    EXPECT_TRUE(Active("Star2"));
    EXPECT_TRUE(Active("Star3"));
    EXPECT_EQ(TextOf("HUD_level_Score"), "Score: 57.9");
    EXPECT_EQ(TextOf("HUD_level_Multiplier"), "x: 1.2");
    // This is the saved total alone: the 57.9 of this level and its multiplier are not yet part of
    // it when the screen opens.
    EXPECT_EQ(TextOf("HUD_level_FinalScore"), "New Score: 250.5");

    hud->ResetLevelStats();
    EXPECT_FALSE(Active(names::hud::kStarsScreen));
    EXPECT_FALSE(Active("Star3"));
    // Zero and negative counts must leave the first star off.
    for (int count : {0, -1}) {
        hud->ShowStars(count, 1);
        EXPECT_FALSE(Active("Star1")) << count;
    }
    // A count above the number of stars is accepted and still reaches the last one.
    hud->ShowStars(9, 1);
    EXPECT_TRUE(Active("Star3"));
}

TEST_F(hudManagerTest, TheStarsCountInOneByOneWhileTheControlsWork) {
    // Each entry pairs a star's index with the unscaled time of its event, so both order and pace
    // can be checked after the run.
    std::vector<std::pair<int32_t, double>> counted;
    const sf::EventConnection listening = hudManager::STAR_COUNTED.Connect(
        [&](int32_t index) { counted.emplace_back(index, engine().time().unscaledTime()); });
    const auto scaleOf = [this](const char* star) { return Find(star).transform().localScale().x; };
    const double shown = engine().time().unscaledTime();
    hud->ShowStars(3, 1);
    EXPECT_TRUE(Active("Star1") && Active("Star2") && Active("Star3")) << "on at once, drawn in turn";
    EXPECT_EQ(scaleOf("Star1"), 0.0f);
    EXPECT_EQ(scaleOf("Star3"), 0.0f);
    sf::Button* reward = Find(names::hud::kTakeRewardButton).GetComponent<sf::Button>();
    ASSERT_TRUE(reward->isActiveAndEnabled() && reward->interactable) << "reachable from the start";

    float largest = 0.0f;
    // Star2 is sampled on each frame because it exceeds full size only briefly during its pop; a
    // single look after the loop would miss it.
    for (int frame = 0; frame < 90; ++frame) {
        Tick();
        largest = std::max(largest, scaleOf("Star2"));
    }
    ASSERT_EQ(counted.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(counted[static_cast<size_t>(i)].first, i);
        // Star 0 is due after kFirstDelay and star 2 two intervals later, measured from the
        // ShowStars call. The tolerance allows for events landing on a frame rather than on the
        // exact time.
        const double due = StarsCountIn::kFirstDelay + StarsCountIn::kInterval * i;
        EXPECT_NEAR(counted[static_cast<size_t>(i)].second - shown, due, 0.02);
    }
    EXPECT_GT(largest, 1.05f) << "a pop past its size";
    EXPECT_EQ(scaleOf("Star3"), 1.0f) << "and back";
    EXPECT_FALSE(hud->starsCountIn().running());

    // Closed in the middle of a count: the stars are back at their size for the next screen, and
    // the count stops.
    hud->ResetLevelStats();
    hud->ShowStars(3, 1);
    TickSeconds(StarsCountIn::kFirstDelay + 0.05f);
    hud->ResetLevelStats();
    TickSeconds(1.0f);
    // Three events come from the full run and one from the second, which was closed just after its
    // first star fell due. The extra second of ticking must add none.
    EXPECT_EQ(counted.size(), 4u);
    for (const char* star : {"Star1", "Star2", "Star3"})
        EXPECT_EQ(scaleOf(star), 1.0f) << star;
}

TEST(StarsCountIn, APopGrowsFromNothingPastItsSizeAndSettles) {
    struct Case {
        float seconds, low, high;
    };
    // Equal bounds ask for an exact value: 0 up to time zero, and 1 from the end of the pop
    // onward. Between them, the scale is at most 1 at 30% of the pop and already above it at 70%.
    const Case cases[] = {
        {-0.1f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.0f},
        {StarsCountIn::kPopSeconds * 0.3f, 0.3f, 1.0f},
        {StarsCountIn::kPopSeconds * 0.7f, 1.02f, 1.15f},
        {StarsCountIn::kPopSeconds, 1.0f, 1.0f},
        {5.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const float scale = StarsCountIn::PopScale(c.seconds);
        EXPECT_GE(scale, c.low) << c.seconds;
        EXPECT_LE(scale, c.high) << c.seconds;
    }
}

TEST_F(hudManagerTest, TakingTheMultipliedScoreAddsItToTheSavedTotal) {
    struct Case {
        float total;
        float score;
        float multiplier;
        const char* shown;
        float newTotal;
        float newScore;
    };
    // The level score is multiplied first and then added to the total: 50 * 2 = 100 and 100 + 100
    // = 200. With a multiplier of 0 the score becomes 0 and the total stays at 100.
    const Case cases[] = {{100.0f, 50.0f, 2.0f, "New Score: 200", 200.0f, 100.0f},
                          {100.0f, 150.0f, 0.0f, "New Score: 100", 100.0f, 0.0f}};
    // The call overwrites both the score and the total, so each case sets its inputs again.
    for (const Case& c : cases) {
        gc->TOTAL_SCORE = c.total;
        gc->GAME_SCORE = c.score;
        gc->SCORE_MULTIPLIER = c.multiplier;
        hud->ApplyGameMultiplier();
        EXPECT_EQ(TextOf("HUD_level_FinalScore"), c.shown);
        EXPECT_EQ(gc->TOTAL_SCORE, c.newTotal);
        EXPECT_EQ(gc->GAME_SCORE, c.newScore);
        // Reading the settings shows that ApplyGameMultiplier stores the new total itself, with no
        // separate save call.
        EXPECT_EQ(engine().settings().GetFloat("CurrentScore"), c.newTotal);
    }
}

TEST_F(hudManagerTest, GameOverScreenAndLevelInfo) {
    hud->GameOver();
    EXPECT_FALSE(Active(names::hud::kInGameDisplay));
    EXPECT_TRUE(Active(names::hud::kGameOverScreen));
    EXPECT_TRUE(Active("GameOver_Camera"));
    // The id goes to two widgets, and the ending type is shown spelled as its enumerator.
    hud->SetSceneIDInfo("3", EndingType::INTERACTIVE_DISTAND_CAMERA);
    EXPECT_EQ(TextOf("HUD_levelinfo"), "3");
    EXPECT_EQ(TextOf("HUD_SceneID"), "3");
    EXPECT_EQ(TextOf("HUD_CameraType"), "INTERACTIVE_DISTAND_CAMERA");
}

TEST_F(hudManagerTest, SoundToggleTwiceReturnsToTheStartingVolumeAndIcons) {
    // Blank sprites are enough, as the checks ask only which sprite an image holds. Both icons
    // share the on/off pair, while the button has a background pair of its own.
    auto on = std::make_shared<sf::Sprite>();
    auto off = std::make_shared<sf::Sprite>();
    auto onBg = std::make_shared<sf::Sprite>();
    auto offBg = std::make_shared<sf::Sprite>();
    sf::Image& icon = Make("SoundIcon").AddComponent<sf::Image>();
    sf::Image& iconBg = Make("SoundIconBg").AddComponent<sf::Image>();
    sf::Image& button = Make("SoundButton").AddComponent<sf::Image>();
    icon.sprite = iconBg.sprite = on;
    button.sprite = onBg;
    hud->SoundON = on;
    hud->SoundOFF = off;
    hud->SoundON_BG = onBg;
    hud->SoundOFF_BG = offBg;
    // The HUD is pointed at images made by this test, so the swaps can be followed without the
    // menu's own artwork.
    hud->SoundHUD = &icon;
    hud->SoundHUD_BG = &iconBg;
    hud->SoundButton = &button;
    sf::AudioVolume& audio = engine().services().audio();
    ASSERT_EQ(audio.volume(), 1.0f);

    hud->ChangeSound();
    EXPECT_EQ(audio.volume(), 0.0f);
    EXPECT_EQ(icon.sprite, off);
    EXPECT_EQ(iconBg.sprite, off);
    EXPECT_EQ(button.sprite, offBg);
    hud->ChangeSound();
    EXPECT_EQ(audio.volume(), 1.0f);
    EXPECT_EQ(icon.sprite, on);
    EXPECT_EQ(iconBg.sprite, on);
    EXPECT_EQ(button.sprite, onBg);
}

TEST_F(hudManagerTest, VibrationToggleSwapsOnlyTheIndicators) {
    // Each call flips which of the two indicators is active, so the second one brings VibrationON
    // back.
    hud->SetVibration();
    EXPECT_FALSE(Active("VibrationON"));
    EXPECT_TRUE(Active("VibrationOFF"));
    hud->SetVibration();
    EXPECT_TRUE(Active("VibrationON"));
    EXPECT_FALSE(Active("VibrationOFF"));
    EXPECT_TRUE(engine().services().haptics().enabled());
}

TEST_F(hudManagerTest, TwoPopUpsOneSecondApartCloseOnTheFirstSchedule) {
    hud->ShowPopUPMessage("first", 3.0f);
    EXPECT_TRUE(Active("HUD_popUP"));
    EXPECT_EQ(TextOf("HUD_popMessage"), "first");
    TickSeconds(1.0f);
    hud->ShowPopUPMessage("second", 3.0f);
    EXPECT_EQ(TextOf("HUD_popMessage"), "second");
    // 2.9 seconds have now passed since the first message. Its close is due at 3.0 and the second
    // message's at 4.0, so the pop-up is still open here and gone at 3.1, taking the second text
    // with it.
    TickSeconds(1.9f);
    EXPECT_TRUE(Active("HUD_popUP"));
    TickSeconds(0.2f);
    EXPECT_FALSE(Active("HUD_popUP"));
    EXPECT_EQ(TextOf("HUD_popMessage"), "");

    // Opened at about 3.1 seconds, this message asks for 10 but meets the close still pending from
    // the second one at 4.0. It is therefore open at 3.8 and closed at 4.1.
    hud->ShowPopUPMessage("third", 10.0f);
    TickSeconds(0.7f);
    EXPECT_TRUE(Active("HUD_popUP"));
    TickSeconds(0.3f);
    EXPECT_FALSE(Active("HUD_popUP"));
}

TEST_F(hudManagerTest, LoadingScreenAndUrlActions) {
    EXPECT_FALSE(Active(names::hud::kLoadingScreen));
    hud->SetLoadingScreenStatus(true);
    EXPECT_TRUE(Active(names::hud::kLoadingScreen));
    hud->SetLoadingScreenStatus(false);
    EXPECT_FALSE(Active(names::hud::kLoadingScreen));

    hud->OpenURL("https://example.com/privacy");
    hud->OpenURL("javascript:alert(1)");
    // Only the https address may appear in the list; the javascript one must not be opened.
    EXPECT_EQ(engine().services().urls().opened(), (std::vector<std::string>{"https://example.com/privacy"}));
}

TEST_F(hudManagerTest, ResetAndRestartDeletesTheSaveAndTheTotalBeforeTheLoaderRestarts) {
    // The total lives in the controller, in DataManager's data and in the settings. All three hold
    // 90 before the reset, so each has to be cleared for the checks to pass.
    gc->TOTAL_SCORE = 90.0f;
    DataManager::Instance().data.TotalScore = 90.0f;
    DataManager::Instance().SaveData();
    hud->ResetAndRestart();
    EXPECT_EQ(engine().settings().GetInt("CurrentLevel"), 1);
    EXPECT_EQ(engine().settings().GetFloat("CurrentScore"), 0.0f);
    EXPECT_EQ(DataManager::Instance().data.TotalScore, 0.0f);
    // Rewards add to this field and save the sum: if 90 were left here, a reward of 10 would store
    // 100.
    EXPECT_EQ(gc->TOTAL_SCORE, 0.0f) << "the next reward saves only its own score";
    EXPECT_EQ(SceneLoadingController::Instance().currentActiveLevel(), 1);
}

}  // namespace
}  // namespace sawfly::test
