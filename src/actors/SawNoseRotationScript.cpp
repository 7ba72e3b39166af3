/*
 * Drives the nose's local position with tweens in two ways. At first an endless path tween, built
 * from the waypoints and created paused, is played and paused by game events. Once
 * EndGameMechanics is set, a swipe kills that tween and starts short strike moves instead.
 * Pausing, playing and killing all address every tween on this transform, not one stored handle,
 * so they cover the strike moves too.
 */
#include "actors/SawNoseRotationScript.h"

#include "core/GameController.h"
#include "platform/base/Errors.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(SawNoseRotationScript, type) {
    type.Field("EndgameWaypointTrasnforms", &SawNoseRotationScript::EndgameWaypointTrasnforms)
        .Field("EndgameAnimationTime", &SawNoseRotationScript::EndgameAnimationTime)
        .Field("EndGameMechanics", &SawNoseRotationScript::EndGameMechanics)
        .Operation("StartNewAnimation", &SawNoseRotationScript::StartNewAnimation)
        .Operation("PauseAllTweens", &SawNoseRotationScript::PauseAllTweens)
        .Operation("PlayAllTweens", &SawNoseRotationScript::PlayAllTweens)
        .Operation("GameStateCallback", &SawNoseRotationScript::GameStateCallback);
}

namespace {

constexpr int kPathResolution = 10;
constexpr float kLookAhead = 0.01f;
constexpr float kStrikeHeight = 1.5f;
constexpr float kFlickSeconds = 0.01f;
constexpr float kSwingSeconds = 0.25f;
constexpr float kSwingSide = 1.5f;
constexpr float kSwingDrop = -1.5f;

}  // namespace

void SawNoseRotationScript::OnStart() {
    // The engine's tween service needs no initialisation.
    for (const sf::Ref<sf::Transform>& waypoint : EndgameWaypointTrasnforms) {
        // Unset waypoint references are skipped, so the path can have fewer points than the scene
        // list. The positions are copied once; moving a waypoint later does not change the path.
        if (const sf::Transform* point = waypoint.Get()) {
            EndgameWaypoints.push_back(point->localPosition());
        }
    }
    // The waypoints must be collected first, since the path is built from them. The new tween is
    // then paused at once, so the nose waits for the game to start.
    StartNewAnimation();
    sf::Tween::PauseAll(transform());
    onStartTheGame_ = GameController::START_THE_GAME.Connect(this, &SawNoseRotationScript::PlayAllTweens);
    onGameStateChange_ =
        GameController::GAME_STATE_CHANGE.Connect(this, &SawNoseRotationScript::GameStateCallback);
}

void SawNoseRotationScript::OnDisable() {
    onStartTheGame_.Disconnect();
    onGameStateChange_.Disconnect();
}

void SawNoseRotationScript::StartNewAnimation() {
    transform().SetLocalPosition(kRestPosition);
    sf::PathOptions options;
    options.type = sf::PathType::CatmullRom;
    options.mode = sf::PathMode::Full3D;
    options.resolution = kPathResolution;
    options.closed = false;
    options.lookAhead = kLookAhead;
    // Linear easing keeps an even pace along the path, and Restart begins each round at its start
    // instead of running back.
    SawNoseTween = sf::Tween::LocalPath(transform(), EndgameWaypoints, EndgameAnimationTime, options)
                       .SetEase(sf::Ease::Linear)
                       .SetLoops(-1, sf::LoopType::Restart);
}

void SawNoseRotationScript::PauseAllTweens() {
    sf::Tween::PauseAll(transform());
}

void SawNoseRotationScript::PlayAllTweens() {
    sf::Tween::PlayAll(transform());
}

void SawNoseRotationScript::GameStateCallback(GameState newState) {
    if (newState == GameState::PAUSE || newState == GameState::GAMEOVER) {
        PauseAllTweens();
    } else {
        PlayAllTweens();
    }
}

void SawNoseRotationScript::ExecuteSwipe(SwipeData _swipeData) {
    if (!EndGameMechanics) {
        return;
    }
    // The endless path would otherwise go on writing the same position as the strike. After this,
    // PlayAllTweens has no path left to resume; only StartNewAnimation makes a new one.
    sf::Tween::KillAll(transform());
    sf::Tween::LocalMoveY(transform(), kStrikeHeight, kFlickSeconds);
    // Any direction other than Left swings to the right, Up and Down included.
    const float side = _swipeData.Direction == SwipeDirection::Left ? -kSwingSide : kSwingSide;
    sf::Tween::LocalMove(transform(), glm::vec3(side, kSwingDrop, kRestPosition.z), kSwingSeconds);
}

void SawNoseRotationScript::ExecuteClick() {
    throw sf::NotImplementedError();
}

}  // namespace sawfly
