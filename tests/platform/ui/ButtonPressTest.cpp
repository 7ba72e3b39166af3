// The pressed look of a button: held while a finger that went down on it is inside it, back at rest
// (exactly) after a release, a cancel, a slide off or a disable.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/input/ScriptedFinger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class ButtonPressTest : public EngineTest {
public:
    ButtonPressTest() : canvas(Make("Canvas")) {
        canvas.AddComponent<Canvas>();
        SceneObject& object = Make("PlayButton", &canvas);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.sizeDelta = {400, 200};  // centred: x 340..740, y 860..1060
        face = &object.AddComponent<Image>();
        face->color = Color(0.2f, 0.8f, 0.4f, 1.0f);
        button = &object.AddComponent<Button>();
        SceneObject& labelObject = Make("Label", &object);
        labelObject.AddComponent<RectTransform>().StretchToParent();
        label = &labelObject.AddComponent<Text>();
        label->text = "PLAY";
        engine().input().AddSource(finger);
    }
    ~ButtonPressTest() override { engine().input().RemoveSource(finger); }

    double Now() { return engine().time().unscaledTime(); }
    // The button's look is at rest: its own scale and colours, nothing tinted.
    void ExpectAtRest() {
        EXPECT_FALSE(button->isPressed());
        EXPECT_EQ(button->transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(face->drawColor(), face->color);
        EXPECT_EQ(label->drawColor(), label->color);
    }
    void ExpectPressed() {
        EXPECT_TRUE(button->isPressed());
        EXPECT_FLOAT_EQ(button->transform().localScale().x, button->pressedScale);
        EXPECT_LT(face->drawColor().g, face->color.g) << "darker while held";
        EXPECT_LT(label->drawColor().r, label->color.r) << "the label darkens with it";
    }
    void SettleRelease() { TickSeconds(button->releaseSeconds + 0.05f); }

    SceneObject& canvas;
    Button* button = nullptr;
    Image* face = nullptr;
    Text* label = nullptr;
    std::shared_ptr<ScriptedFinger> finger = std::make_shared<ScriptedFinger>();
};

TEST_F(ButtonPressTest, HeldWhileTheFingerIsDownInsideAndClickedOnlyOnARelease) {
    ExpectAtRest();
    finger->Press(Now() + 0.01, {540, 960});
    Tick(3);
    ExpectPressed();
    // The look shrinks the drawn rectangle about its centre, but the reach stays the rest size.
    const ScreenRect drawn = button->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(drawn.size().x, 400.0f * button->pressedScale, 0.01f);
    EXPECT_NEAR(drawn.center().x, 540.0f, 0.01f);
    EXPECT_EQ(canvas.GetComponent<Canvas>()->ButtonAt({345, 865}), button);

    finger->MoveTo(Now() + 0.03, {900, 960});  // off the button: springs back
    Tick(4);
    EXPECT_FALSE(button->isPressed());
    SettleRelease();
    ExpectAtRest();
    finger->MoveTo(Now() + 0.03, {345, 865});  // back on it, at the corner the pressed look left
    Tick(4);
    ExpectPressed();
    finger->Release(Now() + 0.01);
    Tick(3);
    EXPECT_EQ(button->clickCount(), 1) << "released inside its rest rectangle";
    EXPECT_FALSE(button->isPressed());
    // The spring back overshoots the rest size a little before it settles.
    float largest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        largest = std::max(largest, button->transform().localScale().x);
        Tick();
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_LT(largest, 1.0f + (1.0f - button->pressedScale));
    ExpectAtRest();
}

TEST_F(ButtonPressTest, EveryWayOfLettingGoReturnsToRestWithoutAClick) {
    struct Case {
        const char* what;
        void (*letGo)(ButtonPressTest&);
    };
    const Case cases[] = {
        {"released outside",
         [](ButtonPressTest& t) {
             t.finger->MoveTo(t.Now() + 0.03, {100, 100}).Release(t.Now() + 0.05);
         }},
        {"cancelled", [](ButtonPressTest& t) { t.finger->Cancel(t.Now() + 0.02); }},
        {"hidden while held",
         [](ButtonPressTest& t) {
             t.button->sceneObject().SetActive(false);
             t.finger->Release(t.Now() + 0.02);
         }},
        {"made not interactable while held",
         [](ButtonPressTest& t) {
             t.button->interactable = false;
             t.finger->Release(t.Now() + 0.02);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        finger->Press(Now() + 0.01, {540, 960});
        Tick(3);
        ExpectPressed();
        c.letGo(*this);
        Tick(6);
        SettleRelease();
        button->sceneObject().SetActive(true);
        button->interactable = true;
        ExpectAtRest();
        EXPECT_EQ(button->clickCount(), 0);
    }
}

TEST_F(ButtonPressTest, ALookSetByHandKeepsTheButtonsOwnScale) {
    button->transform().SetLocalScale({2.0f, 1.5f, 1.0f});
    button->SetPressed(true);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 2.0f * button->pressedScale);
    EXPECT_FLOAT_EQ(button->transform().localScale().y, 1.5f * button->pressedScale);
    button->SetPressed(false);
    SettleRelease();
    EXPECT_EQ(button->transform().localScale(), glm::vec3(2.0f, 1.5f, 1.0f));
}

}  // namespace
}  // namespace sf::test
