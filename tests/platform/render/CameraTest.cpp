/*
 * Checks the camera's conversions between screen, viewport and world, and which camera
 * Camera::main picks. A viewport point runs from 0 to 1 across the view in x and y and carries the
 * distance ahead of the camera in z. Conversions are compared with known points or sent there and
 * back. The fixture's helper tags its cameras MainCamera, which decides the outcome of the last
 * test.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class CameraTest : public EngineTest {
protected:
    Camera& MakeCamera(glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
        SceneObject& object = Make("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
};

// Compares axis by axis, so a failure tells which component is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, DefaultScreenIsPortrait1080By1920) {
    Camera& camera = MakeCamera();
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 1920);
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, ScreenCentreIsViewportCentre) {
    Camera& camera = MakeCamera();
    ExpectNear(camera.ScreenToViewportPoint({540.0f, 960.0f, 0.0f}), {0.5f, 0.5f, 0.0f});
    // The top of the screen is viewport y 1, so both count upwards, and the z of 3 passes through
    // unchanged.
    ExpectNear(camera.ScreenToViewportPoint({0.0f, 1920.0f, 3.0f}), {0.0f, 1.0f, 3.0f});
    engine().screen().SetSize(800, 600);
    ExpectNear(camera.ScreenToViewportPoint({400.0f, 300.0f, 0.0f}), {0.5f, 0.5f, 0.0f});
    // The existing camera follows the new screen size; it is not made again.
    EXPECT_FLOAT_EQ(camera.aspect(), 800.0f / 600.0f);
}

TEST_F(CameraTest, PointStraightAheadMapsToCentreWithItsDistance) {
    struct Case {
        glm::vec3 position;
        glm::vec3 euler;
    };
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}},
                          {{3, 2, -7}, {0, 0, 0}},
                          {{1, 5, 2}, {30, 45, 0}},
                          {{0, 0, 0}, {-20, 170, 10}}};
    for (const Case& c : cases) {
        Camera& camera = MakeCamera(c.position, c.euler);
        const glm::vec3 ahead = camera.transform().position() + camera.transform().forward() * 12.0f;
        // Whatever the pose, z is the distance along the view axis, here the 12 units walked
        // forward.
        ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, 12.0f});
        SceneObject::DestroyImmediate(camera.sceneObject());
    }
}

TEST_F(CameraTest, RightAndUpOfTheCameraAreRightAndUpInTheViewport) {
    Camera& camera = MakeCamera();
    // An unturned camera at the origin looks along +z, so both points lie 10 units ahead and 1
    // unit off the axis.
    const glm::vec3 right = camera.WorldToViewportPoint({1.0f, 0.0f, 10.0f});
    const glm::vec3 up = camera.WorldToViewportPoint({0.0f, 1.0f, 10.0f});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-5f);
    // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
    const float top = 10.0f * std::tan(glm::radians(camera.fieldOfView * 0.5f));
    EXPECT_NEAR(camera.WorldToViewportPoint({0.0f, top, 10.0f}).y, 1.0f, 1e-4f);
    // The field of view is the vertical one; sideways the view reaches aspect times as far, 0.5625
    // of the height on the default screen.
    EXPECT_NEAR(camera.WorldToViewportPoint({top * camera.aspect(), 0.0f, 10.0f}).x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ViewportRayPassesThroughTheViewportPoint) {
    Camera& camera = MakeCamera({2.0f, 3.0f, -5.0f}, {10.0f, 20.0f, 0.0f});
    const glm::vec3 viewports[] = {{0.5f, 0.5f, 0}, {0.1f, 0.9f, 0}, {1.0f, 0.0f, 0}};
    for (const glm::vec3& v : viewports) {
        const Ray ray = camera.ViewportPointToRay(v);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Depth is left out of the comparison: 20 units along a slanted ray are fewer than 20
        // along the view axis.
        const glm::vec3 back = camera.WorldToViewportPoint(ray.GetPoint(20.0f));
        EXPECT_NEAR(back.x, v.x, 1e-4f);
        EXPECT_NEAR(back.y, v.y, 1e-4f);
        ExpectNear(camera.WorldToViewportPoint(camera.ViewportToWorldPoint({v.x, v.y, 7.0f})),
                   {v.x, v.y, 7.0f});
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    SceneObject& other = Make("Other");
    Camera& untagged = other.AddComponent<Camera>();
    // With no tagged camera about, an untagged one will do.
    EXPECT_EQ(Camera::main(), &untagged);
    Camera& tagged = MakeCamera();
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &untagged);
    // Now the tagged camera is disabled and the other's object inactive, so neither qualifies.
    other.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);
    other.SetActive(true);
    EXPECT_EQ(Camera::main(), &tagged);
    SceneObject::DestroyImmediate(tagged.sceneObject());
    EXPECT_EQ(Camera::main(), &untagged);
}

}  // namespace
}  // namespace sf::test
