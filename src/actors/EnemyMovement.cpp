/*
 * Builds the enemy's walk as a paused path tween at the start hook, then lets the GameController
 * events play and pause it. Those events act on the tweens of this transform, not on SawNoseTween
 * directly. CrossingTheFInishLine ends the walk for good and hands the enemy to its rigid body,
 * which must already be on the object for the spin and the throw to happen.
 */
#include "actors/EnemyMovement.h"

#include <stdexcept>

#include "core/GameController.h"
#include "levels/LevelGenerator.h"
#include "levels/PathGeneration.h"
#include "platform/engine/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(EnemyMovement, type) {
    type.Field("RandomMovementTime", &EnemyMovement::RandomMovementTime)
        .Field("AnimationTime", &EnemyMovement::AnimationTime)
        .Field("MovementTimeRangeMinMax", &EnemyMovement::MovementTimeRangeMinMax)
        .Operation("PlayAllTweens", &EnemyMovement::PlayAllTweens)
        .Operation("PauseAllTweens", &EnemyMovement::PauseAllTweens)
        .Operation("CrossingTheFInishLine", &EnemyMovement::CrossingTheFInishLine);
}

namespace {

constexpr int kPathResolution = 10;
constexpr float kLookAhead = 0.01f;
constexpr float kSpinSeconds = 0.1f;
// Newton-seconds along z that throw a crossing enemy towards z = 0.
constexpr float kThrowImpulse = 5.0f;

// WayPoints returns a reference, so the empty fallback has to outlive the call.
const std::vector<glm::vec3> kNoPath;

}  // namespace

const std::vector<glm::vec3>& EnemyMovement::WayPoints() const {
    const PathGeneration* path = path_.Get();
    return path != nullptr ? path->WayPoints : kNoPath;
}

void EnemyMovement::OnStart() {
    LevelMaster = engine().scenes().FindActiveComponent<LevelGenerator>();
    if (!LevelMaster) {
        throw std::runtime_error("EnemyMovement on '" + sceneObject().name() + "': no active LevelGenerator");
    }
    // Scene data with fewer entries would be written past its end.
    if (MovementTimeRangeMinMax.size() < 2) {
        MovementTimeRangeMinMax.resize(2, 0.0f);
    }
    // The level's values are used as durations in seconds: a range of 8 to 12 gives a walk of 8 to
    // 12 s, and a larger number means a slower enemy.
    MovementTimeRangeMinMax[0] = LevelMaster->ThisLevelInfo.EnemyMoveSpeedRange[0];
    MovementTimeRangeMinMax[1] = LevelMaster->ThisLevelInfo.EnemyMoveSpeedRange[1];
    if (RandomMovementTime) {
        AnimationTime = engine().random().Range(MovementTimeRangeMinMax[0], MovementTimeRangeMinMax[1]);
    }
    // Must be set before WayPoints is called below, which otherwise returns the empty list and
    // leaves the enemy without a walk.
    path_ = GetComponent<PathGeneration>();

    // The walk is built from a copy, so later changes to the PathGeneration list do not alter it.
    const std::vector<glm::vec3> snapshot = WayPoints();
    if (!snapshot.empty()) {
        SawNoseTween = sf::Tween::Path(transform(), snapshot, AnimationTime,
                                       {.type = sf::PathType::Linear,
                                        .mode = sf::PathMode::Full3D,
                                        .resolution = kPathResolution,
                                        .closed = false,
                                        .lockPosition = sf::AxisLock::Y,
                                        .lockRotation = sf::AxisLock::X | sf::AxisLock::Z,
                                        .lookAhead = kLookAhead});
    }
    sf::Tween::PauseAll(transform());
    onStartTheGame_ = GameController::START_THE_GAME.Connect(this, &EnemyMovement::PlayAllTweens);
    onGameStateChange_ = GameController::GAME_STATE_CHANGE.Connect(this, &EnemyMovement::GameStateCallback);
}

// Only the subscriptions end here; a walk in progress is neither paused nor killed.
void EnemyMovement::OnDisable() {
    onStartTheGame_.Disconnect();
    onGameStateChange_.Disconnect();
}

void EnemyMovement::GameStateCallback(GameState newState) {
    if (newState == GameState::PAUSE || newState == GameState::GAMEOVER) {
        PauseAllTweens();
    } else {
        PlayAllTweens();
    }
}

void EnemyMovement::PlayAllTweens() {
    sf::Tween::PlayAll(transform());
}

void EnemyMovement::PauseAllTweens() {
    sf::Tween::PauseAll(transform());
}

void EnemyMovement::CrossingTheFInishLine() {
    // Killed first, since a running path tween would keep writing the position against the
    // physics. This happens even when there is no rigid body to throw.
    SawNoseTween.Kill();
    sf::RigidBody* body = GetComponent<sf::RigidBody>();
    if (body == nullptr) {
        return;
    }
    sf::Random& random = engine().random();
    // One draw per axis, in degrees: a value of 0.25 gives 90.
    const float x = 360.0f * random.Value();
    const float y = 360.0f * random.Value();
    const float z = 360.0f * random.Value();
    // The spin may outlast the body, so both accessors go through a Ref: reading then yields the
    // identity rotation and writing does nothing.
    const sf::Ref<sf::RigidBody> spun(body);
    sf::RotationAccess access{[spun] { return spun ? spun->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f); },
                              [spun](const glm::quat& q) {
                                  if (sf::RigidBody* live = spun.Get()) {
                                      live->MoveRotation(q);
                                  }
                              }};
    sf::Tween::Rotate(*body, std::move(access), glm::vec3(x, y, z), kSpinSeconds, sf::RotateMode::Shortest);
    // An impulse changes momentum, so the speed gained depends on the mass: 5 units of speed at
    // mass 1, 2.5 at mass 2.
    const float impulse = transform().position().z < 0.0f ? kThrowImpulse : -kThrowImpulse;
    body->AddForce(glm::vec3(0.0f, 0.0f, impulse), sf::ForceMode::Impulse);
}

}  // namespace sawfly
