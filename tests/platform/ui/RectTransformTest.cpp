#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class RectTransformTest : public EngineTest {
protected:
    RectTransformTest() : canvasObject(Make("Canvas")) {
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<RectTransform>().StretchToParent();
    }
    RectTransform& Element(const std::string& name, SceneObject& parent) {
        return Make(name, &parent).AddComponent<RectTransform>();
    }
    SceneObject& canvasObject;
};

void ExpectRect(const ScreenRect& actual, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-2f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-2f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-2f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-2f);
}

TEST_F(RectTransformTest, AnchoredAndStretchedRectanglesAtTwoScreenSizes) {
    // A 200 x 100 button pinned 50 units above the bottom centre, pivot at its bottom edge.
    RectTransform& button = Element("Button", canvasObject);
    button.anchorMin = button.anchorMax = {0.5f, 0.0f};
    button.pivot = {0.5f, 0.0f};
    button.sizeDelta = {200, 100};
    button.anchoredPosition = {0, 50};
    // A top bar stretched across the width, 150 units high, inset 20 from each side.
    RectTransform& bar = Element("Bar", canvasObject);
    bar.anchorMin = {0.0f, 1.0f};
    bar.anchorMax = {1.0f, 1.0f};
    bar.pivot = {0.5f, 1.0f};
    bar.sizeDelta = {-40, 150};
    // A child filling its parent's left half.
    RectTransform& half = Element("Half", bar.sceneObject());
    half.anchorMin = {0.0f, 0.0f};
    half.anchorMax = {0.5f, 1.0f};
    half.sizeDelta = {0, 0};

    struct Case {
        int width, height;
        float scale;
        glm::vec2 buttonMin, buttonMax, barMin, barMax, halfMax;
    };
    const Case cases[] = {
        // Reference screen: canvas units are pixels.
        {1080, 1920, 1.0f, {440, 50}, {640, 150}, {20, 1770}, {1060, 1920}, {540, 1920}},
        // Half the reference in both directions: everything halves.
        {540, 960, 0.5f, {220, 25}, {320, 75}, {10, 885}, {530, 960}, {270, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine().screen().SetSize(c.width, c.height);
        EXPECT_NEAR(canvasObject.GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f);
        ExpectRect(button.screenRect(), c.buttonMin, c.buttonMax);
        ExpectRect(bar.screenRect(), c.barMin, c.barMax);
        ExpectRect(half.screenRect(), c.barMin, c.halfMax);
    }
}

TEST_F(RectTransformTest, AnotherShapeKeepsTheGeometricMeanScale) {
    engine().screen().SetSize(1440, 1920);  // wider than the reference
    RectTransform& full = Element("Full", canvasObject);
    full.StretchToParent();
    const float scale = std::sqrt((1440.0f / 1080.0f) * 1.0f);
    EXPECT_NEAR(canvasObject.GetComponent<Canvas>()->scaleFactor(), scale, 1e-5f);
    // Stretched elements still cover the whole screen.
    ExpectRect(full.screenRect(), {0, 0}, {1440, 1920});
}

TEST_F(RectTransformTest, ALocalScaleScalesTheRectangleAndItsChildrenAboutThePivot) {
    // A 400 x 200 panel whose pivot is its bottom-left corner, at the screen's centre, with a child
    // filling its right half; the reference screen, so canvas units are pixels.
    RectTransform& panel = Element("Panel", canvasObject);
    panel.pivot = {0.0f, 0.0f};
    panel.sizeDelta = {400, 200};
    RectTransform& half = Element("Half", panel.sceneObject());
    half.anchorMin = {0.5f, 0.0f};
    half.anchorMax = {1.0f, 1.0f};
    half.sizeDelta = {0, 0};
    struct Case {
        glm::vec3 panelScale, halfScale;
        glm::vec2 panelMax, halfMin, halfMax;
        float textScale;
    };
    const Case cases[] = {
        {glm::vec3(1.0f), glm::vec3(1.0f), {940, 1160}, {740, 960}, {940, 1160}, 1.0f},
        // Halved about its corner: the child goes with it.
        {{0.5f, 0.5f, 1.0f}, glm::vec3(1.0f), {740, 1060}, {640, 960}, {740, 1060}, 0.5f},
        // The child's own scale works about its own pivot (its centre) inside the scaled panel.
        {{0.5f, 0.5f, 1.0f}, {2.0f, 2.0f, 1.0f}, {740, 1060}, {590, 910}, {790, 1110}, 1.0f},
        // A zero scale draws nothing.
        {{0.0f, 0.0f, 1.0f}, glm::vec3(1.0f), {540, 960}, {540, 960}, {540, 960}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panelScale.x);
        panel.transform().SetLocalScale(c.panelScale);
        half.transform().SetLocalScale(c.halfScale);
        ExpectRect(panel.screenRect(), {540, 960}, c.panelMax);
        ExpectRect(half.screenRect(), c.halfMin, c.halfMax);
        EXPECT_FLOAT_EQ(half.drawScale().y, c.textScale);
        // At rest, an element's own scale is left out.
        ExpectRect(panel.restRect(), {540, 960}, {940, 1160});
    }
}

TEST_F(RectTransformTest, ElementsWithoutACanvasCoverTheScreen) {
    RectTransform& loose = Make("Loose").AddComponent<RectTransform>();
    ExpectRect(loose.screenRect(), {0, 0}, {1080, 1920});
}

TEST(ImageFill, HorizontalFillDrawsThatFractionFromItsOrigin) {
    Image image;
    image.type = Image::Type::Filled;
    const ScreenRect rect{{100, 0}, {300, 50}};
    struct Case {
        float amount;
        int origin;
        float minX, maxX, uvMin, uvMax;
    };
    const Case cases[] = {{0.25f, 0, 100, 150, 0.0f, 0.25f},
                          {0.25f, 1, 250, 300, 0.75f, 1.0f},
                          {1.5f, 0, 100, 300, 0.0f, 1.0f},
                          {-1.0f, 0, 100, 100, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        image.fillAmount = c.amount;
        image.fillOrigin = c.origin;
        glm::vec4 uv;
        const ScreenRect drawn = image.DrawnRect(rect, &uv);
        EXPECT_FLOAT_EQ(drawn.min.x, c.minX);
        EXPECT_FLOAT_EQ(drawn.max.x, c.maxX);
        EXPECT_EQ(drawn.min.y, 0.0f);
        EXPECT_EQ(drawn.max.y, 50.0f);
        EXPECT_FLOAT_EQ(uv.x, c.uvMin);
        EXPECT_FLOAT_EQ(uv.z, c.uvMax);
    }
    image.type = Image::Type::Simple;
    EXPECT_EQ(image.DrawnRect(rect), rect);
}

}  // namespace
}  // namespace sf::test
