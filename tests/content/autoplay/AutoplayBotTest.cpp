/*
 * Builds real buttons on a canvas in the engine fixture and lets the bot find and tap them by
 * name. A tap's effect is read from the button's click count once some frames have run, so the
 * press goes the same way as a player's. The later tests cover how steering targets become screen
 * positions and what a new run writes to the settings.
 */
#include <gtest/gtest.h>

#include "content/autoplay/AutoplayBot.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

class AutoplayBotTest : public sf::test::EngineTest {
protected:
    // Members are initialised in declaration order, so the canvas object exists before the bot is
    // added. The Canvas component goes on in the body, still ahead of the first MakeButton call.
    AutoplayBotTest() : canvas(Make("Canvas")), bot(Make("Autoplay").AddComponent<AutoplayBot>()) {
        canvas.AddComponent<sf::Canvas>();
    }
    sf::Button& MakeButton(const std::string& name, glm::vec2 at, glm::vec2 size) {
        sf::SceneObject& object = Make(name, &canvas);
        sf::RectTransform& rect = object.AddComponent<sf::RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return object.AddComponent<sf::Button>();
    }

    sf::SceneObject& canvas;
    AutoplayBot& bot;
};

TEST_F(AutoplayBotTest, ATapClicksTheButtonThroughTheCanvas) {
    sf::SceneObject& panel = Make("Panel");
    sf::Button& play = MakeButton("PlayButton", {0.0f, -520.0f}, {640.0f, 220.0f});
    play.AddBinding(panel, "SetActive", false);
    MakeButton("Elsewhere", {0.0f, 600.0f}, {200.0f, 200.0f});
    ASSERT_EQ(bot.FindButton("PlayButton"), &play);
    ASSERT_TRUE(bot.Tap(play));
    Tick(6);
    EXPECT_EQ(play.clickCount(), 1);
    EXPECT_FALSE(panel.activeSelf());
    // Six more frames with no new tap would show a press that repeats.
    Tick(6);
    EXPECT_EQ(play.clickCount(), 1) << "one tap, one click";
}

TEST_F(AutoplayBotTest, HiddenCoveredOrDisabledButtonsAreNotTapped) {
    sf::Button& hidden = MakeButton("RetryButton", {0.0f, 0.0f}, {300.0f, 200.0f});
    hidden.sceneObject().SetActive(false);
    EXPECT_EQ(bot.FindButton("RetryButton"), nullptr);

    sf::Button& under = MakeButton("ContinueButton", {0.0f, -400.0f}, {300.0f, 200.0f});
    // Shares ContinueButton's centre, is twice its size and is made after it, so no part of
    // ContinueButton is left uncovered.
    MakeButton("Cover", {0.0f, -400.0f}, {600.0f, 400.0f});
    EXPECT_FALSE(bot.Tap(under));

    sf::Button& off = MakeButton("TakeRewardButton", {0.0f, 500.0f}, {300.0f, 200.0f});
    off.interactable = false;
    EXPECT_EQ(bot.FindButton("TakeRewardButton"), nullptr);
    EXPECT_FALSE(bot.Tap(off));
    Tick(6);
    EXPECT_EQ(under.clickCount(), 0);
    EXPECT_EQ(off.clickCount(), 0);
}

TEST_F(AutoplayBotTest, SteeringTargetsMapToTheScreenEdges) {
    const float width = static_cast<float>(engine().screen().width());
    EXPECT_FLOAT_EQ(bot.ScreenXFor(-4.0f, 4.0f), 0.0f);
    EXPECT_FLOAT_EQ(bot.ScreenXFor(0.0f, 4.0f), width * 0.5f);
    // The mapping is linear: (2 / 4 + 1) / 2 = 0.75 of the width.
    EXPECT_FLOAT_EQ(bot.ScreenXFor(2.0f, 4.0f), width * 0.75f);
}

TEST_F(AutoplayBotTest, ARunStartsAtItsFirstLevelWithNothingSaved) {
    engine().settings().SetFloat("CurrentScore", 900.0f);
    sf::SceneObject& object = Make("Second");
    // The object is inactive while the bot is added, so firstLevel is 4 before activation begins
    // the run.
    object.SetActive(false);
    AutoplayBot& second = object.AddComponent<AutoplayBot>();
    second.firstLevel = 4;
    object.SetActive(true);
    EXPECT_EQ(engine().settings().GetInt("CurrentLevel"), 4);
    EXPECT_EQ(engine().settings().GetFloat("CurrentScore"), 0.0f);
}

}  // namespace
}  // namespace sawfly
