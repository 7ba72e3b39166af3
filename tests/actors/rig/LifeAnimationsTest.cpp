/*
 * Checks that clips handed to the drone and to a propeller through the two animation interfaces
 * are the ones that start when a life is lost or regained. The test reaches the components only by
 * interface reference while wiring, then drives everything through the drone, which passes the
 * event on to one propeller. The life count decides which propeller that is, so it has to be set
 * before each call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RigFixture.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"

namespace sawfly::test {
namespace {

class LifeAnimationsTest : public RigTest {
protected:
    // Each call makes its own scene object, so the four players are independent and IsPlaying() on
    // one says nothing about another.
    sf::Animation& ClipPlayer(const std::string& name) {
        sf::Animation& animation = Make(name).AddComponent<sf::Animation>();
        animation.clip = std::make_shared<sf::AnimationClip>();
        return animation;
    }
};

// The clips set through the capability interfaces are the ones the drone and its propellers play;
// a drone with a death clip leaves the game over to the clip's end event.
TEST_F(LifeAnimationsTest, AssignedClipsPlayAndADroneDeathClipDefersTheGameOver) {
    GameController& gc = Controller();
    PlayerRig rig = MakePlayerRig();
    sf::Animation& droneDeath = ClipPlayer("Drone death");
    sf::Animation& droneRecover = ClipPlayer("Drone recover");
    sf::Animation& bladeDeath = ClipPlayer("Blade death");
    sf::Animation& bladeRecover = ClipPlayer("Blade recover");
    IDeathAnimation& droneDying = *rig.drone;
    IHealthRecoverAnimation& droneRecovering = *rig.drone;
    IDeathAnimation& bladeDying = *rig.propellers[0];
    IHealthRecoverAnimation& bladeRecovering = *rig.propellers[0];
    droneDying.SetDeathAnimationToPlay(&droneDeath);
    droneRecovering.SetRecoverAnimationToPlay(&droneRecover);
    bladeDying.SetDeathAnimationToPlay(&bladeDeath);
    bladeRecovering.SetRecoverAnimationToPlay(&bladeRecover);
    EXPECT_EQ(droneDying.DeathAnimationToPlay().Get(), &droneDeath);
    EXPECT_EQ(bladeRecovering.RecoverAnimationToPlay().Get(), &bladeRecover);

    // The propeller that goes is the one whose index equals the lives left, so 0 lives selects
    // propellers[0], the only one given clips.
    rig.script->SetLives(0);
    rig.drone->DeathAnimation();
    EXPECT_TRUE(droneDeath.IsPlaying());
    EXPECT_TRUE(bladeDeath.IsPlaying());
    EXPECT_FALSE(rig.propellers[0]->MyRenderer->enabled());
    EXPECT_EQ(gc.currentGameState, GameState::PLAYING);

    // Recovery picks index lives - 1, so 1 life brings back the same propellers[0] that the death
    // above hid.
    rig.script->SetLives(1);
    rig.drone->HealthRecoverAnimation();
    EXPECT_TRUE(droneRecover.IsPlaying());
    EXPECT_TRUE(bladeRecover.IsPlaying());
    EXPECT_TRUE(rig.propellers[0]->MyRenderer->enabled());
}

}  // namespace
}  // namespace sawfly::test
