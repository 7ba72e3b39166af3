#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "actors/ISwipeEvents.h"
#include "core/GameState.h"
#include "platform/base/EventConnection.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace sf {
class Transform;
}

namespace sawfly {

// The saw nose, the point the saw faces. During play it loops along a local Catmull-Rom path
// through the waypoints (paused until START_THE_GAME, then paused and resumed with the game state);
// in the close-up ending swipes strike with it instead.
class SawNoseRotationScript : public sf::Component, public ISwipeEvents {
    SF_COMPONENT(SawNoseRotationScript, sf::Component)

    // The looping path tween.
    sf::Tween SawNoseTween;
    // Waypoints of the path (scene data).
    std::vector<sf::Ref<sf::Transform>> EndgameWaypointTrasnforms;

private:
    // The waypoints' local positions, taken at the start hook.
    std::vector<glm::vec3> EndgameWaypoints;

public:
    // Seconds for one run along the path (scene data).
    float EndgameAnimationTime = 0.0f;
    // Swipes strike with the nose; set by the close-up ending.
    bool EndGameMechanics = false;

    static constexpr glm::vec3 kRestPosition{0.0f, 0.0f, 3.0f};

    // Waypoints, the path (paused), then PlayAllTweens on START_THE_GAME and GameStateCallback on
    // GAME_STATE_CHANGE, heard until the disable hook (a re-enabled nose stays deaf).
    void OnStart() override;
    void OnDisable() override;

    // Back to local (0, 0, 3) and a new endless path tween, stored in SawNoseTween.
    void StartNewAnimation();
    void PauseAllTweens();
    void PlayAllTweens();
    // PAUSE and GAMEOVER pause the nose's tweens; any other state plays them.
    void GameStateCallback(GameState newState);

    // With EndGameMechanics: tweens killed, a flick up to local y 1.5 (0.01 s) and a swing to
    // (-1.5, -1.5, 3) for Left or (1.5, -1.5, 3) otherwise (0.25 s).
    void ExecuteSwipe(SwipeData _swipeData) override;
    // Not supported: throws sf::NotImplementedError.
    void ExecuteClick() override;

    const std::vector<glm::vec3>& waypoints() const { return EndgameWaypoints; }

private:
    sf::EventConnection onStartTheGame_;
    sf::EventConnection onGameStateChange_;

public:
};

}  // namespace sawfly
