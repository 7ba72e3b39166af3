/*
 * Exercises the player's energy and life bookkeeping and the effects that follow from it: score,
 * stars, energy colour, haptic pulses, propellers, tilt and the end of the level. Most tests
 * create the controller first, then a complete rig, set lives or energy directly, and call one
 * operation. Tuning values are read when the player starts, so a test that changes the starting
 * lives does so before building the rig. Setting lives directly changes only the number, whereas
 * losing or regaining a life also updates the propellers and the rest.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "RigFixture.h"
#include "actors/MovementScript.h"
#include "platform/base/Errors.h"
#include "platform/base/EventConnection.h"

namespace sawfly::test {
namespace {

using PlayerScriptTest = RigTest;

TEST_F(PlayerScriptTest, StartHookTakesTheTuningValuesOverTheScenes) {
    GameController& gc = Controller();
    GlobalVariables& tuning = GlobalVariables::Instance();
    tuning.PlayerStartLives = 4;
    tuning.MAXMIMUM_ENERGY = 2.0f;
    tuning.EnergyDepleteRate = 0.25f;
    tuning.EnergyReplenishRate = 0.125f;
    tuning.ExceedingLifeScore = 7.0f;
    sf::SceneObject& player = Make("Player");
    PlayerScript& script = player.AddComponent<PlayerScript>();
    // Each value set here differs from its tuning counterpart, so a field the start hook failed to
    // overwrite would show up below.
    script.Energy = 0.5f;
    script.ENERGY_MAXIMUM = 9.0f;
    script.EnergyDepleteRate = 9.0f;
    script.SetLives(1);
    // The first frame runs the start hook. It also fills Energy to the maximum, hence 2 rather
    // than the 0.5 set above.
    Tick();
    EXPECT_EQ(script.lifeLevelCap(), 4);
    EXPECT_EQ(script.Lives(), 4);
    EXPECT_FLOAT_EQ(script.Energy, 2.0f);
    EXPECT_FLOAT_EQ(script.ENERGY_MAXIMUM, 2.0f);
    EXPECT_FLOAT_EQ(script.EnergyDepleteRate, 0.25f);
    EXPECT_FLOAT_EQ(script.EnergyReplenishRate, 0.125f);
    EXPECT_FLOAT_EQ(script.ScoreForLifeSurplus, 7.0f);
    (void)gc;
}

// The factor is 1 + (cap - lives) / cap with a cap of 6. At 3 lives it is 1 + 3/6 = 1.5, so one
// call takes 0.00075 instead of the base 0.0005; with no lives left the drain is doubled.
TEST_F(PlayerScriptTest, DrainGrowsWithTheLivesLost) {
    struct Case {
        int lives;
        float factor;
    } cases[] = {{6, 1.0f}, {3, 1.5f}, {1, 11.0f / 6.0f}, {0, 2.0f}};
    Controller();
    PlayerRig rig = MakePlayerRig();
    for (const Case& c : cases) {
        rig.script->SetLives(c.lives);
        rig.script->Energy = 1.0f;
        rig.script->DepleteEnergy();
        EXPECT_NEAR(rig.script->Energy, 1.0f - 0.0005f * c.factor, 1e-7f) << c.lives << " lives";
    }
}

TEST_F(PlayerScriptTest, ACapOfZeroDrainsAtTheBaseRateInsteadOfDividingByZero) {
    Controller();
    // This has to come before the rig is built, since the cap is taken from the tuning value at
    // start; the assertion below confirms that it arrived.
    GlobalVariables::Instance().PlayerStartLives = 0;
    PlayerRig rig = MakePlayerRig();
    ASSERT_EQ(rig.script->lifeLevelCap(), 0);
    rig.script->DepleteEnergy();
    EXPECT_FLOAT_EQ(rig.script->Energy, 1.0f - 0.0005f);
}

TEST_F(PlayerScriptTest, OnlyTheStepBelowZeroCompletesTheLevelAndOnlyInTheEndGame) {
    struct Case {
        GamePhase phase;
        bool completes;
    } cases[] = {{GamePhase::END_GAME, true}, {GamePhase::MAIN_GAME, false}};
    for (const Case& c : cases) {
        GameController& gc = Controller();
        gc.GamePhase = c.phase;
        std::vector<bool> ends;
        // The handler refers to this pass's vector, so the connection must not outlive the pass.
        sf::EventConnection heard = GameController::END_THE_LEVEL.Connect(
            [&ends](int32_t, bool status, int32_t) { ends.push_back(status); });
        PlayerRig rig = MakePlayerRig();
        // With full lives the drain factor is 1, so the calls go 0.5, 0.25, 0 and then below 0.
        // These values are exact in binary, which lets the test hit 0 precisely and separate
        // reaching it from passing it.
        rig.script->EnergyDepleteRate = 0.25f;
        rig.script->Energy = 0.5f;
        rig.script->DepleteEnergy();
        rig.script->DepleteEnergy();
        EXPECT_EQ(rig.script->Energy, 0.0f);
        EXPECT_TRUE(ends.empty()) << "exactly 0 is not below 0";
        EXPECT_EQ(gc.currentGameState, GameState::PLAYING);
        rig.script->DepleteEnergy();
        EXPECT_EQ(rig.script->Energy, 0.0f);
        EXPECT_EQ(ends, c.completes ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(gc.currentGameState, c.completes ? GameState::GAMEOVER : GameState::PLAYING);
        heard.Disconnect();
        // Each pass builds its own rig, so the old one is removed at once rather than left beside
        // the next.
        sf::SceneObject::DestroyImmediate(*rig.root);
    }
}

// Energy becomes clamp(energy + amount + 0.05, 0, 1). The third case gives 0.2 - 1 + 0.05 = -0.75,
// which is raised to 0; the second gives 1.45, which is cut to 1.
TEST_F(PlayerScriptTest, RefillAddsTheBonusAndStaysInRange) {
    struct Case {
        float energy;
        float amount;
        float expected;
    } cases[] = {
        {0.5f, 0.0f, 0.55f},  // the bonus comes on every refill
        {0.9f, 0.5f, 1.0f},   // stops at the maximum
        {0.2f, -1.0f, 0.0f},  // never below 0
        {0.0f, 0.25f, 0.3f},
    };
    Controller();
    PlayerRig rig = MakePlayerRig();
    for (const Case& c : cases) {
        rig.script->Energy = c.energy;
        // Recorded pulses accumulate, so they are cleared for each case. One light pulse is
        // expected even when the amount is zero or negative.
        engine().services().haptics().ClearRecorded();
        rig.script->ReplenishEnergy(c.amount);
        EXPECT_FLOAT_EQ(rig.script->Energy, c.expected) << c.energy << " + " << c.amount;
        EXPECT_EQ(engine().services().haptics().recorded(),
                  std::vector<sf::HapticImpact>{sf::HapticImpact::Light});
    }
}

TEST_F(PlayerScriptTest, ALifeRegainedAtTheCapBecomesPointsAndStillRestoresTheTopPropeller) {
    GameController& gc = Controller();
    GlobalVariables::Instance().ExceedingLifeScore = 40.0f;
    PlayerRig rig = MakePlayerRig();
    // The top propeller is hidden by hand while lives stay at 6, so its return can be seen
    // although the life count does not change.
    rig.propellers[5]->DeathAnimation();
    ASSERT_FALSE(rig.propellers[5]->MyRenderer->enabled());
    // Cleared after the setup so that only the pulse from Recover() is compared.
    engine().services().haptics().ClearRecorded();
    rig.script->Recover();
    EXPECT_EQ(rig.script->Lives(), 6);
    EXPECT_FLOAT_EQ(gc.GAME_SCORE, 40.0f);
    EXPECT_EQ(engine().services().haptics().recorded(),
              std::vector<sf::HapticImpact>{sf::HapticImpact::Heavy});
    EXPECT_TRUE(rig.propellers[5]->MyRenderer->enabled());
    EXPECT_FALSE(rig.propellers[5]->MyParticleSystem->isEmitting());
    EXPECT_EQ(rig.script->EnergyConsumptionColor, LifeColor(6));
    EXPECT_FLOAT_EQ(gc.STAR_COUNT, 3.0f);
}

TEST_F(PlayerScriptTest, ALifeRegainedBelowTheCapBringsItsPropellerBack) {
    GameController& gc = Controller();
    PlayerRig rig = MakePlayerRig();
    // Two hits take lives from 6 to 4 and hide propellers 5 and 4. Recovering to 5 restores index
    // lives - 1 = 4, and propeller 5 stays hidden until the sixth life returns.
    rig.script->AttemptAKill();
    rig.script->AttemptAKill();
    ASSERT_EQ(rig.script->Lives(), 4);
    ASSERT_FALSE(rig.propellers[4]->MyRenderer->enabled());
    rig.script->Recover();
    EXPECT_EQ(rig.script->Lives(), 5);
    EXPECT_TRUE(rig.propellers[4]->MyRenderer->enabled());
    EXPECT_FALSE(rig.propellers[5]->MyRenderer->enabled());
    EXPECT_EQ(rig.script->EnergyConsumptionColor, LifeColor(5));
    EXPECT_FLOAT_EQ(gc.GAME_SCORE, 0.0f);
}

TEST_F(PlayerScriptTest, ALostLifeUpdatesStarsColourPulseAndItsPropeller) {
    GameController& gc = Controller();
    PlayerRig rig = MakePlayerRig();
    engine().services().haptics().ClearRecorded();
    rig.script->AttemptAKill();
    EXPECT_EQ(rig.script->Lives(), 5);
    EXPECT_FLOAT_EQ(gc.STAR_COUNT, 3.0f);
    EXPECT_EQ(rig.script->EnergyConsumptionColor, LifeColor(5));
    EXPECT_EQ(engine().services().haptics().recorded(),
              std::vector<sf::HapticImpact>{sf::HapticImpact::Medium});
    // After the loss 5 lives remain, and the new count is itself the index of the lost propeller;
    // its neighbour at 4 must be untouched.
    EXPECT_FALSE(rig.propellers[5]->MyRenderer->enabled());
    EXPECT_TRUE(rig.propellers[5]->MyParticleSystem->isEmitting());
    EXPECT_TRUE(rig.propellers[4]->MyRenderer->enabled());
    EXPECT_EQ(gc.currentGameState, GameState::PLAYING);
}

TEST_F(PlayerScriptTest, LosingTheLastLifeEndsTheGameWithColourEntryZero) {
    GameController& gc = Controller();
    std::vector<bool> ends;
    const sf::EventConnection heard = GameController::END_THE_LEVEL.Connect(
        [&ends](int32_t, bool status, int32_t) { ends.push_back(status); });
    PlayerRig rig = MakePlayerRig();
    rig.script->SetLives(1);
    rig.script->AttemptAKill();
    EXPECT_EQ(rig.script->Lives(), 0);
    EXPECT_FLOAT_EQ(gc.STAR_COUNT, 0.0f);
    // No lives and one life share the lowest colour, so the lookup does not run below the start of
    // the range.
    EXPECT_EQ(rig.script->EnergyConsumptionColor, LifeColor(1));
    EXPECT_FALSE(rig.propellers[0]->MyRenderer->enabled());
    EXPECT_EQ(gc.currentGameState, GameState::GAMEOVER);
    // The status is false for a lost game, where running out of energy in the end game sends true.
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(rig.tilt->DroneAnimation.valid()) << "no shake at the last life";
}

TEST_F(PlayerScriptTest, AHitAfterGameOverDrivesLivesNegativeWithoutTouchingAPropeller) {
    Controller();
    PlayerRig rig = MakePlayerRig();
    // Taken after the rig is built, so only errors logged by the two hits count.
    const size_t errorsBefore = log().errorCount();
    rig.script->SetLives(0);
    rig.script->AttemptAKill();
    rig.script->AttemptAKill();
    EXPECT_EQ(rig.script->Lives(), -2);
    EXPECT_EQ(rig.script->EnergyConsumptionColor, LifeColor(1));
    // Lives go to -1 and -2, which index no propeller. All of them still show because SetLives(0)
    // changed the number without playing a death.
    for (Propeller* propeller : rig.propellers) {
        EXPECT_TRUE(propeller->MyRenderer->enabled());
    }
    EXPECT_EQ(log().errorCount(), errorsBefore);
}

TEST_F(PlayerScriptTest, TooFewColoursIsASetupErrorNamingTheField) {
    Controller();
    PlayerRig rig = MakePlayerRig();
    // Five lives need a fifth colour, but only two remain. The exception is caught by hand because
    // its text must name the field to be filled in.
    rig.script->EnergyConsumptionColorRange.resize(2);
    rig.script->SetLives(5);
    try {
        rig.script->UpdateHUDEnergyColor();
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("EnergyConsumptionColorRange"), std::string::npos);
    }
}

TEST_F(PlayerScriptTest, MovementDirectionsMapToTiltsWithoutForcing) {
    struct Case {
        MovementDirection direction;
        float z;
    } cases[] = {{MovementDirection::RIGHT, 15.0f},
                 {MovementDirection::LEFT, -15.0f},
                 {MovementDirection::STOP, 0.0f}};
    Controller();
    for (const Case& c : cases) {
        PlayerRig rig = MakePlayerRig();
        // The model starts at 5 degrees so that STOP has a tilt to undo; from 0 its case would
        // pass without any rotation.
        rig.model->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 5.0f));
        rig.script->MovementAnimation(c.direction);
        EXPECT_TRUE(rig.tilt->DroneAnimation.valid());
        TickSeconds(0.25f);
        EXPECT_NEAR(ModelZ(rig), c.z, 1e-3f) << int(c.direction);
        // 7 is outside the named directions and is used to reach the path where no tilt is chosen.
        rig.script->MovementAnimation(static_cast<MovementDirection>(7));
        EXPECT_FALSE(rig.tilt->DroneAnimation.valid()) << "an unknown direction starts nothing";
        sf::SceneObject::DestroyImmediate(*rig.root);
    }
}

TEST_F(PlayerScriptTest, KillBooksPointsAndUnsupportedMembersThrow) {
    GameController& gc = Controller();
    PlayerRig rig = MakePlayerRig();
    rig.script->Kill(12.5f);
    rig.script->UpdateScore(2.5f);
    EXPECT_FLOAT_EQ(gc.GAME_SCORE, 15.0f);
    // The unsupported members are called through the interface, as a caller that knows only
    // IKillable would reach them.
    IKillable& killable = *rig.script;
    EXPECT_THROW(killable.KillingPoints(), sf::NotImplementedError);
    EXPECT_THROW(killable.SetKillingPoints(1.0f), sf::NotImplementedError);
    EXPECT_THROW(killable.DeathAnimationCallback(), sf::NotImplementedError);
}

TEST_F(PlayerScriptTest, CrossingTheLineDisablesSteering) {
    Controller();
    PlayerRig rig = MakePlayerRig();
    // The component is added to the player's object and never handed to the script, which has to
    // find it by itself.
    MovementScript& movement = rig.player->AddComponent<MovementScript>();
    rig.script->ExecuteAfterCrossingTheFinishLine();
    EXPECT_FALSE(movement.enabled());
}

}  // namespace
}  // namespace sawfly::test
