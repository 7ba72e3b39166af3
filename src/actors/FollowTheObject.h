#pragma once

#include "actors/ISwipeEvents.h"
#include "core/ICrossTheLine.h"
#include "platform/scene/Component.h"

namespace sf {
class Transform;
}

namespace sawfly {

class GameController;
class LevelGenerator;
class PlayerScript;
class SawNoseRotationScript;
class SpecialSawControls;

// On the rig root: while PLAYING it follows a target that the level animates (moving along its own
// forward axis at gap / movementTime units per second while the gap exceeds `distance`, and facing
// the target) and runs the player's energy drain once per physics step, also after the finish line.
// At the finish line it enters END_GAME, switches the drain to the end-game rate, moves the rig to
// its stop and plays the level's ending.
class FollowTheObject : public sf::Component, public ICrossTheLine, public ISwipeEvents {
    SF_COMPONENT(FollowTheObject, sf::Component)

private:
    sf::Ref<GameController> GC;

public:
    // Scene data.
    sf::Ref<LevelGenerator> LevelMaster;
    sf::Ref<PlayerScript> PS;
    sf::Ref<SawNoseRotationScript> SawNose;
    sf::Ref<SpecialSawControls> SawItself;
    sf::Ref<sf::Transform> TargetToFollow;
    sf::Ref<sf::Transform> FinalStopPosition;
    sf::Ref<sf::Transform> CameraFinalStopPosition;
    // Its local rotation angles are the rig's final orientation; its position the close-up stop.
    sf::Ref<sf::Transform> FinalCloseUpStopPosition;
    // Gap to the target (units) below which the rig does not move.
    float distance = 5.0f;
    // Time constant of the follow speed, seconds.
    float movementTime = 3.0f;
    bool LookAtTheTarget = true;
    bool FollowTheTarget = true;
    // Set at the finish line: no more following or facing.
    bool StopFollowingCarrot = false;
    // Lets swipes turn the rig (scene data only).
    bool EndGameMechanics = false;

    static constexpr float kFinishMoveSeconds = 3.0f;
    static constexpr float kSwipeTurnSeconds = 0.5f;

    void OnStart() override;
    void OnPhysicsStep() override;

    void ExecuteAfterCrossingTheFinishLine() override;
    // The endings; INTERACTIVE_DISTAND_CAMERA does nothing.
    void NOT_INTERACTIVE();
    void INTERACTIVE_DISTAND_CAMERA();
    void INTERACTIVE_CLOSE_UP();

    // With EndGameMechanics: the rig's tweens are killed and it turns to local yaw -130 (Left) or
    // -65 (any other direction) in 0.5 s.
    void ExecuteSwipe(SwipeData _swipeData) override;
    // Not supported: throws sf::NotImplementedError.
    void ExecuteClick() override;
};

}  // namespace sawfly
