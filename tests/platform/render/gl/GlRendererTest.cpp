/*
 * Draws small scenes and a level of the shipped game offscreen and checks the resulting pixels and
 * the renderer's counters. Both fixtures borrow a shared GL context, make it current and build a
 * fresh renderer on it, or skip the test where there is no context. A test then sets up its scene,
 * renders, and reads back single pixels or the whole frame. Single pixels are addressed with y
 * upwards, while the whole frame is stored from the top row down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/game/GameNames.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlTestContext.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "samples/kit/DemoKit.h"
#include "samples/kit/DemoShapes.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace sf {
namespace {

using Pixel = std::array<int, 4>;

// Renders small scenes offscreen and inspects the pixels; skipped where no GL ES 3 context exists.
class GlRendererTest : public test::EngineTest {
protected:
    static constexpr int kWidth = 180;
    // The frame has the 9:16 shape of the default 1080 x 1920 screen at a sixth of its size.
    static constexpr int kHeight = 320;
    static constexpr Color kSky{0.2f, 0.4f, 0.8f, 1.0f};

    void SetUp() override {
        std::string error;
        GlContext* context = test::SharedGlContext(&error);
        if (context == nullptr)
            GTEST_SKIP() << "no GL ES 3 context: " << error;
        // GL calls go to the context current on this thread, so this has to come before the
        // renderer is built.
        context->MakeCurrent();
        renderer_ = std::make_unique<GlRenderer>(GlRenderer::DefaultAssetsFolder());
        engine().screen().SetSize(kWidth, kHeight);
    }
    // Also runs after a skipped SetUp, when there is no renderer and the reset does nothing.
    void TearDown() override { renderer_.reset(); }

    // Each call moves the engine on by one tick before drawing.
    void Render() {
        Tick();
        renderer_->Render(engine());
    }
    Pixel At(int x, int y) {
        uint8_t rgba[4];
        renderer_->ReadPixel(x, y, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    // Rounds to the nearest byte, so kSky becomes 51, 102, 204. Alpha is 255 whatever the colour
    // says.
    static Pixel Of(const Color& c) {
        return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                static_cast<int>(c.b * 255.0f + 0.5f), 255};
    }
    // Compares red, green and blue; alpha is ignored.
    static bool Near(const Pixel& a, const Pixel& b, int tolerance = 3) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(a[i] - b[i]) > tolerance)
                return false;
        }
        return true;
    }
    void AddCamera(Color background = kSky) {
        Camera& camera =
            demo_kit::AddCamera(engine().scenes().activeScene(), {0, 0, -5}, {0, 0, 0}, background);
        // Five units away this shows about 1.8 units above and below the origin and 1.0 to each
        // side, so a unit cube there leaves the corners of the frame to the background.
        camera.fieldOfView = 40.0f;
    }
    Canvas& AddCanvas() {
        SceneObject& object = Make("Canvas");
        object.AddComponent<RectTransform>();
        return object.AddComponent<Canvas>();
    }
    RectTransform& AddWidget(Canvas& canvas, const char* name, glm::vec2 center, glm::vec2 size) {
        SceneObject& object = Make(name, &canvas.sceneObject());
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With both anchors in the same corner, the position is counted from that corner in canvas
        // units, and sizeDelta is the full size. {540, 960} is then the middle of the canvas.
        rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
        rect.anchoredPosition = center;
        rect.sizeDelta = size;
        return rect;
    }

    std::unique_ptr<GlRenderer> renderer_;
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct CubeCase {
    const char* name;
    glm::vec3 scale;
    bool twoSided;
};

class LitCube : public GlRendererTest, public ::testing::WithParamInterface<CubeCase> {};

TEST_P(LitCube, CentreIsBrightAndBackgroundIsTheClearColour) {
    AddCamera();
    auto material = demo_kit::Paint(Color::White());
    material->twoSided = GetParam().twoSided;
    MeshRenderer& cube = demo_kit::AddShape(engine().scenes().activeScene(), "Cube", demo_shapes::Cube(),
                                            material, {0, 0, 0}, GetParam().scale, false);
    cube.transform().SetEulerAngles({20.0f, 30.0f, 0.0f});
    Render();
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    // The sky's channels add up to 357, below the 450 asked for here, so a cube that was not drawn
    // cannot pass.
    EXPECT_GT(centre[0] + centre[1] + centre[2], 3 * 150)
        << "centre " << centre[0] << "," << centre[1] << "," << centre[2];
    EXPECT_TRUE(Near(At(2, 2), Of(kSky))) << "corner is not the camera's background";
    EXPECT_TRUE(Near(At(kWidth - 3, kHeight - 3), Of(kSky)));
}

// The negative z scale mirrors the cube and reverses the winding of its triangles; unless culling
// allows for that, the wrong faces disappear.
INSTANTIATE_TEST_SUITE_P(Cubes, LitCube,
                         ::testing::Values(CubeCase{"Plain", {1, 1, 1}, false},
                                           CubeCase{"MirroredSpawnPoint", {1, 1, -1}, false},
                                           CubeCase{"TwoSided", {1, 1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlRendererTest, MeshWithoutNormalsIsLitByItsFaces) {
    // A box whose faces carry their own normals, and the same box with no normals at all: the
    // renderer gives the second its faces' normals, so both look alike.
    AddCamera();
    auto withNormals = demo_shapes::Cube();
    auto without = std::make_shared<Mesh>();
    without->SetVertices(withNormals->vertices());
    without->SetTriangles(withNormals->triangles());
    MeshRenderer& cube =
        demo_kit::AddShape(engine().scenes().activeScene(), "Cube", withNormals,
                           demo_kit::Paint(Color::White()), {0, 0, 0}, glm::vec3(1.0f), false);
    cube.transform().SetEulerAngles({20.0f, 30.0f, 0.0f});
    Render();
    const std::vector<uint8_t> reference = renderer_->ReadPixels();
    // Swapping the mesh on the same object keeps pose, material and camera, so the normals are the
    // one thing that changes between the two frames.
    cube.GetComponent<MeshFilter>()->mesh = without;
    Render();
    const std::vector<uint8_t> faceted = renderer_->ReadPixels();
    // The loop below indexes both frames by the size of the first.
    ASSERT_EQ(faceted.size(), reference.size());
    int differing = 0;
    for (size_t i = 0; i < reference.size(); ++i)
        differing += std::abs(reference[i] - faceted[i]) > 2 ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(GlRendererTest, BackFacesAreCulledUnlessTwoSided) {
    AddCamera();
    // The camera sits inside a large cube: only its inner (back) faces are in view.
    for (bool twoSided : {false, true}) {
        // Unlit, so the inner face shows its plain red however it is turned to the light.
        auto material = demo_kit::Paint(Color::Red(), "Unlit");
        material->twoSided = twoSided;
        // The box is centred on the camera and 4 units wide, which puts each of its faces 2 units
        // away.
        SceneObject& box = demo_kit::AddShape(engine().scenes().activeScene(), "Box", demo_shapes::Cube(),
                                              material, {0, 0, -5}, glm::vec3(4.0f), false)
                               .sceneObject();
        Render();
        const Pixel centre = At(kWidth / 2, kHeight / 2);
        if (twoSided) {
            EXPECT_GT(centre[0], 200) << "two-sided inner face not drawn";
        } else {
            EXPECT_TRUE(Near(centre, Of(kSky))) << "back face drawn";
        }
        // Removed so that the second pass shows its own box alone.
        SceneObject::DestroyImmediate(box);
    }
}

TEST_F(GlRendererTest, RedImageFillsItsRectangle) {
    // No camera is added: the canvas is drawn without one. The background is therefore sampled
    // from the frame and not compared with kSky.
    Canvas& canvas = AddCanvas();
    // At 180 x 320 the canvas scale is 1/6: a 300 x 600 canvas-unit rectangle is 50 x 100 pixels.
    RectTransform& rect = AddWidget(canvas, "Red", {540.0f, 960.0f}, {300.0f, 600.0f});
    rect.sceneObject().AddComponent<Image>().color = Color::Red();
    Render();
    const ScreenRect r = rect.screenRect();
    const Pixel background = At(1, 1);
    // Stays a pixel inside the edges, where the rectangle may cover pixels in part, and samples
    // every third pixel.
    for (int y = static_cast<int>(r.min.y) + 1; y < static_cast<int>(r.max.y) - 1; y += 3) {
        for (int x = static_cast<int>(r.min.x) + 1; x < static_cast<int>(r.max.x) - 1; x += 3) {
            ASSERT_TRUE(Near(At(x, y), {255, 0, 0, 255})) << "at " << x << "," << y;
        }
    }
    // Without this, a wholly red frame would pass the two checks beside the rectangle.
    EXPECT_FALSE(Near(background, {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(static_cast<int>(r.min.x) - 2, static_cast<int>(r.center().y)), background));
    EXPECT_TRUE(Near(At(static_cast<int>(r.max.x) + 2, static_cast<int>(r.center().y)), background));
}

TEST_F(GlRendererTest, FilledImageDrawsOnlyItsAmount) {
    Canvas& canvas = AddCanvas();
    RectTransform& rect = AddWidget(canvas, "Bar", {540.0f, 960.0f}, {600.0f, 120.0f});
    Image& image = rect.sceneObject().AddComponent<Image>();
    image.color = Color::Red();
    image.type = Image::Type::Filled;
    image.fillAmount = 0.5f;
    Render();
    const ScreenRect r = rect.screenRect();
    const int y = static_cast<int>(r.center().y);
    // The bar is 100 pixels wide and fills from the left: 25 pixels in is red, 75 pixels in is
    // not.
    EXPECT_TRUE(Near(At(static_cast<int>(r.min.x + r.size().x * 0.25f), y), {255, 0, 0, 255}));
    EXPECT_FALSE(Near(At(static_cast<int>(r.min.x + r.size().x * 0.75f), y), {255, 0, 0, 255}));
}

TEST_F(GlRendererTest, TextWritesInsideItsRectangleAndNowhereElse) {
    // The canvas scale is 1/2 here, so a font size of 100 comes to 50 pixels and the label's
    // rectangle to 450 x 150.
    engine().screen().SetSize(540, 960);
    Canvas& canvas = AddCanvas();
    RectTransform& rect = AddWidget(canvas, "Label", {540.0f, 960.0f}, {900.0f, 300.0f});
    Text& text = rect.sceneObject().AddComponent<Text>();
    // Covers a line break and a letter outside ASCII as well as plain text.
    text.text = "Sawfly 123\nÄgy";
    text.fontSize = 100;
    Render();
    const std::vector<uint8_t> pixels = renderer_->ReadPixels();
    const ScreenRect r = rect.screenRect();
    const Pixel background = At(0, 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            // Turns the upward y into a row counted from the top: y = 0 is row 959, the last one.
            const uint8_t* p = &pixels[(static_cast<size_t>(959 - y) * 540 + static_cast<size_t>(x)) * 4];
            // With no tolerance, even the faintest edge of a glyph counts as ink.
            if (Near({p[0], p[1], p[2], 255}, background, 0))
                continue;
            (r.Contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
        }
    }
    // Keeps an empty label from passing, since it would have nothing outside either.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, SeeThroughWallIsTransparentAtTheCutoutCentre) {
    AddCamera();
    auto wall = demo_kit::Paint(Color::Red(), "Cutout");
    const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    // Both coordinates are in frame widths. The aspect is 0.5625, so half the height is 0.5 /
    // 0.5625, about 0.889 widths.
    wall->SetVector("_CutoutPos", {0.5f, 0.5f / aspect, 0.0f, 0.0f});
    // A radius of 0.1 widths is 18 pixels, and the falloff of 0.05 is 9.
    wall->SetFloat("_CutoutSize", 0.1f);
    wall->SetFloat("_FalloffSize", 0.05f);
    demo_kit::AddShape(engine().scenes().activeScene(), "Wall", demo_shapes::Quad(), wall, {0, 0, 0},
                       glm::vec3(10.0f), false);
    Render();
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Of(kSky))) << "hole centre not see-through";
    // Circular in screen space: 0.2 widths to the side and 0.2 widths above are both solid wall.
    const Pixel side = At(kWidth / 2 + kWidth / 5, kHeight / 2);
    const Pixel above = At(kWidth / 2, kHeight / 2 + kWidth / 5);
    EXPECT_GT(side[0], 150);
    EXPECT_LT(side[2], 60);
    EXPECT_GT(above[0], 150);
    // Just inside the radius (0.08 widths) the hole is still open along both axes.
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2 + kWidth * 8 / 100), Of(kSky), 6));
    // 180 * 8 / 100 gives 14 pixels, within the radius of 18.
    EXPECT_TRUE(Near(At(kWidth / 2 + kWidth * 8 / 100, kHeight / 2), Of(kSky), 6));
}

TEST_F(GlRendererTest, SeeThroughWallHoleCentredOffTheFrameOpensOnlyWhereItReachesIn) {
    struct Case {
        const char* name;
        float centreX;  // in frame widths; the frame spans 0..1
        bool openAtTheEdge;
    };
    // With a radius of 0.1, a centre at -0.05 opens the frame up to 0.05 widths, about 9 pixels; a
    // centre at -0.5 ends at -0.4 and touches nothing.
    const Case cases[] = {{"reaching in", -0.05f, true}, {"wholly outside", -0.5f, false}};
    const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    AddCamera();
    for (const Case& c : cases) {
        auto wall = demo_kit::Paint(Color::Red(), "Cutout");
        wall->SetVector("_CutoutPos", {c.centreX, 0.5f / aspect, 0.0f, 0.0f});
        wall->SetFloat("_CutoutSize", 0.1f);
        wall->SetFloat("_FalloffSize", 0.05f);
        SceneObject& object = demo_kit::AddShape(engine().scenes().activeScene(), "Wall", demo_shapes::Quad(),
                                                 wall, {0, 0, 0}, glm::vec3(10.0f), false)
                                  .sceneObject();
        Render();
        // The second column from the left, level with the hole's centre, where the hole reaches
        // furthest in.
        const Pixel edge = At(1, kHeight / 2);
        if (c.openAtTheEdge) {
            EXPECT_TRUE(Near(edge, Of(kSky), 6)) << c.name;
        } else {
            EXPECT_GT(edge[0], 150) << c.name;
            EXPECT_LT(edge[2], 60) << c.name;
        }
        const Pixel middle = At(kWidth / 2, kHeight / 2);
        EXPECT_GT(middle[0], 150) << c.name << ": the wall away from the hole";
        SceneObject::DestroyImmediate(object);
    }
}

TEST_F(GlRendererTest, MeshesUploadOnceAndAgainAfterAnEdit) {
    AddCamera();
    auto mesh = demo_shapes::Cube();
    demo_kit::AddShape(engine().scenes().activeScene(), "Cube", mesh, demo_kit::Paint(Color::White()),
                       {0, 0, 0}, glm::vec3(1.0f), false);
    Render();
    // The second frame draws the unchanged mesh again, so the edit below meets a mesh that is
    // already uploaded.
    Render();
    const Pixel before = At(kWidth / 2, kHeight / 2);
    // This is a copy, so the mesh changes at SetVertices and not in the loop.
    auto vertices = mesh->vertices();
    for (glm::vec3& v : vertices)
        v.x += 100.0f;
    mesh->SetVertices(vertices);
    Render();
    EXPECT_FALSE(Near(At(kWidth / 2, kHeight / 2), before)) << "edited mesh not re-uploaded";
    // Moved 100 units aside, the cube has left the view and the sky shows in its place.
    EXPECT_TRUE(Near(At(kWidth / 2, kHeight / 2), Of(kSky), 6));
}

// Works on the name alone, so it needs no GL context and is not skipped.
TEST(GlRendererSamples, AutomaticMultisamplingIsOffOnlyOnSoftwareRasterisers) {
    struct Case {
        const char* glRenderer;
        int samples;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {"softpipe", 0},
        {"Google SwiftShader", 0},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", 0},
        {"GDI Generic", 0},
        {"Mali-G76", 4},
        {"Adreno (TM) 640", 4},
        {"Apple GPU", 4},
        {"ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)", 4},
        {"", 4},
    };
    // The name of a software rasteriser may sit anywhere in the string: ANGLE over SwiftShader
    // gets 0, while ANGLE over a real GPU gets 4. An empty name counts as a GPU.
    for (const Case& c : cases)
        EXPECT_EQ(GlRenderer::DefaultSamples(c.glRenderer), c.samples) << c.glRenderer;
}

TEST_F(GlRendererTest, SampleCountFollowsTheGpuUnlessSet) {
    AddCamera();
    Render();
    EXPECT_FALSE(renderer_->glRenderer().empty());
    EXPECT_EQ(renderer_->samples(), GlRenderer::DefaultSamples(renderer_->glRenderer()));
    // The option is read again at the next Render, so it can change on a live renderer.
    renderer_->options.maxSamples = 0;
    Render();
    EXPECT_EQ(renderer_->samples(), 0);
    int offered = 0;
    // The driver may offer fewer than 4 samples, hence the minimum in the last check.
    glGetIntegerv(GL_MAX_SAMPLES, &offered);
    renderer_->options.maxSamples = 4;
    Render();
    EXPECT_EQ(renderer_->samples(), std::min(4, offered));
}

}  // namespace
}  // namespace sf

namespace sawfly::test {
namespace {

// A frame of a shipped level in play, drawn by the real renderer.
class ShippedLevelFrameTest : public ShippedGameTest {
protected:
    void SetUp() override {
        std::string error;
        sf::GlContext* context = sf::test::SharedGlContext(&error);
        if (context == nullptr)
            GTEST_SKIP() << "no GL ES 3 context: " << error;
        context->MakeCurrent();
        renderer_ = std::make_unique<sf::GlRenderer>(sf::GlRenderer::DefaultAssetsFolder());
        // Single-sampled: the comparison below is exact to the byte.
        renderer_->options.maxSamples = 0;
        // The pixel loops further down rely on exactly this size.
        engine().screen().SetSize(180, 320);
    }
    void TearDown() override { renderer_.reset(); }

    std::unique_ptr<sf::GlRenderer> renderer_;
};

TEST_F(ShippedLevelFrameTest, SkippingMeshesOutOfViewChangesNoPixel) {
    StartShippedGame(1);
    // Play has to be tapped before the level runs; if the tap fails, the frames below would show
    // something else.
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    for (int i = 0; i < 60 * 4; ++i)
        Tick();
    // Calls the renderer directly, with no tick before either frame. The scene stands still, so
    // the culling option alone can make the two differ.
    renderer_->Render(engine());
    const std::vector<uint8_t> culled = renderer_->ReadPixels();
    EXPECT_GT(renderer_->culledMeshes(), 0) << "level 1 has track behind and beside the camera";
    // Copied now because the next Render replaces the counters.
    const int drawsWithCulling = renderer_->drawCalls();
    const int trianglesWithCulling = renderer_->meshTriangles();
    EXPECT_GT(trianglesWithCulling, 0);

    renderer_->options.cullOutOfView = false;
    renderer_->Render(engine());
    EXPECT_EQ(renderer_->culledMeshes(), 0);
    // The meshes skipped before are drawn this time, which shows that culling had saved real work.
    EXPECT_GT(renderer_->drawCalls(), drawsWithCulling);
    EXPECT_GT(renderer_->meshTriangles(), trianglesWithCulling);
    // All 180 * 320 * 4 = 230,400 bytes have to match.
    EXPECT_TRUE(renderer_->ReadPixels() == culled) << "a skipped mesh was in view";
}

TEST_F(ShippedLevelFrameTest, SideWallsShadowTheirFootNotTheTrack) {
    StartShippedGame(1);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    for (int i = 0; i < 60 * 4; ++i)
        Tick();
    std::vector<sf::MeshRenderer*> walls;
    for (sf::MeshRenderer* renderer : engine().scenes().FindActiveComponents<sf::MeshRenderer>()) {
        const sf::MeshFilter* filter = renderer->GetComponent<sf::MeshFilter>();
        // The order matters: a renderer may lack a filter, and a filter may lack a mesh, so both
        // are tested before the name is read.
        if (filter != nullptr && filter->mesh && filter->mesh->assetName() == names::mesh::kSideWall &&
            renderer->blobShadow)
            walls.push_back(renderer);
    }
    // With no walls found, the two frames would be the same and the track check would pass without
    // testing anything.
    ASSERT_FALSE(walls.empty()) << "level 1's side walls cast shadows";
    renderer_->Render(engine());
    const std::vector<uint8_t> shadowed = renderer_->ReadPixels();
    // Other casters keep their shadows, so whatever changes between the frames comes from the side
    // walls. No tick runs in between here either.
    for (sf::MeshRenderer* wall : walls)
        wall->blobShadow = false;
    renderer_->Render(engine());
    const std::vector<uint8_t> plain = renderer_->ReadPixels();
    // The frame is 180 x 320; the walls' feet run up its sides towards the horizon, and the track
    // fills the middle of its lower half.
    int differing = 0;
    int differingOnTheTrack = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 180; ++x) {
            const size_t at = (static_cast<size_t>(y) * 180 + static_cast<size_t>(x)) * 4;
            // Three bytes are compared, the colour without alpha.
            if (std::equal(&shadowed[at], &shadowed[at] + 3, &plain[at]))
                continue;
            ++differing;
            // Rows count from the top, so this is the lower half of the frame and the middle third
            // of its width.
            if (y >= 160 && x >= 60 && x < 120)
                ++differingOnTheTrack;
        }
    }
    // Shows that the walls' shadows are visible at all; otherwise a count of 0 on the track would
    // mean nothing.
    EXPECT_GT(differing, 0) << "the walls cast no shadow at all";
    EXPECT_EQ(differingOnTheTrack, 0) << "a wall's shadow reaches the middle of the track";
}

}  // namespace
}  // namespace sawfly::test
