/*
 * Runs the whole flying rig, from player and drone to camera, nose, rope and saw, through play and
 * through three endings of a level. SetUp builds and wires the objects, ticks once so that they
 * start, and then sets the state to PLAYING. Movement in play is tested by calling OnPhysicsStep
 * for a single step; endings go through CrossWithEnding and get 3.2 s to finish their moves. On
 * crossing, the steps shared by the endings come first, then those the level's ending type
 * selects. Swipes act on the rig or the nose once its EndGameMechanics is set.
 */
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "actors/CameraFollow.h"
#include "actors/FollowTheObject.h"
#include "actors/MovementScript.h"
#include "actors/RopeControl.h"
#include "actors/SawNoseRotationScript.h"
#include "actors/SpecialSawControls.h"
#include "levels/LevelGenerator.h"
#include "platform/base/Errors.h"
#include "platform/render/LineRenderer.h"

namespace sawfly::test {
namespace {

// Rounds to three decimals so that tweened vectors can be compared with EXPECT_EQ: 39.9998 becomes
// 40.
glm::vec3 Near(const glm::vec3& v) {
    return glm::round(v * 1000.0f) / 1000.0f;
}

class FollowTheObjectTest : public RigTest {
protected:
    void SetUp() override {
        gc = &Controller();
        rig = MakePlayerRig();
        follow = &rig.root->AddComponent<FollowTheObject>();
        movement = &rig.player->AddComponent<MovementScript>();
        level = &Make("Level").AddComponent<LevelGenerator>();
        target = &Make("Carrot").transform();
        target->SetPosition(glm::vec3(0.0f, 0.0f, 8.0f));
        // The three stops lie at different places, so a final position tells which of the moves
        // carried the rig or the camera there.
        finalStop = &Make("FinalStop").transform();
        finalStop->SetPosition(glm::vec3(0.0f, 0.0f, 40.0f));
        cameraStop = &Make("CameraStop").transform();
        cameraStop->SetPosition(glm::vec3(0.0f, 10.0f, 30.0f));
        closeUp = &Make("CloseUp").transform();
        closeUp->SetPosition(glm::vec3(5.0f, 0.0f, 45.0f));
        closeUp->SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));

        cameraHolder = &Make("CameraHolder", rig.root);
        camera = &MainCamera();
        // Attached without keeping the world placement, since the local position is set right
        // afterwards.
        camera->transform().SetParent(&cameraHolder->transform(), false);
        camera->transform().SetLocalPosition(glm::vec3(0.0f, 5.0f, -6.0f));
        cameraFollow = &camera->sceneObject().AddComponent<CameraFollow>();

        sf::SceneObject& noseObject = Make("SawNose", rig.root);
        nose = &noseObject.AddComponent<SawNoseRotationScript>();
        for (glm::vec3 p :
             {glm::vec3(2.0f, 0.0f, 3.0f), glm::vec3(0.0f, 2.0f, 3.0f), glm::vec3(-2.0f, 0.0f, 3.0f)}) {
            sf::Transform& waypoint = Make("Waypoint", rig.root).transform();
            waypoint.SetLocalPosition(p);
            nose->EndgameWaypointTrasnforms.push_back(&waypoint);
        }
        nose->EndgameAnimationTime = 2.0f;
        // The saw hangs on a rope of its own object below the drone; off the rope it sits at its
        // mount's origin.
        mount = &Make("SawMount", rig.player);
        mount->transform().SetLocalPosition(glm::vec3(0.0f, -1.5f, 1.0f));
        sf::SceneObject& sawObject = Make("Saw", mount);
        saw = &sawObject.AddComponent<SpecialSawControls>();
        hanger = &Make("Rope", rig.player);
        hanger->AddComponent<sf::LineRenderer>();
        RopeControl& rope = hanger->AddComponent<RopeControl>();
        rope.whatTheRopeIsConnectedTo = &rig.droneObject->transform();
        rope.whatIsHangingFromTheRope = &sawObject.transform();
        rope.whatToLookAt = &noseObject.transform();
        // The second argument is the object the close-up ending switches off; the rope has an
        // object of its own so that the drone stays.
        saw->SetTargets(&noseObject.transform(), hanger);

        follow->LevelMaster = level;
        follow->PS = rig.script;
        follow->SawNose = nose;
        follow->SawItself = saw;
        follow->TargetToFollow = target;
        follow->FinalStopPosition = finalStop;
        follow->CameraFinalStopPosition = cameraStop;
        follow->FinalCloseUpStopPosition = closeUp;
        // The tick comes first so that the components have started. The state is then written as a
        // plain field, which raises no event, so the nose's path stays paused until a test raises
        // START_THE_GAME.
        Tick();
        gc->currentGameState = GameState::PLAYING;
    }

    void CrossWithEnding(EndingType ending) {
        // Crossing picks its steps by the level's ending type, so the type has to be in place
        // before the call.
        level->ThisLevelInfo.TypeOfEnding = ending;
        follow->ExecuteAfterCrossingTheFinishLine();
    }

    GameController* gc = nullptr;
    PlayerRig rig;
    FollowTheObject* follow = nullptr;
    MovementScript* movement = nullptr;
    LevelGenerator* level = nullptr;
    sf::Transform* target = nullptr;
    sf::Transform* finalStop = nullptr;
    sf::Transform* cameraStop = nullptr;
    sf::Transform* closeUp = nullptr;
    sf::SceneObject* cameraHolder = nullptr;
    sf::Camera* camera = nullptr;
    CameraFollow* cameraFollow = nullptr;
    SawNoseRotationScript* nose = nullptr;
    sf::SceneObject* hanger = nullptr;
    sf::SceneObject* mount = nullptr;
    SpecialSawControls* saw = nullptr;
};

TEST_F(FollowTheObjectTest, ATargetEightAheadPullsTheRigAtEightThirdsUnitsPerSecondAndDrains) {
    rig.root->transform().SetPosition(glm::vec3(0.0f));
    rig.script->Energy = 1.0f;
    follow->OnPhysicsStep();
    // One step lasts 0.02 s, so at 8 / 3 units per second the rig covers about 0.0533 units.
    EXPECT_NEAR(rig.root->transform().position().z, 8.0f / 3.0f * 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(rig.script->Energy, 1.0f - 0.0005f);
}

TEST_F(FollowTheObjectTest, WithinDistanceTheRigOnlyTurnsToFaceTheTarget) {
    rig.root->transform().SetPosition(glm::vec3(0.0f));
    // The target is about 4.24 units away, near enough to stop the pull that 8 units still cause.
    // Its diagonal place makes the turn visible: the dot product is 1 when the rig faces it.
    target->SetPosition(glm::vec3(3.0f, 0.0f, 3.0f));
    follow->OnPhysicsStep();
    EXPECT_EQ(rig.root->transform().position(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::dot(rig.root->transform().forward(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f))), 1.0f,
                1e-5f);
}

TEST_F(FollowTheObjectTest, OutsidePlayTheRigNeitherMovesTurnsNorDrains) {
    for (GameState state : {GameState::PAUSE, GameState::GAMEOVER}) {
        gc->currentGameState = state;
        rig.root->transform().SetPosition(glm::vec3(0.0f));
        rig.root->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Far off and to the side, about 11.3 units away, so in play this target would both pull
        // and turn the rig.
        target->SetPosition(glm::vec3(8.0f, 0.0f, 8.0f));
        rig.script->Energy = 1.0f;
        follow->OnPhysicsStep();
        EXPECT_EQ(rig.root->transform().position(), glm::vec3(0.0f)) << int(state);
        EXPECT_EQ(rig.root->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << int(state);
        EXPECT_EQ(rig.script->Energy, 1.0f) << int(state);
    }
}

TEST_F(FollowTheObjectTest, TheDistantCameraEndingKeepsTrackingAndSteeringAndDrainsAtTheEndGameRate) {
    CrossWithEnding(EndingType::INTERACTIVE_DISTAND_CAMERA);
    EXPECT_TRUE(follow->StopFollowingCarrot);
    EXPECT_EQ(gc->GamePhase, GamePhase::END_GAME);
    // Twice the 0.0005 that a step costs during play.
    EXPECT_FLOAT_EQ(rig.script->EnergyDepleteRate, 0.001f);
    EXPECT_TRUE(movement->enabled());
    EXPECT_TRUE(movement->CanMove);
    EXPECT_TRUE(cameraFollow->enabled());
    EXPECT_EQ(camera->transform().parent(), &cameraHolder->transform());
    rig.script->Energy = 1.0f;
    follow->OnPhysicsStep();
    EXPECT_FLOAT_EQ(rig.script->Energy, 1.0f - 0.001f);
    // Crossing has ended the pull towards the target, and a move to the final stop takes over.
    TickSeconds(3.2f);
    EXPECT_EQ(Near(rig.root->transform().position()), glm::vec3(0.0f, 0.0f, 40.0f));
    EXPECT_NEAR(rig.root->transform().eulerAngles().y, 90.0f, 0.01f);
}

TEST_F(FollowTheObjectTest, TheNotInteractiveEndingFliesTheCameraAwayAndStopsSteering) {
    // The sideways offset shows that crossing puts the player back in the middle at once, without
    // a tick.
    rig.player->transform().SetLocalPosition(glm::vec3(2.0f, 0.0f, 0.0f));
    CrossWithEnding(EndingType::NOT_INTERACTIVE);
    EXPECT_EQ(camera->transform().parent(), nullptr);
    EXPECT_FALSE(cameraFollow->enabled());
    EXPECT_FALSE(movement->enabled());
    EXPECT_FALSE(movement->CanMove);
    EXPECT_EQ(rig.player->transform().localPosition(), glm::vec3(0.0f));
    TickSeconds(3.2f);
    EXPECT_EQ(Near(camera->transform().position()), glm::vec3(0.0f, 10.0f, 30.0f));
    EXPECT_FALSE(saw->CrossTheFinishLine);
    EXPECT_TRUE(hanger->activeSelf()) << "the saw keeps hanging";
    EXPECT_TRUE(nose->SawNoseTween.IsActive()) << "the nose keeps its path";
}

TEST_F(FollowTheObjectTest, TheCloseUpEndingTakesTheSawOffTheRopeAndSwipesStrikeWithTheNose) {
    CrossWithEnding(EndingType::INTERACTIVE_CLOSE_UP);
    EXPECT_FALSE(cameraFollow->enabled());
    // Unlike the not interactive ending, this one leaves the camera under its holder. Its end
    // position is therefore checked in local coordinates, and it travels along with the rig.
    EXPECT_EQ(camera->transform().parent(), &cameraHolder->transform());
    EXPECT_FALSE(movement->enabled());
    EXPECT_FALSE(nose->SawNoseTween.IsActive());
    EXPECT_TRUE(saw->CrossTheFinishLine);
    EXPECT_FALSE(hanger->activeSelf()) << "the rope is off";
    EXPECT_TRUE(rig.droneObject->activeInHierarchy()) << "the drone stays";
    EXPECT_EQ(Near(saw->transform().localPosition()), glm::vec3(0.0f));
    EXPECT_TRUE(nose->EndGameMechanics);
    TickSeconds(3.2f);
    EXPECT_EQ(Near(rig.root->transform().position()), glm::vec3(5.0f, 0.0f, 45.0f)) << "the later move wins";
    EXPECT_EQ(Near(camera->transform().localPosition()), glm::vec3(0.0f, 1.8f, -0.8f));
    EXPECT_NEAR(camera->transform().localEulerAngles().x, 15.0f, 0.01f);
    EXPECT_EQ(Near(saw->transform().position()), Near(mount->transform().position()))
        << "the stopped rope no longer carries the saw";

    struct Case {
        SwipeDirection direction;
        float x;
    } cases[] = {{SwipeDirection::Left, -1.5f}, {SwipeDirection::Right, 1.5f}, {SwipeDirection::Up, 1.5f}};
    // The expected places are absolute: Left ends at x -1.5, Right and Up both at 1.5, so Up
    // straight after Right stays where it is.
    for (const Case& c : cases) {
        nose->ExecuteSwipe(SwipeData{{}, {}, c.direction});
        TickSeconds(0.3f);
        EXPECT_EQ(Near(nose->transform().localPosition()), glm::vec3(c.x, -1.5f, 3.0f)) << int(c.direction);
    }
}

TEST_F(FollowTheObjectTest, ASwipeBeforeTheCloseUpDoesNothingOnTheNose) {
    GameController::START_THE_GAME.Raise();
    TickSeconds(0.5f);
    // No tick passes between this reading and the check, so an exact match can be asked for even
    // though the nose is moving.
    const glm::vec3 before = nose->transform().localPosition();
    nose->ExecuteSwipe(SwipeData{{}, {}, SwipeDirection::Left});
    EXPECT_TRUE(nose->SawNoseTween.IsActive());
    EXPECT_EQ(nose->transform().localPosition(), before);
}

TEST_F(FollowTheObjectTest, RigSwipesTurnItOnlyWithEndGameMechanics) {
    // Following is switched off first, as it could turn the rig towards its target while the
    // frames run.
    follow->StopFollowingCarrot = true;
    rig.root->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    follow->ExecuteSwipe(SwipeData{{}, {}, SwipeDirection::Left});
    TickSeconds(0.6f);
    EXPECT_EQ(rig.root->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    struct Case {
        SwipeDirection direction;
        float yaw;
    } cases[] = {
        {SwipeDirection::Left, -130.0f}, {SwipeDirection::Right, -65.0f}, {SwipeDirection::Down, -65.0f}};
    follow->EndGameMechanics = true;
    for (const Case& c : cases) {
        follow->ExecuteSwipe(SwipeData{{}, {}, c.direction});
        TickSeconds(0.6f);
        // Angles are read back in the range 0 to 360, so a yaw of -130 shows as 230 and -65 as
        // 295.
        EXPECT_NEAR(rig.root->transform().localEulerAngles().y, 360.0f + c.yaw, 0.01f) << int(c.direction);
    }
}

TEST_F(FollowTheObjectTest, ClicksAreNotSupported) {
    EXPECT_THROW(follow->ExecuteClick(), sf::NotImplementedError);
    EXPECT_THROW(nose->ExecuteClick(), sf::NotImplementedError);
}

TEST_F(FollowTheObjectTest, TheNosePathWaitsForTheGameAndFollowsItsState) {
    // The nose already waits at (0, 0, 3), halfway between the first and last waypoints, although
    // the game has not started.
    TickSeconds(0.5f);
    EXPECT_EQ(nose->transform().localPosition(), glm::vec3(0.0f, 0.0f, 3.0f))
        << "paused until the game starts";
    EXPECT_EQ(nose->waypoints().size(), 3u);
    GameController::START_THE_GAME.Raise();
    TickSeconds(0.3f);
    // This place serves twice: the pause must hold it exactly, and resuming must leave it.
    const glm::vec3 moving = nose->transform().localPosition();
    EXPECT_NE(moving, glm::vec3(0.0f, 0.0f, 3.0f));
    GameController::GAME_STATE_CHANGE.Raise(GameState::PAUSE);
    TickSeconds(0.3f);
    EXPECT_EQ(nose->transform().localPosition(), moving);
    GameController::GAME_STATE_CHANGE.Raise(GameState::PLAYING);
    TickSeconds(0.3f);
    EXPECT_NE(nose->transform().localPosition(), moving);
    // The time in motion is now about 3.6 s, well past the EndgameAnimationTime of 2 s, so a path
    // that ran once would be over.
    TickSeconds(3.0f);
    EXPECT_TRUE(nose->SawNoseTween.IsActive()) << "loops without end";
    // Destroyed immediately, the nose has to give its handlers back; the one left on each event
    // belongs to the rest of the setup.
    sf::SceneObject::DestroyImmediate(nose->sceneObject());
    EXPECT_EQ(GameController::START_THE_GAME.handlerCount(), 1u);
    EXPECT_EQ(GameController::GAME_STATE_CHANGE.handlerCount(), 1u);
}

TEST_F(FollowTheObjectTest, TheCamerasFirstFrameJumpsByTheTargetsWholeLocalZ) {
    sf::SceneObject& followed = Make("Followed");
    followed.transform().SetLocalPosition(glm::vec3(1.0f, 2.0f, 7.0f));
    sf::SceneObject& cameraObject = Make("TrackingCamera");
    cameraObject.transform().SetLocalPosition(glm::vec3(3.0f, 4.0f, 2.0f));
    cameraObject.AddComponent<CameraFollow>().TargetToFollow = &followed.transform();
    Tick();
    // The remembered target z starts at 0, so the first frame adds the full 7: 2 + 7 = 9. After
    // that the change counts, 8.5 - 7 = 1.5, giving 10.5, and the target's x and y are not
    // followed.
    EXPECT_EQ(cameraObject.transform().localPosition(), glm::vec3(3.0f, 4.0f, 9.0f));
    followed.transform().SetLocalPosition(glm::vec3(5.0f, 5.0f, 8.5f));
    Tick();
    EXPECT_EQ(cameraObject.transform().localPosition(), glm::vec3(3.0f, 4.0f, 10.5f));
    Tick();
    EXPECT_EQ(cameraObject.transform().localPosition(), glm::vec3(3.0f, 4.0f, 10.5f));
}

TEST_F(FollowTheObjectTest, AFinishLineWithoutALevelIsASetupErrorAfterTheSharedSteps) {
    follow->LevelMaster = nullptr;
    // The phase changes before the missing level matters, so END_GAME is set even though the call
    // throws.
    EXPECT_THROW(follow->ExecuteAfterCrossingTheFinishLine(), std::runtime_error);
    EXPECT_EQ(gc->GamePhase, GamePhase::END_GAME);
}

}  // namespace
}  // namespace sawfly::test
