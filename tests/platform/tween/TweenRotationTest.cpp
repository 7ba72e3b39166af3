/*
 * Checks which way rotation tweens turn, which space their angles belong to and which object they
 * write to. The tests start tweens on a transform or on a component with its own rotation, tick
 * the engine and compare the result as an angle. Comparing angles matters because one orientation
 * can be written with different Euler angles, and a yaw jumps from 360 to 0 in the middle of a
 * turn.
 */
#include <gtest/gtest.h>

#include "platform/math/Rotation.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// Stands in for a rigid body: a component with a world rotation of its own.
class SpinningBody : public Component {
    SF_COMPONENT(SpinningBody, Component)
    glm::quat rotation() const { return rotation_; }
    void SetRotation(const glm::quat& q) { rotation_ = q; }

private:
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

SF_REGISTER(SpinningBody, type) {}

class TweenRotation : public EngineTest {};

// Signed sum of the per-frame turns about y over `frames` ticks, in degrees.
float TurnAboutY(Engine& engine, const Transform& t, int frames) {
    float total = 0.0f;
    float previous = t.eulerAngles().y;
    for (int i = 0; i < frames; ++i) {
        engine.Tick(Engine::kHeadlessFrameTime);
        const float now = t.eulerAngles().y;
        // Adding the signed differences carries the sum across the wrap: from 359 to 1 counts as
        // +2. This needs turns of less than 180 degrees per frame; the fastest case here, 340
        // degrees in 60 frames, makes under 6.
        total += DeltaAngle(previous, now);
        previous = now;
    }
    return total;
}

struct TurnCase {
    RotateMode mode;
    float fromYaw;
    float toYaw;
    float expectedTurn;  // signed, degrees
    float midwayYaw;
};

// The midway yaw is the start plus half the expected turn, wrapped to a circle: 350 - 340 / 2 =
// 180 for the long way round, and 350 + 20 / 2 = 360, written as 0, for the short one.
const TurnCase kTurnCases[] = {
    {RotateMode::Shortest, 350.0f, 10.0f, 20.0f, 0.0f},
    {RotateMode::Shortest, 10.0f, 350.0f, -20.0f, 0.0f},
    {RotateMode::Full, 350.0f, 10.0f, -340.0f, 180.0f},
    {RotateMode::Full, 0.0f, 90.0f, 90.0f, 45.0f},
};

TEST_F(TweenRotation, ShortestWayAndFullMode) {
    for (const TurnCase& c : kTurnCases) {
        SCOPED_TRACE(testing::Message() << "from " << c.fromYaw << " to " << c.toYaw << " full "
                                        << (c.mode == RotateMode::Full));
        Transform& t = Make("turner").transform();
        t.SetEulerAngles(glm::vec3(0.0f, c.fromYaw, 0.0f));
        // A linear ease makes both halves of the turn equal, which the comparison of the two
        // 30-tick stretches depends on.
        Tween::Rotate(t, glm::vec3(0.0f, c.toYaw, 0.0f), 1.0f, c.mode).SetEase(Ease::Linear);
        const float firstHalf = TurnAboutY(engine(), t, 30);
        EXPECT_NEAR(DeltaAngle(c.midwayYaw, t.eulerAngles().y), 0.0f, 0.01f);
        const float secondHalf = TurnAboutY(engine(), t, 30);
        EXPECT_NEAR(firstHalf, secondHalf, 0.01f);
        EXPECT_NEAR(firstHalf + secondHalf, c.expectedTurn, 0.01f);
        EXPECT_NEAR(DeltaAngle(c.toYaw, t.eulerAngles().y), 0.0f, 0.01f);
    }
}

// Under a parent turned 90 degrees about y, a local rotation and a world rotation reach different
// world orientations for the same angles.
TEST_F(TweenRotation, LocalAndWorldRotationsUnderARotatedParent) {
    const glm::vec3 angles(15.0f, 0.0f, 40.0f);
    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local" : "world");
        SceneObject& parent = Make("rig");
        parent.transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
        Transform& child = Make("camera", &parent).transform();
        if (local) {
            Tween::LocalRotate(child, angles, 3.0f);
        } else {
            Tween::Rotate(child, angles, 3.0f);
        }
        TickSeconds(3.0f);
        // A local rotation is applied on top of the parent's, while a world rotation must cancel
        // the parent out.
        const glm::quat expectedWorld =
            local ? parent.transform().rotation() * EulerToQuaternion(angles) : EulerToQuaternion(angles);
        EXPECT_NEAR(AngleBetween(child.rotation(), expectedWorld), 0.0f, 0.1f);
    }
}

TEST_F(TweenRotation, RotatesABodyThroughItsOwnRotation) {
    SceneObject& enemy = Make("enemy");
    SpinningBody& body = enemy.AddComponent<SpinningBody>();
    const glm::vec3 target(120.0f, 300.0f, 45.0f);
    int calls = 0;
    Tween::Rotate(body, target, 0.1f, RotateMode::Shortest).OnComplete([&] { ++calls; });
    Tick(6);
    EXPECT_EQ(calls, 1);
    // Measures the angle between orientations, because a pitch of 120 degrees may read back as a
    // different set of Euler angles.
    EXPECT_NEAR(AngleBetween(body.rotation(), EulerToQuaternion(target)), 0.0f, 0.1f);
    // The transform is not the body: its rotation is untouched.
    EXPECT_EQ(enemy.transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    Tween::Rotate(body, glm::vec3(0.0f), 1.0f);
    // The tween belongs to the body it was started on. Killing by the transform of the same object
    // must find nothing.
    EXPECT_EQ(Tween::KillAll(enemy.transform()), 0);
    EXPECT_EQ(Tween::KillAll(body), 1);

    Tween late = Tween::Rotate(body, glm::vec3(0.0f), 1.0f);
    // Destroying the owning object must also end a tween that targets one of its components,
    // without logging an error.
    SceneObject::Destroy(enemy);
    Tick(2);
    EXPECT_FALSE(late.IsActive());
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sf::test
