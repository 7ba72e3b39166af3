/*
 * Checks how the drone's model rolls on a tilt request and who holds DroneAnimation meanwhile.
 * Tilt stores its running routine in that handle; while the handle is valid, requests without
 * force are ignored and a forced one replaces the owner. Losing and regaining lives reaches the
 * same drone through the player's script. Timings are counted in frames of 1/60 s, so a tilt of
 * 0.2 s takes 12.
 */
#include <gtest/gtest.h>

#include "RigFixture.h"

namespace sawfly::test {
namespace {

class DroneTiltTest : public RigTest {
protected:
    void SetUp() override {
        Controller();
        rig = MakePlayerRig();
    }
    PlayerRig rig;
};

TEST_F(DroneTiltTest, ATiltOnAFreeDroneReachesItsAngleAndFreesTheDroneAfterTheHold) {
    struct Case {
        TiltType type;
        float z;
    } cases[] = {{TiltType::TILT_LEFT, 15.0f}, {TiltType::TILE_RIGHT, -15.0f}, {TiltType::DEFAULT, 0.0f}};
    for (const Case& c : cases) {
        // DEFAULT starts from 10 degrees, as a return to 0 from 0 would prove nothing.
        rig.model->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, c.z == 0.0f ? 10.0f : 0.0f));
        rig.tilt->Tilt(c.type, false);
        EXPECT_TRUE(rig.tilt->DroneAnimation.valid());
        TickSeconds(0.1f);
        EXPECT_TRUE(rig.tilt->DroneAnimation.valid()) << "owned while it turns";
        TickSeconds(0.12f);
        EXPECT_NEAR(ModelZ(rig), c.z, 1e-3f) << int(c.type);
        EXPECT_FALSE(rig.tilt->DroneAnimation.valid()) << int(c.type);
    }
}

TEST_F(DroneTiltTest, ARequestWithoutForceWhileOwnedChangesNothing) {
    rig.tilt->Tilt(TiltType::TILT_LEFT, false);
    const sf::RoutineHandle owner = rig.tilt->DroneAnimation;
    rig.tilt->Tilt(TiltType::TILE_RIGHT, false);
    EXPECT_EQ(rig.tilt->DroneAnimation, owner);
    TickSeconds(0.22f);
    EXPECT_NEAR(ModelZ(rig), 15.0f, 1e-3f);
}

TEST_F(DroneTiltTest, ShakeSwingsBothWaysThenReturnsWithoutOwningTheDrone) {
    rig.tilt->Tilt(TiltType::SHAKE, true);
    // The first swing is linear over six frames, so five of them give 15 * 5 / 6 = 12.5 degrees.
    Tick(5);
    EXPECT_NEAR(ModelZ(rig), 12.5f, 0.1f);
    EXPECT_TRUE(rig.tilt->DroneAnimation.valid());
    Tick(1);
    EXPECT_NEAR(ModelZ(rig), 15.0f, 1e-3f);
    EXPECT_FALSE(rig.tilt->DroneAnimation.valid()) << "freed when the first half completes";
    // The swing to -15 is overtaken by the return to default that the 0.2 s wait starts.
    Tick(5);
    // Five of the six frames from 15 to -15 have run: 15 - 30 * 5 / 6 = -10. This is frame 11, one
    // before the 0.2 s wait is over.
    EXPECT_NEAR(ModelZ(rig), -10.0f, 0.1f);
    EXPECT_FALSE(rig.tilt->DroneAnimation.valid()) << "the return to default does not own the drone";
    TickSeconds(0.3f);
    EXPECT_NEAR(ModelZ(rig), 0.0f, 1e-3f);
}

// Interruption by the shake of a lost life: the stopped routine's tween still runs to its end.
TEST_F(DroneTiltTest, AnInterruptedTiltLeftStillFreesTheDroneWhenItsTweenCompletes) {
    struct Case {
        TiltType interrupted;
        bool freedEarly;
    } cases[] = {{TiltType::TILT_LEFT, true}, {TiltType::DEFAULT, true}, {TiltType::TILE_RIGHT, false}};
    for (const Case& c : cases) {
        // Lets the previous case run out, since a request without force would be dropped while the
        // drone is owned.
        TickSeconds(1.0f);
        ASSERT_FALSE(rig.tilt->DroneAnimation.valid());
        rig.tilt->Tilt(c.interrupted, false);
        Tick(9);
        rig.tilt->Tilt(TiltType::SHAKE, true);
        ASSERT_TRUE(rig.tilt->DroneAnimation.valid());
        // The interrupted 0.2 s tween completes 3 frames later, the shake's first half after 6.
        Tick(4);
        // After four frames the shake cannot have freed the drone itself, so an empty handle
        // points to the interrupted tween's completion.
        const bool freed = !rig.tilt->DroneAnimation.valid();
        EXPECT_EQ(freed, c.freedEarly) << int(c.interrupted);
    }
}

TEST_F(DroneTiltTest, ALostLifeWithLivesLeftPutsItsPropellerOutAndShakes) {
    rig.tilt->Tilt(TiltType::TILE_RIGHT, false);
    const sf::RoutineHandle steering = rig.tilt->DroneAnimation;
    rig.script->AttemptAKill();
    // The index equals the lives left: the hit takes 6 to 5, and propeller 5 goes out.
    EXPECT_FALSE(rig.propellers[5]->MyRenderer->enabled());
    EXPECT_TRUE(rig.tilt->DroneAnimation.valid());
    EXPECT_NE(rig.tilt->DroneAnimation, steering);
}

TEST_F(DroneTiltTest, TheDroneForwardsHitsAndRecoveriesToThePlayersHealth) {
    rig.drone->AttemptAKill();
    EXPECT_EQ(rig.script->Lives(), 5);
    rig.drone->Recover();
    EXPECT_EQ(rig.script->Lives(), 6);
    // The callback ends the game although six lives remain; it does not depend on the count.
    rig.drone->DeathAnimationCallback();
    EXPECT_EQ(GameController::Instance().currentGameState, GameState::GAMEOVER);
}

TEST_F(DroneTiltTest, AShortPropellerListIsSkippedNotIndexed) {
    // Index 5 now lies beyond the drone's list, while rig.propellers still holds that propeller to
    // look at.
    rig.drone->PropellerObjects.resize(2);
    rig.script->AttemptAKill();
    rig.script->Recover();
    EXPECT_EQ(rig.script->Lives(), 6);
    EXPECT_TRUE(rig.propellers[5]->MyRenderer->enabled());
}

}  // namespace
}  // namespace sawfly::test
