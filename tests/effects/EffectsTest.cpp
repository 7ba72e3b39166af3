/*
 * Runs the small visual components in a real engine scene and checks what they leave behind:
 * material properties, animator parameters, debug shapes and log messages. Each test builds its
 * objects, sets the public fields, and then calls Tick, since the components do their work during
 * the ticks; fields have to be filled in before that. The fixtures CutoutTest and ColorInfoTest
 * add helpers for making renderers with materials of their own, so that a write to one renderer
 * can't show up on another.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "effects/Capsule.h"
#include "effects/ColorInfo.h"
#include "effects/CutoutObject.h"
#include "effects/SetAnimationSpeed.h"
#include "effects/testTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

constexpr int kWallLayer = 3;

// Holds the scene shared by the cutout tests. With the target on the view axis it projects to the
// middle of the screen, and a wall counts only if it stands between depth 0 and 10 on kWallLayer.
// The two pointers are plain references into the scene and own nothing.
class CutoutTest : public sf::test::EngineTest {
protected:
    // A camera at the origin looking along +z at a target 10 units ahead.
    CutoutTest() {
        sf::SceneObject& eye = Make("Camera");
        eye.AddComponent<sf::Camera>();
        cutout = &eye.AddComponent<CutoutObject>();
        target = &Make("Player");
        target->transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
        cutout->targetObject = target->transform();
        // The mask has one bit per layer: layer 3 gives 1 << 3 = 8.
        cutout->wallMask = 1u << kWallLayer;
    }

    // A wall with two materials of its own, across the view at depth `z`.
    sf::MeshRenderer& Wall(float z, int layer = kWallLayer) {
        sf::SceneObject& wall = Make("Wall");
        wall.SetLayer(layer);
        wall.transform().SetPosition(glm::vec3(0.0f, 0.0f, z));
        wall.AddComponent<sf::BoxCollider>().size = glm::vec3(20.0f, 20.0f, 0.5f);
        sf::MeshRenderer& renderer = wall.AddComponent<sf::MeshRenderer>();
        // Two slots, so that a component writing only the first material would be caught.
        renderer.sharedMaterials = {std::make_shared<sf::Material>("Cutout"),
                                    std::make_shared<sf::Material>("Cutout")};
        return renderer;
    }

    // Looks at whether the properties exist, not at their values, so even a write of zero counts
    // as a touch.
    static bool Untouched(sf::MeshRenderer& renderer) {
        for (const auto& material : renderer.materials()) {
            if (material->HasProperty("_CutoutPos") || material->HasProperty("_CutoutSize"))
                return false;
        }
        return true;
    }

    CutoutObject* cutout = nullptr;
    sf::SceneObject* target = nullptr;
};

TEST_F(CutoutTest, PortraitScreenDividesViewportYByNineSixteenths) {
    sf::MeshRenderer& wall = Wall(5.0f);
    Tick();
    ASSERT_EQ(cutout->mainCamera.Get(), cutout->GetComponent<sf::Camera>());
    for (const auto& material : wall.materials()) {
        const glm::vec4 position = material->GetVector("_CutoutPos");
        EXPECT_NEAR(position.x, 0.5f, 1e-5f);
        // The target sits at viewport (0.5, 0.5). Only y is divided by 9/16: 0.5 * 16 / 9 = 8/9,
        // while x stays 0.5.
        EXPECT_NEAR(position.y, 8.0f / 9.0f, 1e-5f);
        EXPECT_EQ(position.z, 0.0f);
        EXPECT_EQ(position.w, 0.0f);
        EXPECT_FLOAT_EQ(material->GetFloat("_CutoutSize"), 0.1f);
        EXPECT_FLOAT_EQ(material->GetFloat("_FalloffSize"), 0.05f);
    }
}

TEST_F(CutoutTest, OnlyWallsOfTheMaskBetweenCameraAndTargetAreTouched) {
    struct Case {
        const char* name;
        float z;
        int layer;
    };
    // Each case breaks a single condition: depth 15 lies past the target at 10, depth -5 lies
    // behind the camera, and layer 0 has no bit in the mask. The wall is destroyed after its check
    // so that the next case runs alone.
    for (const Case& c :
         {Case{"behind the target", 15.0f, kWallLayer}, Case{"behind the camera", -5.0f, kWallLayer},
          Case{"layer outside the mask", 5.0f, 0}}) {
        sf::MeshRenderer& wall = Wall(c.z, c.layer);
        Tick(2);
        EXPECT_TRUE(Untouched(wall)) << c.name;
        sf::SceneObject::DestroyImmediate(wall.sceneObject());
    }
}

TEST_F(CutoutTest, WallKeepsItsLastValuesOnceNoLongerHit) {
    sf::MeshRenderer& wall = Wall(5.0f);
    Tick();
    // At depth 3 the target is in front of the wall, whose near face is at 4.75, so the wall is no
    // longer hit. Nothing resets its materials, and the cutout from the first tick stays in place.
    target->transform().SetPosition(glm::vec3(0.0f, 0.0f, 3.0f));
    Tick(2);
    EXPECT_NEAR(wall.materials()[0]->GetVector("_CutoutPos").y, 8.0f / 9.0f, 1e-5f);
}

TEST_F(CutoutTest, WithoutATargetTheErrorNamesTheField) {
    // Cleared before the first tick, so the component never runs with a target. The expected
    // message names the component, its object and the field.
    cutout->targetObject = nullptr;
    Tick();
    EXPECT_TRUE(log().Contains("CutoutObject on 'Camera': targetObject is not set"));
}

class ColorInfoTest : public sf::test::EngineTest {
protected:
    sf::MeshRenderer& Glowing(const std::string& name) {
        sf::MeshRenderer& renderer = Make(name).AddComponent<sf::MeshRenderer>();
        renderer.sharedMaterials = {std::make_shared<sf::Material>("Glow")};
        return renderer;
    }
};

TEST_F(ColorInfoTest, FresnelIsTheRandomColourAndInnerGlowGoesDark) {
    struct Case {
        const char* name;
        bool second;
    };
    // Runs the same checks with and without the second renderer, since `color_2` is optional and
    // its absence must not disturb the first.
    for (const Case& c : {Case{"color_2 absent", false}, Case{"color_2 set", true}}) {
        sf::MeshRenderer& first = Glowing("Jelly");
        sf::MeshRenderer& second = Glowing("Other");
        ColorInfo& info = first.sceneObject().AddComponent<ColorInfo>();
        info.color = first;
        if (c.second)
            info.color_2 = second;
        Tick();

        sf::Material& material = *first.material();
        const sf::Color fresnel = material.GetColor("_FresnelColor");
        float h = 0.0f, s = 0.0f, v = 0.0f;
        // Converts the colour back to HSV to compare it with the fields of the component. Hue is
        // random and can't be predicted, but saturation is 1 and value is at least 0.5; the small
        // slack covers rounding in the round trip.
        sf::Color::RGBToHSV(fresnel, h, s, v);
        EXPECT_FLOAT_EQ(info.h, h) << c.name;
        EXPECT_FLOAT_EQ(info.s, s) << c.name;
        EXPECT_NEAR(s, 1.0f, 1e-5f) << c.name;
        EXPECT_GE(v, 0.5f - 1e-5f) << c.name;
        // The stored value is the fresnel's value less 80, for example 0.7 becomes -79.3.
        EXPECT_FLOAT_EQ(info.v, v - 80.0f) << c.name;
        EXPECT_EQ(fresnel.a, 1.0f) << c.name;
        const sf::Color glow = material.GetColor("_InnerGlow");
        // The last argument asks for HDR output, which keeps the negative components instead of
        // clamping them to 0.
        EXPECT_EQ(glow, sf::Color::HSVToRGB(info.h, info.s, info.v, true)) << c.name;
        EXPECT_LE(glow.r, 0.0f) << c.name;
        EXPECT_LE(glow.g, 0.0f) << c.name;
        EXPECT_LE(glow.b, 0.0f) << c.name;
        // At full saturation one component is about 0 while the strongest equals the negative
        // value, so each is tested with <= and only the sum must be strictly below zero.
        EXPECT_LT(glow.r + glow.g + glow.b, 0.0f) << c.name;

        if (c.second) {
            EXPECT_EQ(second.material()->GetColor("_FresnelColor"), fresnel);
            EXPECT_EQ(second.material()->GetColor("_InnerGlow"), glow);
        } else {
            // An unassigned renderer must keep its shared material, without a private copy having
            // been made for it.
            EXPECT_FALSE(second.OwnsInstance(0)) << "no instance made, nothing changed";
            EXPECT_FALSE(second.sharedMaterial()->HasProperty("_FresnelColor"));
        }
        sf::SceneObject::DestroyImmediate(first.sceneObject());
        sf::SceneObject::DestroyImmediate(second.sceneObject());
    }
}

class EffectsTest : public sf::test::EngineTest {};

TEST_F(EffectsTest, AnimationSpeedSetsTheMultiplierParameter) {
    sf::SceneObject& dancer = Make("Dancer");
    sf::Animator& animator = dancer.AddComponent<sf::Animator>();
    dancer.AddComponent<SetAnimationSpeed>().Multiplier = 2.5f;
    // The parameter doesn't exist until the component writes it on the tick, so the value read
    // afterwards can't be a leftover default.
    EXPECT_FALSE(animator.HasParameter("Multiplier"));
    Tick();
    EXPECT_FLOAT_EQ(animator.GetFloat("Multiplier"), 2.5f);
}

// Dots at position + vertex * local scale: the rotation is not applied.
TEST_F(EffectsTest, CapsuleDrawsEveryVertexInTurningColours) {
    sf::SceneObject& shape = Make("Shape");
    shape.transform().SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    shape.transform().SetLocalScale(glm::vec3(2.0f, 3.0f, 4.0f));
    // A quarter turn that must have no effect; it is set so that a rotation applied by mistake
    // would move the dots.
    shape.transform().SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    auto mesh = std::make_shared<sf::Mesh>();
    const std::vector<glm::vec3> vertices = {
        {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    mesh->CopyVertices(vertices);
    // The triangle leaves vertex 3 out, yet four dots are expected: drawing goes through the
    // vertex list, not the indices.
    mesh->CopyTriangles(std::vector<int32_t>{0, 1, 2});
    shape.AddComponent<sf::MeshFilter>().mesh = mesh;
    Capsule& capsule = shape.AddComponent<Capsule>();
    Tick();
    EXPECT_EQ(capsule._maxYVertex, vertices[0]);
    EXPECT_EQ(capsule._triangles.size(), 3u);

    sf::DebugDraw draw;
    draw.Gather(engine().scenes());
    ASSERT_EQ(draw.shapes().size(), 4u);
    // The colours repeat every three vertices in the order yellow, red, green, so the fourth dot
    // is yellow again.
    const sf::Color colours[] = {sf::Color::Yellow(), sf::Color::Red(), sf::Color::Green(),
                                 sf::Color::Yellow()};
    for (size_t i = 0; i < 4; ++i) {
        const sf::DebugDraw::Shape& dot = draw.shapes()[i];
        EXPECT_EQ(dot.kind, sf::DebugDraw::Kind::Sphere);
        EXPECT_EQ(dot.color, colours[i]) << i;
        // For vertex 3, (1, 1, 1) scales to (2, 3, 4) and lands at (3, 5, 7).
        EXPECT_EQ(dot.a, glm::vec3(1.0f, 2.0f, 3.0f) + vertices[i] * glm::vec3(2.0f, 3.0f, 4.0f)) << i;
        EXPECT_FLOAT_EQ(dot.radius, 0.01f);
    }
}

TEST_F(EffectsTest, CapsuleOfAnEmptyMeshDrawsNothing) {
    sf::SceneObject& shape = Make("Shape");
    // The mesh exists but has no vertices, so there is no first vertex to read; the field stays at
    // zero and no dot is drawn.
    shape.AddComponent<sf::MeshFilter>().mesh = std::make_shared<sf::Mesh>();
    Capsule& capsule = shape.AddComponent<Capsule>();
    Tick();
    EXPECT_EQ(capsule._maxYVertex, glm::vec3(0.0f));
    sf::DebugDraw draw;
    draw.Gather(engine().scenes());
    EXPECT_TRUE(draw.shapes().empty());
}

TEST_F(EffectsTest, TriggerWritesKaboomOnEachEntry) {
    sf::SceneObject& trigger = Make("Trigger");
    sf::BoxCollider& box = trigger.AddComponent<sf::BoxCollider>();
    box.isTrigger = true;
    trigger.AddComponent<testTrigger>();
    sf::SceneObject& visitor = Make("Visitor");
    visitor.transform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
    visitor.AddComponent<sf::BoxCollider>();
    // Kinematic, so that physics doesn't push or drop the visitor and only the test's SetPosition
    // calls move it.
    visitor.AddComponent<sf::RigidBody>().isKinematic = true;
    Tick(2);
    EXPECT_FALSE(log().Contains("Kaboom"));
    // The visitor has to leave before it can enter again. It stays inside for three ticks each
    // time, so a message per tick instead of per entry would give more than two.
    for (int entry = 0; entry < 2; ++entry) {
        visitor.transform().SetPosition(glm::vec3(0.0f));
        Tick(3);
        visitor.transform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
        Tick(3);
    }
    // Counts exact matches, because Contains can't tell one message from several.
    size_t kabooms = 0;
    for (const std::string& message : log().messages())
        kabooms += message == "Kaboom" ? 1 : 0;
    EXPECT_EQ(kabooms, 2u);
}

}  // namespace
}  // namespace sawfly
