/*
 * Checks rigid bodies from the outside: falling and resting, waking, bouncing, forces, kinematic
 * movement, teleporting, compounds, and which body a collider belongs to. Most tests drop or push
 * the unit box made by Crate, let time pass and compare its position or velocity with a
 * hand-calculated value. TickSeconds and Tick run the whole engine, while a direct Step(0.02f) is
 * used where the result must come from a known number of steps. The ground boxes have their top at
 * y = 0, so a crate at rest has its centre at 0.5.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld.h"

namespace sf::test {
namespace {

class RigidBodies : public PhysicsTest {
protected:
    // Adds the collider before the body and sets the mass afterwards, so the body has to pick up
    // both a collider that is already there and a field written after it was added. The returned
    // reference belongs to the scene object.
    RigidBody& Crate(glm::vec3 position, float mass = 1.0f) {
        SceneObject& o = Box("Crate", position, glm::vec3(1.0f), false);
        RigidBody& body = o.AddComponent<RigidBody>();
        body.mass = mass;
        return body;
    }
};

TEST_F(RigidBodies, DynamicBoxLandsOnStaticGroundAndRests) {
    Box("Ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(20.0f, 1.0f, 20.0f), false);
    RigidBody& crate = Crate(glm::vec3(0.0f, 5.0f, 0.0f));
    // Free fall for 0.5 s covers about 1.2 m and reaches about 4.9 m/s, so the crate is near y =
    // 3.8 and still in the air.
    TickSeconds(0.5f);
    EXPECT_LT(crate.position().y, 4.0f);
    EXPECT_LT(crate.velocity().y, -1.0f);
    TickSeconds(3.0f);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(glm::length(crate.velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(crate.position().x, 0.0f, 1e-3f);
}

// One way to take the floor away. The change is a plain function pointer, so the lambdas in the
// cases cannot capture anything.
struct FloorChange {
    const char* name;
    // `far` is a static box away from the crate, made before the floor.
    void (*change)(SceneObject& floor, SceneObject& far);
};

class SleepingOnAFloor : public RigidBodies, public ::testing::WithParamInterface<FloorChange> {};

// The crate falls asleep on its floor; whatever takes the floor away wakes it.
TEST_P(SleepingOnAFloor, WakesWhenTheFloorGoes) {
    // Made before the floor, and it has to stay so: the case that moves both boxes relies on this
    // order.
    SceneObject& far = Box("Far", glm::vec3(50.0f, 0.0f, 0.0f), glm::vec3(1.0f), false);
    SceneObject& floor = Box("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(20.0f, 1.0f, 20.0f), false);
    // Starts at its resting height, so the wait is spent lying still rather than falling.
    RigidBody& crate = Crate(glm::vec3(0.0f, 0.5f, 0.0f));
    TickSeconds(4.0f);
    // Without this check a crate that had already dropped through the floor would pass the final
    // test.
    ASSERT_NEAR(crate.position().y, 0.5f, 0.03f);
    GetParam().change(floor, far);
    TickSeconds(1.0f);
    // One second of free fall is about 4.9 m, well past -1. The moved floor has its top at -29.5,
    // too deep to catch the crate in that time.
    EXPECT_LT(crate.position().y, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SleepingOnAFloor,
    ::testing::Values(
        FloorChange{"disabled",
                    [](SceneObject& f, SceneObject&) { f.GetComponent<BoxCollider>()->SetEnabled(false); }},
        FloorChange{"moved", [](SceneObject& f,
                                SceneObject&) { f.transform().SetPosition(glm::vec3(0.0f, -30.0f, 0.0f)); }},
        // The far box moves first in the same step and touches nothing: the floor still wakes the crate.
        FloorChange{"moved_after_an_untouched_box",
                    [](SceneObject& f, SceneObject& far) {
                        far.transform().SetPosition(glm::vec3(60.0f, 0.0f, 0.0f));
                        f.transform().SetPosition(glm::vec3(0.0f, -30.0f, 0.0f));
                    }},
        FloorChange{"destroyed", [](SceneObject& f, SceneObject&) { SceneObject::Destroy(f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodies, BouncyMaterialBouncesOffAPlainFloor) {
    Box("Ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(20.0f, 1.0f, 20.0f), false);
    RigidBody& crate = Crate(glm::vec3(0.0f, 4.0f, 0.0f));
    auto rubber = std::make_shared<PhysicsMaterial>();
    rubber->bounciness = 0.8f;
    // The material is assigned after the collider exists but before the first tick. The floor has
    // none, so the bounce comes from combining 0.8 with a plain surface.
    crate.GetComponent<BoxCollider>()->material = rubber;
    // Starts above the drop height of 4, so the first sample replaces it.
    float lowest = 10.0f;
    float highestAfterImpact = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        Tick();
        const float y = crate.position().y;
        lowest = std::min(lowest, y);
        // Heights count once the crate has come within 0.1 of its resting centre; otherwise the
        // start at y = 4 would be taken for the rebound. The fall is 3.5 m, and a bounce of 0.4
        // returns 0.4 * 0.4 = 0.16 of it, a peak near 1.06.
        if (lowest < 0.6f) {
            highestAfterImpact = std::max(highestAfterImpact, y);
        }
    }
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highestAfterImpact, 0.85f) << highestAfterImpact;  // bounciness 0.4 on average: ~0.55 m up
}

TEST_F(RigidBodies, GravityOffFloatsAndTurningItOnLetsItFall) {
    RigidBody& crate = Crate(glm::vec3(0.0f, 5.0f, 0.0f));
    crate.useGravity = false;
    TickSeconds(2.0f);
    EXPECT_FLOAT_EQ(crate.position().y, 5.0f);
    // The crate has hung still for two seconds by now, so the flag must also take effect on a body
    // at rest.
    crate.useGravity = true;
    TickSeconds(1.0f);
    // Half of g times one second squared is 4.905 m; the tolerance leaves room for stepping in
    // discrete intervals.
    EXPECT_NEAR(crate.position().y, 5.0f - 0.5f * 9.81f, 0.3f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 expectedAfterOneStep;  // mass 2, push (0, 0, 5), no gravity
};

class ForceModes : public RigidBodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsDocumented) {
    RigidBody& crate = Crate(glm::vec3(0.0f), 2.0f);
    crate.useGravity = false;
    crate.AddForce(glm::vec3(0.0f, 0.0f, 5.0f), GetParam().mode);
    // Steps the world directly, because Force and Acceleration depend on the step length and on
    // there being exactly one step.
    engine().physics().Step(0.02f);
    const glm::vec3 v = crate.velocity();
    EXPECT_NEAR(v.x, GetParam().expectedAfterOneStep.x, 1e-5f);
    EXPECT_NEAR(v.y, GetParam().expectedAfterOneStep.y, 1e-5f);
    EXPECT_NEAR(v.z, GetParam().expectedAfterOneStep.z, 1e-5f);
    engine().physics().Step(0.02f);
    EXPECT_NEAR(crate.velocity().z, v.z, 1e-5f);  // forces last one step, impulses are instant
}

// The push is 5 along z on mass 2. Impulse divides by mass (2.5), VelocityChange ignores it (5),
// Force divides by mass and scales by the step (0.05), and Acceleration scales by the step alone
// (0.1).
INSTANTIATE_TEST_SUITE_P(
    Cases, ForceModes,
    ::testing::Values(ForceCase{"impulse", ForceMode::Impulse, {0.0f, 0.0f, 2.5f}},
                      ForceCase{"velocity_change", ForceMode::VelocityChange, {0.0f, 0.0f, 5.0f}},
                      ForceCase{"force", ForceMode::Force, {0.0f, 0.0f, 5.0f / 2.0f * 0.02f}},
                      ForceCase{"acceleration", ForceMode::Acceleration, {0.0f, 0.0f, 5.0f * 0.02f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodies, ImpulseRightAfterAddingTheBodyCounts) {
    SceneObject& half = Make("Half");
    half.AddComponent<BoxCollider>();
    RigidBody& body = half.AddComponent<RigidBody>();
    body.useGravity = false;
    body.AddForce(glm::vec3(0.0f, 3.0f, 1.0f), ForceMode::Impulse);
    // Read before any step has run: the impulse must already show in the velocity. The default
    // mass has to be 1 for 3 to come out.
    EXPECT_NEAR(body.velocity().y, 3.0f, 1e-6f);
    TickSeconds(1.0f);
    // Each tolerance equals 0.02 s of travel at that speed: 0.06 at 3 m/s here, 0.02 at 1 m/s
    // below.
    EXPECT_NEAR(body.position().y, 3.0f, 0.06f);
    EXPECT_NEAR(body.position().z, 1.0f, 0.02f);
}

TEST_F(RigidBodies, KinematicBodiesIgnoreForcesAndFollowTheirTransform) {
    RigidBody& crate = Crate(glm::vec3(0.0f));
    crate.isKinematic = true;
    crate.AddForce(glm::vec3(0.0f, 10.0f, 0.0f), ForceMode::Impulse);
    TickSeconds(0.5f);
    // Compared exactly, since neither gravity nor the impulse may move a kinematic body at all.
    EXPECT_EQ(crate.position(), glm::vec3(0.0f));
    crate.MovePosition(glm::vec3(1.0f, 2.0f, 3.0f));
    TickSeconds(0.1f);
    EXPECT_EQ(crate.position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(RigidBodies, MovingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    RigidBody& crate = Crate(glm::vec3(0.0f));
    crate.useGravity = false;
    crate.SetVelocity(glm::vec3(1.0f, 0.0f, 0.0f));
    TickSeconds(0.5f);
    // The position is written through the transform and the rotation through the body, and both
    // must arrive in the same step.
    crate.transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    crate.MoveRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    engine().physics().Step(0.02f);
    // The jump to 10 plus one step at the kept speed: 10 + 1 * 0.02.
    EXPECT_NEAR(crate.position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(crate.rotation())), 90.0f, 0.01f);
    EXPECT_NEAR(crate.velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidBodies, SwitchingToKinematicAndBackKeepsTheCollider) {
    Box("Ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(20.0f, 1.0f, 20.0f), false);
    RigidBody& crate = Crate(glm::vec3(0.0f, 3.0f, 0.0f));
    crate.isKinematic = true;
    TickSeconds(0.5f);
    EXPECT_EQ(crate.position().y, 3.0f);
    crate.isKinematic = false;
    TickSeconds(2.5f);
    // Landing on the ground proves the collider survived both switches; a body without it would
    // have fallen through.
    EXPECT_NEAR(crate.position().y, 0.5f, 0.03f);
}

// Solid colliders on children of a dynamic body form one compound: it falls as a whole and the
// offset child rests on the ground.
TEST_F(RigidBodies, CompoundBodyRestsOnItsOffsetChild) {
    Box("Ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(20.0f, 1.0f, 20.0f), false);
    SceneObject& root = Make("Root");
    root.transform().SetPosition(glm::vec3(0.0f, 4.0f, 0.0f));
    // The root has no collider of its own and gets its body before the child exists, so the shape
    // must join a body that is already there.
    RigidBody& body = root.AddComponent<RigidBody>();
    Box("Foot", glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(2.0f, 1.0f, 2.0f), false, &root);
    TickSeconds(3.0f);
    EXPECT_NEAR(root.child(0).transform().position().y, 0.5f, 0.03f);  // its bottom on y = 0
    EXPECT_NEAR(body.position().y, 2.5f, 0.03f);                       // still 2 above its foot
    EXPECT_NEAR(body.position().x, 0.0f, 1e-3f);
}

// The body a collider belongs to follows reparenting and bodies coming and going.
TEST_F(RigidBodies, AttachedBodyFollowsTheHierarchyAndTheBodies) {
    RigidBody& crate = Crate(glm::vec3(0.0f, 5.0f, 0.0f));
    SceneObject& shelf = Make("Shelf");
    // The position is in world space even though the parent is passed along, so the blade sits one
    // unit in front of the crate.
    SceneObject& blade =
        Box("Blade", glm::vec3(0.0f, 5.0f, 1.0f), glm::vec3(0.2f), true, &crate.sceneObject());
    const BoxCollider& collider = *blade.GetComponent<BoxCollider>();
    TickSeconds(0.1f);
    EXPECT_EQ(collider.attachedRigidBody(), &crate);

    blade.transform().SetParent(&shelf.transform());
    // Reparenting is given a tick before the lookup is checked, whereas adding or disabling a body
    // below is expected to show at once.
    TickSeconds(0.1f);
    EXPECT_EQ(collider.attachedRigidBody(), nullptr);

    RigidBody& shelfBody = shelf.AddComponent<RigidBody>();
    // Kinematic, so the shelf does not fall while the lookups are checked.
    shelfBody.isKinematic = true;
    EXPECT_EQ(collider.attachedRigidBody(), &shelfBody);
    RigidBody& own = blade.AddComponent<RigidBody>();
    EXPECT_EQ(collider.attachedRigidBody(), &own) << "the collider's own object comes first";
    // A disabled body is passed over, and the search goes on to the next one up the hierarchy.
    own.SetEnabled(false);
    EXPECT_EQ(collider.attachedRigidBody(), &shelfBody);

    blade.transform().SetParent(&crate.transform());
    TickSeconds(0.1f);
    EXPECT_EQ(collider.attachedRigidBody(), &crate);
}

TEST_F(RigidBodies, DisabledBodyLeavesItsCollidersStatic) {
    RigidBody& crate = Crate(glm::vec3(0.0f, 5.0f, 0.0f));
    crate.SetEnabled(false);
    TickSeconds(1.0f);
    EXPECT_EQ(crate.position().y, 5.0f);
    // With the body disabled the collider stays but belongs to no body, and the world counts none.
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->attachedRigidBody(), nullptr);
    EXPECT_EQ(engine().physics().bodyCount(), 0u);
    crate.SetEnabled(true);
    TickSeconds(0.5f);
    // Half a second of falling drops it about 1.2 m, to near 3.8, so the body is simulated again.
    EXPECT_LT(crate.position().y, 4.5f);
}

}  // namespace
}  // namespace sf::test
