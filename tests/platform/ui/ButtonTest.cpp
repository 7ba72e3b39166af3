/*
 * Tests a button through a running engine: a component that writes down each call takes the place
 * of the game's handlers, and the tests compare its record with the bindings they added. Some
 * clicks are made directly with Click(), others by a scripted finger fed through the engine's
 * input over several frames, which also tests which rectangle a touch lands in. The fixture builds
 * a fresh canvas, recorder and button for each test. The last test uses the same canvas to check
 * how a slider drives its fill.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ScriptedFinger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class Hud : public Component {
    SF_COMPONENT(Hud, Component)
    std::vector<std::string> calls;
    void Play() { calls.push_back("Play"); }
    void Pause(bool paused) { calls.push_back(std::string("Pause ") + (paused ? "true" : "false")); }
    void Level(int32_t level) { calls.push_back("Level " + std::to_string(level)); }
    // std::to_string writes six decimals, so 2.5f is recorded as "Popup 2.500000".
    void Popup(float seconds) { calls.push_back("Popup " + std::to_string(seconds)); }
    void OpenURL(std::string url) { calls.push_back("OpenURL " + url); }
};
// Bindings name their operation by these strings, so a method left off this list cannot be reached
// from a button.
SF_REGISTER(Hud, type) {
    type.Operation("Play", &Hud::Play)
        .Operation("Pause", &Hud::Pause)
        .Operation("Level", &Hud::Level)
        .Operation("Popup", &Hud::Popup)
        .Operation("OpenURL", &Hud::OpenURL);
}

class ButtonTest : public EngineTest {
protected:
    ButtonTest() : canvas(Make("Canvas")), hud(Make("HUD").AddComponent<Hud>()) {
        canvas.AddComponent<Canvas>();
        SceneObject& object = Make("PlayButton", &canvas);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.sizeDelta = {400, 200};  // centred: x 340..740, y 860..1060
        button = &object.AddComponent<Button>();
    }
    // Presses at `down`, drags to `up` and lifts there, over a few frames.
    void Swipe(glm::vec2 down, glm::vec2 up) {
        auto finger = std::make_shared<ScriptedFinger>();
        const double t = engine().time().unscaledTime();
        // Times count from the current unscaled clock, so a second swipe in one test starts after
        // the first. The eight ticks must reach the release at 0.07 s.
        finger->Press(t + 0.01, down).MoveTo(t + 0.05, up).Release(t + 0.07);
        engine().input().AddSource(finger);
        Tick(8);
        engine().input().RemoveSource(finger);
    }

    SceneObject& canvas;
    Hud& hud;
    Button* button = nullptr;
};

TEST_F(ButtonTest, BindingsRunInOrderWithTheirArguments) {
    SceneObject& title = Make("StartTheGameButton");
    SceneObject& inGame = Make("InGameHUD");
    // Switched off first, so that the binding that turns it on has an effect to see.
    inGame.SetActive(false);
    button->AddBinding(hud, "Pause", false);
    button->AddBinding(title, "SetActive", false);
    // The argument's type must fit the operation's parameter, hence the explicit int32_t; the next
    // test shows a string being refused here.
    button->AddBinding(hud, "Level", int32_t{3});
    button->AddBinding(inGame, "SetActive", true);
    button->AddBinding(hud, "Popup", 2.5f);
    button->AddBinding(hud, "OpenURL", std::string("https://example.com"));
    button->AddBinding(hud, "Play");
    button->Click();
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"Pause false", "Level 3", "Popup 2.500000",
                                                   "OpenURL https://example.com", "Play"}));
    EXPECT_FALSE(title.activeSelf());
    EXPECT_TRUE(inGame.activeSelf());
}

TEST_F(ButtonTest, AFailingBindingIsLoggedAndTheRestStillRun) {
    SceneObject& gone = Make("Gone");
    button->AddBinding(hud, "NoSuchOperation");
    button->AddBinding(gone, "SetActive", false);
    button->AddBinding(hud, "Level", std::string("three"));  // wrong argument kind
    button->AddBinding(hud, "Play");
    // Destroyed after it was bound, so the target is gone by the time Click reaches it.
    SceneObject::DestroyImmediate(gone);
    button->Click();
    EXPECT_EQ(hud.calls, std::vector<std::string>{"Play"});
    // One error each for the unknown name, the destroyed target and the string given for an
    // int32_t.
    EXPECT_EQ(log().errorCount(), 3u);
    EXPECT_TRUE(log().Contains("PlayButton"));
}

TEST_F(ButtonTest, ATouchClicksOnlyWhenItBeginsAndEndsInside) {
    button->AddBinding(hud, "Play");
    struct Case {
        const char* what;
        glm::vec2 down, up;
        int clicks;
    };
    // The drag runs between points 20 units inside the button's edges (360 against 340, 1040
    // against 1060), while 900 lies beyond its right edge at 740.
    const Case cases[] = {
        {"tap inside", {540, 960}, {540, 960}, 1},
        {"drag within", {360, 880}, {720, 1040}, 1},
        {"released outside", {540, 960}, {900, 960}, 0},
        {"began outside, released inside", {100, 100}, {540, 960}, 0},
        {"outside entirely", {100, 100}, {120, 100}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hud.calls.clear();
        Swipe(c.down, c.up);
        EXPECT_EQ(static_cast<int>(hud.calls.size()), c.clicks);
    }
}

TEST_F(ButtonTest, NoClickWhenNotInteractableOrHidden) {
    button->AddBinding(hud, "Play");
    button->interactable = false;
    Swipe({540, 960}, {540, 960});
    button->interactable = true;
    button->sceneObject().SetActive(false);
    Swipe({540, 960}, {540, 960});
    EXPECT_TRUE(hud.calls.empty());
    // The same swipe now clicks, which shows that the empty record above came from the two
    // switches and not from a touch that missed.
    button->sceneObject().SetActive(true);
    Swipe({540, 960}, {540, 960});
    EXPECT_EQ(hud.calls.size(), 1u);
}

TEST_F(ButtonTest, TheTopmostOverlappingButtonGetsTheClick) {
    SceneObject& cover = Make("Cover", &canvas);
    cover.AddComponent<RectTransform>().sizeDelta = {100, 100};
    Button& top = cover.AddComponent<Button>();
    top.AddBinding(hud, "Pause", true);
    button->AddBinding(hud, "Play");
    // The touch lies in both rectangles, and the button added later to the canvas takes it alone.
    Swipe({540, 960}, {540, 960});
    EXPECT_EQ(hud.calls, std::vector<std::string>{"Pause true"});
}

TEST_F(ButtonTest, AButtonUnderANestedCanvasIsClickedOnce) {
    SceneObject& popup = Make("PopUp", &canvas);
    popup.AddComponent<Canvas>();
    popup.AddComponent<RectTransform>().StretchToParent();
    SceneObject& ok = Make("Ok", &popup);
    ok.AddComponent<RectTransform>().sizeDelta = {100, 100};
    ok.AddComponent<Button>().AddBinding(hud, "Play");
    // Leaves Ok as the one button able to answer; a single entry then shows that the nested
    // canvases do not both deliver the click.
    button->interactable = false;
    Swipe({540, 960}, {540, 960});
    EXPECT_EQ(hud.calls, std::vector<std::string>{"Play"});
}

TEST_F(ButtonTest, SliderShowsItsClampedFractionInItsFill) {
    SceneObject& bar = Make("ProgressBar", &canvas);
    bar.AddComponent<RectTransform>();
    Slider& slider = bar.AddComponent<Slider>();
    RectTransform& fill = Make("Fill", &bar).AddComponent<RectTransform>();
    slider.fillRect = &fill;
    slider.minValue = 10.0f;
    slider.maxValue = 20.0f;
    slider.value = 12.5f;
    // The value was written straight to the field, so a tick comes before the fill is read: (12.5
    // - 10) / (20 - 10) = 0.25.
    Tick();
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0.25f);
    // SetValue clamps 40 to the maximum of 20 and moves the fill without waiting for a tick.
    slider.SetValue(40.0f);
    EXPECT_EQ(slider.value, 20.0f);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);
}

}  // namespace
}  // namespace sf::test
