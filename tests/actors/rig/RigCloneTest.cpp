/*
 * Clones a complete player rig and checks that the copy stands on its own: plain field values
 * carry over, while references between parts of the rig lead to the copied parts. The source is
 * wired and given distinctive values first, then instantiated, and the copy's components are
 * looked up from its own root.
 */
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "actors/MovementScript.h"
#include "actors/RopeControl.h"
#include "platform/serialize/Instantiate.h"

namespace sawfly::test {
namespace {

using RigCloneTest = RigTest;

// A rig copied as a template is copied: scene fields through the type's field table, references
// into the copied tree pointing at the copies.
TEST_F(RigCloneTest, ACloneKeepsItsWiringInsideTheCopy) {
    Controller();
    PlayerRig rig = MakePlayerRig();
    MovementScript& movement = rig.player->AddComponent<MovementScript>();
    movement.moveSpeed = 0.4f;
    movement.HorizontalDragRange = 2.5f;
    RopeControl& rope = rig.root->AddComponent<RopeControl>();
    rope.whatTheRopeIsConnectedTo = &rig.droneObject->transform();
    rope.ropeSegmentsCount = 7;

    sf::SceneObject& copy = sf::Instantiate(*rig.root);
    // A frame passes before the checks, so the copied rope is inspected after it has run and its
    // section count can be compared with the copied setting.
    Tick();
    PlayerScript* script = copy.GetComponentInChildren<PlayerScript>();
    Drone* drone = copy.GetComponentInChildren<Drone>();
    DroneTilt* tilt = copy.GetComponentInChildren<DroneTilt>();
    ASSERT_NE(script, nullptr);
    ASSERT_NE(drone, nullptr);
    // Without this the wiring checks could pass on the source rig's own components, which also
    // refer to one another.
    ASSERT_NE(script, rig.script);
    EXPECT_EQ(script->DroneScript.Get(), drone);
    EXPECT_EQ(script->DroneTile.Get(), tilt);
    EXPECT_EQ(drone->PS.Get(), script);
    EXPECT_EQ(script->EnergyConsumptionColorRange, rig.script->EnergyConsumptionColorRange);
    ASSERT_EQ(drone->PropellerObjects.size(), 6u);
    // The parent must be the copied drone's object; a reference still aimed at the source would
    // have the source drone as its parent.
    EXPECT_EQ(drone->PropellerObjects[0]->parent(), &drone->sceneObject());
    EXPECT_NE(tilt->DroneVisualRepresentation.Get(), rig.model);
    const MovementScript* movementCopy = copy.GetComponentInChildren<MovementScript>();
    EXPECT_EQ(movementCopy->moveSpeed, 0.4f);
    EXPECT_EQ(movementCopy->HorizontalDragRange, 2.5f);
    const RopeControl* ropeCopy = copy.GetComponent<RopeControl>();
    EXPECT_EQ(ropeCopy->ropeSegmentsCount, 7);
    EXPECT_EQ(ropeCopy->whatTheRopeIsConnectedTo.Get(), &drone->transform());
    EXPECT_EQ(ropeCopy->sections().size(), 7u);
}

}  // namespace
}  // namespace sawfly::test
