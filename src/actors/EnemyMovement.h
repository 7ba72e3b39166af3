#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "core/GameState.h"
#include "platform/base/EventConnection.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace sawfly {

class LevelGenerator;
class PathGeneration;

// Walks an enemy along its path: one linear path tween over the whole path (constant speed, height
// kept, turning about the vertical only, facing 0.01 of the path ahead), paused until START_THE_GAME,
// paused on PAUSE and GAMEOVER and played on any other state of GAME_STATE_CHANGE. The finish line
// kills the walk and throws the enemy. An empty path makes no tween: the enemy stands still.
//
// Subscriptions are made once, at the start hook, and end at the disable hook or with the component.
class EnemyMovement : public sf::Component {
    SF_COMPONENT(EnemyMovement, sf::Component)

private:
    sf::Ref<LevelGenerator> LevelMaster;
    sf::Ref<PathGeneration> path_;

public:
    // Set: AnimationTime is drawn from MovementTimeRangeMinMax at the start hook.
    bool RandomMovementTime = false;
    // Seconds for the whole walk, from the start position to the last point.
    float AnimationTime = 10.0f;
    // Shortest and longest walk in seconds; overwritten at the start hook with the level's range.
    std::vector<float> MovementTimeRangeMinMax{0.0f, 0.0f};
    // The walk; killed at the finish line.
    sf::Tween SawNoseTween;

    // The path: the very WayPoints list of the PathGeneration on this object (empty without one).
    const std::vector<glm::vec3>& WayPoints() const;

    // Takes the level's range and the path, builds the walk paused, subscribes. Throws
    // std::runtime_error when no LevelGenerator is active.
    void OnStart() override;
    void OnDisable() override;

    void GameStateCallback(GameState newState);
    void PlayAllTweens();
    void PauseAllTweens();
    // Kills the walk, spins the rigid body towards random Euler angles in 0.1 s the shortest way, and
    // pushes it towards z = 0: impulse (0, 0, 5) below z 0, (0, 0, -5) at or above.
    void CrossingTheFInishLine();

private:
    sf::EventConnection onStartTheGame_;
    sf::EventConnection onGameStateChange_;
};

}  // namespace sawfly
