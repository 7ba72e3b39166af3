/*
 * Checks the blob shadow that BlobShadow::Of fits under a renderer, and the curve by which the
 * shadow fades from centre to rim. The fixture's helper builds a box caster, and the tests hand it
 * to Of together with the height of the ground, 0 throughout. Of returns an optional, so its axes,
 * centre and alpha are read after an assertion that there is a shadow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "platform/assets/MeshBuilders.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class BlobShadowTest : public EngineTest {
protected:
    MeshRenderer& Caster(const glm::vec3& size, const glm::vec3& position, float yawDegrees = 0.0f) {
        SceneObject& object = Make("Caster");
        object.AddComponent<MeshFilter>().mesh = MeshBuilders::Box(size);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0.0f, yawDegrees, 0.0f});
        return object.AddComponent<MeshRenderer>();
    }
};

float Length(const glm::vec2& v) {
    return std::sqrt(glm::dot(v, v));
}

TEST_F(BlobShadowTest, FitsTheFootprintTurnedWithTheCaster) {
    struct Case {
        const char* name;
        glm::vec3 size;
        float yaw;
        float longHalf;  // half axes of the shadow on the ground, margin included
        float shortHalf;
        glm::vec2 longDirection;
    };
    // Half extents times 1.25 plus 0.05: a 1-unit cube casts a circle of 0.675, as it always did.
    const Case cases[] = {
        {"cube", {1, 1, 1}, 0.0f, 0.675f, 0.675f, {1, 0}},
        {"cube turned", {1, 1, 1}, 45.0f, 0.675f, 0.675f, {1, 0}},
        {"wall along x", {12, 3, 0.5f}, 0.0f, 7.55f, 0.3625f, {1, 0}},
        {"wall along z", {0.5f, 3, 12}, 0.0f, 7.55f, 0.3625f, {0, 1}},
        {"wall turned",
         {12, 3, 0.5f},
         30.0f,
         7.55f,
         0.3625f,
         {std::cos(glm::radians(30.0f)), -std::sin(glm::radians(30.0f))}},
    };
    // The walls' numbers: half of 12 is 6, and 6 * 1.25 + 0.05 = 7.55; half of 0.5 is 0.25, which
    // gives 0.3625. The height of 3 plays no part.
    for (const Case& c : cases) {
        MeshRenderer& caster = Caster(c.size, {2, 0, 3}, c.yaw);
        const std::optional<BlobShadow> shadow = BlobShadow::Of(caster, 0.0f);
        ASSERT_TRUE(shadow) << c.name;
        EXPECT_NEAR(Length(shadow->axisU), c.longHalf, 1e-3f) << c.name;
        EXPECT_NEAR(Length(shadow->axisW), c.shortHalf, 1e-3f) << c.name;
        EXPECT_NEAR(glm::dot(shadow->axisU, shadow->axisW), 0.0f, 1e-4f) << c.name;
        // A circle has no long direction to compare. For the walls the axis may point either way
        // along the line, hence the absolute value.
        if (c.longHalf > c.shortHalf) {
            EXPECT_NEAR(std::abs(glm::dot(shadow->axisU / Length(shadow->axisU), c.longDirection)), 1.0f,
                        1e-4f)
                << c.name;
        }
        EXPECT_EQ(shadow->centre, glm::vec3(2, 0, 3)) << c.name;
        EXPECT_NEAR(shadow->alpha, 0.42f, 1e-6f) << c.name;
        SceneObject::DestroyImmediate(caster.sceneObject());
    }
}

TEST_F(BlobShadowTest, HigherCastersSpreadWiderAndFainterAndThoseBelowTheGroundCastNone) {
    const std::optional<BlobShadow> low = BlobShadow::Of(Caster({1, 1, 1}, {0, 0, 0}), 0.0f);
    const std::optional<BlobShadow> high = BlobShadow::Of(Caster({1, 1, 1}, {0, 4, 0}), 0.0f);
    ASSERT_TRUE(low && high);
    // Four units up, the half axis grows from 0.675 to 1.08 and alpha drops from 0.42 to 0.175,
    // while the centre stays on the ground.
    EXPECT_NEAR(Length(high->axisU), Length(low->axisU) * 1.6f, 1e-4f);
    EXPECT_NEAR(high->alpha, 0.42f / 2.4f, 1e-6f);
    EXPECT_EQ(high->centre.y, 0.0f);
    // The cube reaches 0.5 above its position, so at -0.6 its top is at -0.1, under the ground,
    // and at -0.4 it is at 0.1, still above.
    EXPECT_FALSE(BlobShadow::Of(Caster({1, 1, 1}, {0, -0.6f, 0}), 0.0f));
    EXPECT_TRUE(BlobShadow::Of(Caster({1, 1, 1}, {0, -0.4f, 0}), 0.0f));
}

TEST_F(BlobShadowTest, WithoutAMeshTheShadowIsAHalfUnitCircle) {
    SceneObject& object = Make("Bare");
    const std::optional<BlobShadow> shadow = BlobShadow::Of(object.AddComponent<MeshRenderer>(), 0.0f);
    ASSERT_TRUE(shadow);
    EXPECT_NEAR(Length(shadow->axisU), 0.5f, 1e-6f);
    EXPECT_NEAR(Length(shadow->axisW), 0.5f, 1e-6f);
}

TEST(BlobShadowFalloff, IsFullAtTheCentreAndFadesSmoothlyToNothingAtTheRim) {
    EXPECT_FLOAT_EQ(BlobShadow::Falloff(0.0f), 1.0f);
    // Half way out this is about 0.354, less than a straight line would give.
    EXPECT_NEAR(BlobShadow::Falloff(0.5f), std::pow(0.5f, 1.5f), 1e-6f);
    EXPECT_FLOAT_EQ(BlobShadow::Falloff(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(BlobShadow::Falloff(2.0f), 0.0f);
    // Strictly less at each step, so a flat stretch inside the rim fails too.
    for (float r = 0.05f; r <= 1.0f; r += 0.05f)
        EXPECT_LT(BlobShadow::Falloff(r), BlobShadow::Falloff(r - 0.05f)) << r;
}

}  // namespace
}  // namespace sf::test
