/*
 * Drives the rig that carries the player: while playing it chases an animated target step by step,
 * and at the finish line it hands the same transform over to tweens. StopFollowingCarrot separates
 * the two modes, because both write the rig's position and rotation. The finish-line method starts
 * the rig's tweens first and then picks an ending by the level's TypeOfEnding; the endings move
 * the camera and take steering away through shared helpers. The start hook has to run before the
 * physics step or the finish line, since both use GC without a check.
 */
#include "actors/FollowTheObject.h"

#include "actors/CameraFollow.h"
#include "actors/MovementScript.h"
#include "actors/PlayerScript.h"
#include "actors/SawNoseRotationScript.h"
#include "actors/SpecialSawControls.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "levels/LevelGenerator.h"
#include "platform/base/Errors.h"
#include "platform/engine/Engine.h"
#include "platform/math/Vector.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace sawfly {

SF_REGISTER(FollowTheObject, type) {
    type.Field("LevelMaster", &FollowTheObject::LevelMaster)
        .Field("PS", &FollowTheObject::PS)
        .Field("SawNose", &FollowTheObject::SawNose)
        .Field("SawItself", &FollowTheObject::SawItself)
        .Field("TargetToFollow", &FollowTheObject::TargetToFollow)
        .Field("FinalStopPosition", &FollowTheObject::FinalStopPosition)
        .Field("CameraFinalStopPosition", &FollowTheObject::CameraFinalStopPosition)
        .Field("FinalCloseUpStopPosition", &FollowTheObject::FinalCloseUpStopPosition)
        .Field("distance", &FollowTheObject::distance)
        .Field("movementTime", &FollowTheObject::movementTime)
        .Field("LookAtTheTarget", &FollowTheObject::LookAtTheTarget)
        .Field("FollowTheTarget", &FollowTheObject::FollowTheTarget)
        .Field("StopFollowingCarrot", &FollowTheObject::StopFollowingCarrot)
        .Field("EndGameMechanics", &FollowTheObject::EndGameMechanics)
        .Operation("ExecuteAfterCrossingTheFinishLine", &FollowTheObject::ExecuteAfterCrossingTheFinishLine)
        .Operation("NOT_INTERACTIVE", &FollowTheObject::NOT_INTERACTIVE)
        .Operation("INTERACTIVE_DISTAND_CAMERA", &FollowTheObject::INTERACTIVE_DISTAND_CAMERA)
        .Operation("INTERACTIVE_CLOSE_UP", &FollowTheObject::INTERACTIVE_CLOSE_UP);
}

namespace {

// The close-up camera placement, local to the camera's parent.
constexpr glm::vec3 kCloseUpCameraPosition{0.0f, 1.8f, -0.8f};
constexpr glm::vec3 kCloseUpCameraAngles{15.0f, 0.0f, 0.0f};
constexpr float kLeftSwipeYaw = -130.0f;
constexpr float kOtherSwipeYaw = -65.0f;

// Steering off for the endings that take control away, and the player back on the rig's axis.
void StopSteering(PlayerScript* player) {
    if (player == nullptr) {
        return;
    }
    if (MovementScript* movement = player->GetComponent<MovementScript>()) {
        movement->CanMove = false;
        movement->SetEnabled(false);
    }
    // This holds only while steering is off; an active MovementScript would ease the player back
    // towards its last touch target on the next physics step.
    player->transform().SetLocalPosition(glm::vec3(0.0f));
}

// The endings call this before they tween the camera, so an enabled CameraFollow does not work
// against the tween.
void DisableCameraFollow(sf::Camera& camera) {
    if (CameraFollow* follow = camera.GetComponent<CameraFollow>()) {
        follow->SetEnabled(false);
    }
}

}  // namespace

void FollowTheObject::OnStart() {
    GC = &GameController::Instance();
}

void FollowTheObject::OnPhysicsStep() {
    if (GC->currentGameState != GameState::PLAYING) {
        return;
    }
    if (!StopFollowingCarrot) {
        if (const sf::Transform* target = TargetToFollow.Get()) {
            if (FollowTheTarget) {
                const float d = glm::length(transform().position() - target->position());
                if (d > distance) {
                    // Speed falls with the gap: at the default movementTime of 3, a gap of 6 gives
                    // 2 units per second, or 0.04 units in a 0.02 s step. movementTime must stay
                    // above zero, as it is the divisor.
                    const float step = d / movementTime * engine().time().fixedDeltaTime();
                    // The heading is the one left by the previous step's LookAt; with
                    // LookAtTheTarget off, the rig keeps going straight along its current forward
                    // axis.
                    transform().Translate(glm::vec3(0.0f, 0.0f, step), sf::Space::Self);
                }
            }
            if (LookAtTheTarget) {
                transform().LookAt(target->position(), sf::kUp);
            }
        }
    }
    // Kept outside the StopFollowingCarrot test so that energy still runs down after the finish
    // line, which is how DepleteEnergy gets to complete the level.
    if (PlayerScript* player = PS.Get()) {
        player->DepleteEnergy();
    }
}

void FollowTheObject::ExecuteAfterCrossingTheFinishLine() {
    // Without this the next physics step would go on chasing the target and overwrite what the
    // tweens below set.
    StopFollowingCarrot = true;
    GC->GamePhase = GamePhase::END_GAME;
    PlayerScript* player = PS.Get();
    if (player != nullptr) {
        // Replaces the rate that PlayerScript took over at its start; the extra drain for lost
        // lives still multiplies the new one.
        player->EnergyDepleteRate = GlobalVariables::Instance().EndgameEnergyDepleteRate;
    }
    if (const sf::Transform* stop = FinalStopPosition.Get()) {
        sf::Tween::Move(transform(), stop->position(), kFinishMoveSeconds);
    }
    if (const sf::Transform* closeUp = FinalCloseUpStopPosition.Get()) {
        // The close-up stop supplies the rotation for every ending, while its position is used by
        // INTERACTIVE_CLOSE_UP alone.
        sf::Tween::Rotate(transform(), closeUp->localEulerAngles(), kFinishMoveSeconds,
                          sf::RotateMode::Shortest);
    }
    if (player != nullptr) {
        player->transform().SetLocalPosition(glm::vec3(0.0f));
    }
    const LevelGenerator* level = LevelMaster.Get();
    if (level == nullptr) {
        // Only the choice of ending needs the level, so the phase, the drain rate and the rig's
        // tweens are already in effect when this throws.
        throw std::runtime_error("FollowTheObject on '" + sceneObject().name() + "': LevelMaster is not set");
    }
    switch (level->ThisLevelInfo.TypeOfEnding) {
        case EndingType::INTERACTIVE_CLOSE_UP:
            INTERACTIVE_CLOSE_UP();
            break;
        case EndingType::NOT_INTERACTIVE:
            NOT_INTERACTIVE();
            break;
        // The rig's move and turn started above are the whole ending here; the camera is left as
        // it is.
        case EndingType::INTERACTIVE_DISTAND_CAMERA:
            break;
    }
}

void FollowTheObject::NOT_INTERACTIVE() {
    if (sf::Camera* camera = sf::Camera::main()) {
        // With no parent, the camera is not carried along by the rig's own tween and can head for
        // a world position by itself.
        camera->transform().SetParent(nullptr, true);
        DisableCameraFollow(*camera);
        if (const sf::Transform* stop = CameraFinalStopPosition.Get()) {
            sf::Tween::Move(camera->transform(), stop->position(), kFinishMoveSeconds);
        }
    }
    StopSteering(PS.Get());
}

void FollowTheObject::INTERACTIVE_DISTAND_CAMERA() {}

void FollowTheObject::INTERACTIVE_CLOSE_UP() {
    // Started after the finish line's move and applied after it every frame, so this stop wins.
    if (const sf::Transform* stop = FinalCloseUpStopPosition.Get()) {
        sf::Tween::Move(transform(), stop->position(), kFinishMoveSeconds);
    }
    if (sf::Camera* camera = sf::Camera::main()) {
        DisableCameraFollow(*camera);
        // The camera keeps its parent in this ending, so its goal is local and it goes on
        // travelling with that parent during the tween.
        sf::Tween::LocalMove(camera->transform(), kCloseUpCameraPosition, kFinishMoveSeconds);
        sf::Tween::LocalRotate(camera->transform(), kCloseUpCameraAngles, kFinishMoveSeconds,
                               sf::RotateMode::Shortest);
    }
    StopSteering(PS.Get());
    // The order is fixed: the nose's tween is killed, the saw is told, then the nose gets its
    // end-game flag. Either object may be absent without skipping the other's steps.
    if (SawNoseRotationScript* nose = SawNose.Get()) {
        nose->SawNoseTween.Kill();
    }
    if (SpecialSawControls* saw = SawItself.Get()) {
        saw->CrossedTheFinishLine();
    }
    if (SawNoseRotationScript* nose = SawNose.Get()) {
        nose->EndGameMechanics = true;
    }
}

void FollowTheObject::ExecuteSwipe(SwipeData _swipeData) {
    if (!EndGameMechanics) {
        return;
    }
    // The finish-line rotation lasts 3 s and would otherwise compete with this half-second turn.
    // The position tween ends as well, so the rig stays where it has got to.
    sf::Tween::KillAll(transform());
    const float yaw = _swipeData.Direction == SwipeDirection::Left ? kLeftSwipeYaw : kOtherSwipeYaw;
    // The yaw is a final angle, not an amount added to the heading, so repeating the same swipe
    // does not turn the rig further.
    sf::Tween::LocalRotate(transform(), glm::vec3(0.0f, yaw, 0.0f), kSwipeTurnSeconds,
                           sf::RotateMode::Shortest);
}

void FollowTheObject::ExecuteClick() {
    throw sf::NotImplementedError();
}

}  // namespace sawfly
