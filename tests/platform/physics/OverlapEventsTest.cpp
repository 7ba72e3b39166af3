/*
 * Checks which overlap hooks run, on which object and in what order, when a trigger meets another
 * collider. Objects built by the fixture carry journal components that write into a shared list of
 * records, which the tests filter by receiver name and compare as text such as
 * "begin:Probe,end:Probe". Some tests step the physics world directly to control each step, others
 * tick the engine so that events pass through the fixed step. Ordinary separation, a layer change
 * or a matrix edit ends an overlap with an end event, while disabling or destroying a collider
 * ends it silently.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicsStepCost.h"
#include "platform/physics/PhysicsWorld.h"

namespace sf::test {
namespace {

class OverlapEvents : public PhysicsTest {};

struct CrossingCase {
    const char* name;
    CapsuleAxis axis;
    float triggerYawDegrees;
    // Capsule centre x when the shapes first touch (box edges are rounded by the 0.04 margin).
    float expectedBeginX;
};

class KinematicCrossing : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

// Box trigger 2 x 2 x 2 at the origin; a kinematic capsule (radius 0.5) moves from x = -5 to +5 in
// steps of 0.1. Both sides get exactly one begin and one end, at the steps where they touch.
TEST_P(KinematicCrossing, OneBeginAndOneEndToBothSides) {
    const CrossingCase& c = GetParam();
    SceneObject& gate = Box("Gate", glm::vec3(0.0f), glm::vec3(2.0f), true);
    gate.transform().SetEulerAngles(glm::vec3(0.0f, c.triggerYawDegrees, 0.0f));
    Journal(gate);
    SceneObject& probe = Make("Probe");
    probe.transform().SetPosition(glm::vec3(-5.0f, 0.0f, 0.0f));
    CapsuleCollider& capsule = probe.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 1.5f;
    capsule.axis = c.axis;
    probe.AddComponent<RigidBody>().isKinematic = true;
    probe.AddComponent<StepMover>();
    Journal(probe);

    StepMover& mover = *probe.GetComponent<StepMover>();
    // The world is stepped directly, so the mover's hook has to be called by hand. A hundred moves
    // of 0.1 carry the probe from -5 to +5. The move follows the step, so a new position is first
    // tested in the next one.
    for (int step = 0; step < 100; ++step) {
        engine().physics().Step(0.02f);
        mover.OnPhysicsStep();
    }

    EXPECT_EQ(Kinds(Of("Gate")), "begin:Probe,end:Probe");
    const auto own = Of("Probe");
    ASSERT_EQ(Kinds(own), "begin:Gate,end:Gate");
    // Touching is noticed at the first step that finds the shapes together, up to one move of 0.1
    // late; the tolerance covers that and a little rounding.
    EXPECT_NEAR(own[0].x, c.expectedBeginX, 0.11f);
    // The end mirrors the begin but falls on the first step that finds them apart, one move
    // further on: about 1.6 for the upright capsule.
    EXPECT_NEAR(own[1].x, -c.expectedBeginX + 0.1f, 0.11f);
}

INSTANTIATE_TEST_SUITE_P(Cases, KinematicCrossing,
                         ::testing::Values(CrossingCase{"upright", CapsuleAxis::Y, 0.0f, -1.5f},
                                           CrossingCase{"lying", CapsuleAxis::X, 0.0f, -1.75f},
                                           CrossingCase{"rotated_gate", CapsuleAxis::Y, 45.0f, -1.898f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapEvents, EngineTicksDeliverThroughTheFixedStep) {
    Journal(Box("Gate", glm::vec3(0.0f), glm::vec3(1.0f), true));
    SceneObject& probe = Box("Probe", glm::vec3(-3.0f, 0.0f, 0.0f), glm::vec3(1.0f), false);
    probe.AddComponent<RigidBody>().isKinematic = true;
    probe.AddComponent<StepMover>();
    Journal(probe);
    // Two seconds are about 100 steps, enough to carry the probe from x = -3 past x = 1, where the
    // two unit boxes part.
    TickSeconds(2.0f);
    EXPECT_EQ(Kinds(Of("Gate")), "begin:Probe,end:Probe");
    EXPECT_EQ(Kinds(Of("Probe")), "begin:Gate,end:Gate");
}

// The world splits the time of its steps between Bullet's simulation, the hooks and itself; a step
// refused for its length adds nothing.
TEST_F(OverlapEvents, StepCostSplitsTheStepsTime) {
    Journal(Box("Gate", glm::vec3(0.0f), glm::vec3(1.0f), true));
    SceneObject& probe = Box("Probe", glm::vec3(0.0f), glm::vec3(1.0f), false);
    probe.AddComponent<RigidBody>().isKinematic = true;
    Journal(probe);
    PhysicsWorld& physics = engine().physics();
    EXPECT_EQ(physics.stepCost().total, 0.0);
    physics.Step(0.02f);
    ASSERT_EQ(Kinds(Of("Gate")), "begin:Probe");
    // Kept as a copy, so that the figures from before the refused step can be compared with those
    // after it.
    const PhysicsStepCost cost = physics.stepCost();
    EXPECT_GT(cost.simulation, 0.0);
    EXPECT_GT(cost.hooks, 0.0);
    EXPECT_GE(cost.engine(), 0.0);
    // What simulation and hooks leave of the total is the world's own share.
    EXPECT_GE(cost.total, cost.simulation + cost.hooks);
    // A step of length 0 is refused, so the total must stay exactly the same.
    physics.Step(0.0f);
    EXPECT_EQ(physics.stepCost().total, cost.total);
}

// A trigger on a child of a kinematic body reaches the child's components and then the body
// object's; the other side hears of the child's collider.
TEST_F(OverlapEvents, ChildTriggerReportsToChildAndBodyObject) {
    SceneObject& player = Make("Player");
    player.transform().SetPosition(glm::vec3(-4.0f, 0.0f, 0.0f));
    // The player has a body but no collider of its own, so whatever it hears comes through the
    // child's trigger.
    player.AddComponent<RigidBody>().isKinematic = true;
    player.AddComponent<StepMover>();
    Journal(player);
    SceneObject& blade = Box("Blade", glm::vec3(-4.0f, -2.0f, 0.0f), glm::vec3(0.5f), true, &player);
    Journal(blade);
    Journal(Box("Enemy", glm::vec3(0.0f, -2.0f, 0.0f), glm::vec3(1.0f), false));

    TickSeconds(2.0f);

    EXPECT_EQ(Kinds(Of("Blade")), "begin:Enemy,end:Enemy");
    EXPECT_EQ(Kinds(Of("Player")), "begin:Enemy,end:Enemy");
    EXPECT_EQ(Kinds(Of("Enemy")), "begin:Blade,end:Blade");
    // Three receivers with one begin and one end apiece; a repeated delivery through the body
    // would raise the count.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].receiver, "Blade");  // own object first, then the body's
    EXPECT_EQ(records[1].receiver, "Player");
}

// Records which of its own colliders each overlap event was for.
class OwnColliderJournal : public Component {
    SF_COMPONENT(OwnColliderJournal, Component)
    std::vector<std::string> lines;
    void OnColliderOverlapBegin(Collider& own, Collider& other) override { Note("begin", own, other); }
    void OnColliderOverlapEnd(Collider& own, Collider& other) override { Note("end", own, other); }
    // Writes lines such as "begin:Blade/Enemy": the receiver's own collider first, then the other
    // one.
    void Note(const char* kind, Collider& own, Collider& other) {
        lines.push_back(std::string(kind) + ":" + own.sceneObject().name() + "/" +
                        other.sceneObject().name());
    }
};
SF_REGISTER(OwnColliderJournal, type) {}

// A body with its own solid box and a trigger on a child: the body object's receiver hears both,
// each event naming the collider it was for; the child's receiver hears only its own.
TEST_F(OverlapEvents, AReceiverLearnsWhichOfItsOwnCollidersAnEventIsFor) {
    SceneObject& player = Box("Player", glm::vec3(-4.0f, 0.0f, 0.0f), glm::vec3(0.5f), false);
    player.AddComponent<RigidBody>().isKinematic = true;
    player.AddComponent<StepMover>();
    OwnColliderJournal& body = player.AddComponent<OwnColliderJournal>();
    SceneObject& blade = Box("Blade", glm::vec3(-4.0f, -2.0f, 0.0f), glm::vec3(0.5f), true, &player);
    OwnColliderJournal& child = blade.AddComponent<OwnColliderJournal>();
    Box("Enemy", glm::vec3(0.0f, -2.0f, 0.0f), glm::vec3(1.0f), false);
    Journal(Box("Gate", glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(1.0f), true));

    TickSeconds(2.0f);

    // Blade and Player advance together from x = -4. Blade touches Enemy from about -0.75 to 0.75,
    // and Player reaches Gate only at about 2 - 0.75 = 1.25, so the blade's pair is finished
    // before the gate's begins.
    const std::vector<std::string> expected = {"begin:Blade/Enemy", "end:Blade/Enemy", "begin:Player/Gate",
                                               "end:Player/Gate"};
    EXPECT_EQ(body.lines, expected);
    EXPECT_EQ(child.lines, (std::vector<std::string>{"begin:Blade/Enemy", "end:Blade/Enemy"}));
    EXPECT_EQ(Kinds(Of("Gate")), "begin:Player,end:Player") << "one-argument hooks still hear the other side";
}

// Solid colliders of a dynamic body are parts of one compound; the trigger still learns which part
// touched it, and the part's events reach the body object too.
TEST_F(OverlapEvents, PartOfADynamicCompoundIsReportedAsItself) {
    SceneObject& crate = Make("Crate");
    RigidBody& body = crate.AddComponent<RigidBody>();
    // Without gravity the upward speed stays at 2, which the final height relies on.
    body.useGravity = false;
    Journal(crate);
    Journal(Box("Left", glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(1.0f), false, &crate));
    Journal(Box("Right", glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(1.0f), false, &crate));
    // Right is directly below the zone and touches it while its height is between about 2.25 and
    // 3.75. Left spans x from -1.5 to -0.5 and stays clear of the zone, which starts at 0.75.
    Journal(Box("Zone", glm::vec3(1.0f, 3.0f, 0.0f), glm::vec3(0.5f), true));
    body.SetVelocity(glm::vec3(0.0f, 2.0f, 0.0f));
    TickSeconds(3.0f);
    EXPECT_EQ(Kinds(Of("Zone")), "begin:Right,end:Right");
    EXPECT_EQ(Kinds(Of("Right")), "begin:Zone,end:Zone");
    EXPECT_EQ(Kinds(Of("Crate")), "begin:Zone,end:Zone");
    EXPECT_TRUE(Of("Left").empty());
    // 3 seconds at speed 2 give 6, so the trigger did not slow the crate down.
    EXPECT_NEAR(body.position().y, 6.0f, 0.05f);
}

// A dynamic body whose only collider is a trigger falls through the floor, telling both sides.
TEST_F(OverlapEvents, FallingTriggerPassesThroughTheFloor) {
    Journal(Box("Floor", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(20.0f, 1.0f, 20.0f), false));
    SceneObject& ghost = Box("Ghost", glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(1.0f), true);
    ghost.AddComponent<RigidBody>();
    Journal(ghost);
    TickSeconds(1.5f);
    // The floor's underside is at -1 and the ghost's half height is 0.5, so it is clear below
    // -1.5; a height under -2 makes sure the end event is due.
    EXPECT_LT(ghost.transform().position().y, -2.0f);
    EXPECT_EQ(Kinds(Of("Floor")), "begin:Ghost,end:Ghost");
    EXPECT_EQ(Kinds(Of("Ghost")), "begin:Floor,end:Floor");
}

TEST_F(OverlapEvents, ColliderOfTheSameBodyDoesNotOverlapItsOwnBody) {
    SceneObject& player = Box("Player", glm::vec3(0.0f), glm::vec3(1.0f), false);
    player.AddComponent<RigidBody>().isKinematic = true;
    Journal(player);
    // The blade lies fully inside the player's box. Both belong to one body, so the pair must be
    // dropped although a trigger is involved.
    Journal(Box("Blade", glm::vec3(0.0f), glm::vec3(0.5f), true, &player));
    Tick(5);
    EXPECT_TRUE(records.empty()) << Kinds(records);
}

TEST_F(OverlapEvents, TwoTriggersAndOneCreatedInsideTheOther) {
    Journal(Box("Zone", glm::vec3(0.0f), glm::vec3(4.0f), true));
    // This step lets the world settle with Zone alone, so that Late appears inside a trigger that
    // is already there.
    engine().physics().Step(0.02f);
    SceneObject& late = Box("Late", glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(1.0f), true);
    Journal(late);
    // Creating a collider inside a trigger reports nothing by itself; the begin comes with the
    // next step.
    EXPECT_TRUE(records.empty());
    engine().physics().Step(0.02f);
    EXPECT_EQ(Kinds(Of("Zone")), "begin:Late");
    EXPECT_EQ(Kinds(Of("Late")), "begin:Zone");
    engine().physics().Step(0.02f);
    EXPECT_EQ(records.size(), 2u);  // no repeats while they stay inside
    // A jump by transform counts as leaving: the next step finds the pair apart and sends both
    // ends.
    late.transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    engine().physics().Step(0.02f);
    EXPECT_EQ(Kinds(Of("Zone")), "begin:Late,end:Late");
    EXPECT_EQ(Kinds(Of("Late")), "begin:Zone,end:Zone");
}

TEST_F(OverlapEvents, LayerMatrixMasksPairsAndLayerChangesApply) {
    engine().physics().collisionMatrix().SetLayersCollide(3, 5, false);
    SceneObject& zone = Box("Zone", glm::vec3(0.0f), glm::vec3(4.0f), true);
    zone.SetLayer(3);
    Journal(zone);
    SceneObject& probe = Box("Probe", glm::vec3(0.0f), glm::vec3(1.0f), false);
    probe.SetLayer(5);
    Journal(probe);
    engine().physics().Step(0.02f);
    // A second step makes sure that the masked pair is not merely reported late.
    engine().physics().Step(0.02f);
    EXPECT_TRUE(records.empty()) << Kinds(records);
    // Layer 4 still collides with layer 3. The probe has not moved, so the begin comes from the
    // layer change alone.
    probe.SetLayer(4);
    engine().physics().Step(0.02f);
    EXPECT_EQ(Kinds(Of("Zone")), "begin:Probe");
    // Masking a pair that is already overlapping ends it with an end event, unlike disabling a
    // collider.
    engine().physics().collisionMatrix().SetLayersCollide(3, 4, false);
    engine().physics().Step(0.02f);
    EXPECT_EQ(Kinds(Of("Zone")), "begin:Probe,end:Probe");
}

// The boxes overlap from the start and one is kinematic, but neither is a trigger, so contact
// between solids must stay out of the overlap hooks.
TEST_F(OverlapEvents, NoEventsWithoutATrigger) {
    Journal(Box("A", glm::vec3(0.0f), glm::vec3(2.0f), false));
    SceneObject& b = Box("B", glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(1.0f), false);
    b.AddComponent<RigidBody>().isKinematic = true;
    Journal(b);
    Tick(5);
    EXPECT_TRUE(records.empty()) << Kinds(records);
}

// One way for a collider to leave the world. A plain function pointer is enough because the
// lambdas below capture nothing.
struct LeaveCase {
    const char* name;
    void (*leave)(SceneObject& probe);
};

class LeavingTheWorld : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// Disabling the collider, deactivating or destroying its object: the overlap ends silently on both
// sides; what comes back afterwards overlaps anew.
TEST_P(LeavingTheWorld, EndsOverlapsWithoutEndEvents) {
    // Neither object is given a rigid body here; a trigger and a collider without one still report
    // their overlap.
    Journal(Box("Zone", glm::vec3(0.0f), glm::vec3(4.0f), true));
    SceneObject& probe = Box("Probe", glm::vec3(0.0f), glm::vec3(1.0f), false);
    Journal(probe);
    Tick(3);
    ASSERT_EQ(Kinds(Of("Zone")), "begin:Probe");
    GetParam().leave(probe);
    // The probe may be destroyed by now, so its reference must not be used any more. The checks
    // read the journal records, which are looked up by name.
    Tick(3);
    EXPECT_EQ(Kinds(Of("Zone")), "begin:Probe");
    EXPECT_EQ(Kinds(Of("Probe")), "begin:Zone");
    // The journal alone could not tell a silent end from an overlap still held; the count shows
    // that the pair is gone.
    EXPECT_EQ(engine().physics().overlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingTheWorld,
    ::testing::Values(
        LeaveCase{"disable", [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }},
        LeaveCase{"deactivate", [](SceneObject& o) { o.SetActive(false); }},
        LeaveCase{"destroy", [](SceneObject& o) { SceneObject::Destroy(o); }},
        LeaveCase{"destroy_collider",
                  [](SceneObject& o) { SceneObject::Destroy(*o.GetComponent<BoxCollider>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapEvents, ReenabledColliderBeginsAgain) {
    Journal(Box("Zone", glm::vec3(0.0f), glm::vec3(4.0f), true));
    SceneObject& probe = Box("Probe", glm::vec3(0.0f), glm::vec3(1.0f), false);
    Tick(2);
    probe.GetComponent<BoxCollider>()->SetEnabled(false);
    Tick(2);
    probe.GetComponent<BoxCollider>()->SetEnabled(true);
    Tick(2);
    // Two begins in a row without an end between them: disabling forgot the pair silently, so
    // enabling starts a new overlap. Code that counts begins against ends has to allow for this.
    EXPECT_EQ(Kinds(Of("Zone")), "begin:Probe,begin:Probe");
}

// Throws from its hook to show that one failing component does not stop delivery to the others.
class Thrower : public Component {
    SF_COMPONENT(Thrower, Component)
    void OnOverlapBegin(Collider&) override { throw std::runtime_error("boom"); }
};
SF_REGISTER(Thrower, type) {}

// Disables its own collider on the first touch, as a spent pick-up does.
class DisarmOnTouch : public Component {
    SF_COMPONENT(DisarmOnTouch, Component)
    void OnOverlapBegin(Collider&) override { GetComponent<Collider>()->SetEnabled(false); }
};
SF_REGISTER(DisarmOnTouch, type) {}

TEST_F(OverlapEvents, ThrowingHookIsLoggedAndTheNextComponentStillHears) {
    SceneObject& zone = Box("Zone", glm::vec3(0.0f), glm::vec3(4.0f), true);
    // Must be added before the journal: the hooks run in the order of the components, and the test
    // needs the throw to come first.
    zone.AddComponent<Thrower>();
    Journal(zone);
    Box("Probe", glm::vec3(0.0f), glm::vec3(1.0f), false);
    Tick(2);
    EXPECT_EQ(Kinds(Of("Zone")), "begin:Probe");
    EXPECT_TRUE(log().Contains("boom"));
    // The log names the hook and the component type besides the exception's text, so the failing
    // component can be found.
    EXPECT_TRUE(log().Contains("overlap-begin hook of Thrower"));
}

TEST_F(OverlapEvents, ColliderDisabledInsideAHookGetsNoFurtherEvents) {
    SceneObject& pickup = Box("Pickup", glm::vec3(0.0f), glm::vec3(2.0f), true);
    // Added before the journal, so the collider is already disabled when the journal's turn comes.
    // The same begin is then withheld from the probe too.
    pickup.AddComponent<DisarmOnTouch>();
    Journal(pickup);
    SceneObject& probe = Box("Probe", glm::vec3(-3.0f, 0.0f, 0.0f), glm::vec3(1.0f), false);
    probe.AddComponent<RigidBody>().isKinematic = true;
    probe.AddComponent<StepMover>();
    Journal(probe);
    // The probe goes on through the pickup and out again, so a late begin or an unmatched end
    // would show up in the records.
    TickSeconds(2.0f);
    EXPECT_TRUE(Of("Pickup").empty()) << Kinds(records);  // disarmed before its journal heard
    EXPECT_TRUE(Of("Probe").empty()) << Kinds(records);
    // The pair must also be forgotten inside the world, not just kept from the hooks.
    EXPECT_EQ(engine().physics().overlapCount(), 0u);
}

}  // namespace
}  // namespace sf::test
