#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/serialize/Template.h"

namespace sawfly {

class GameController;

// The end-game tubes: builds a stack of coloured score-multiplier tubes when the level starts,
// slides them into place when the rig crosses the finish line, then switches the trampoline on and
// rains decorative jellies until the game state becomes GAMEOVER.
class TubeContainerScript : public sf::Component {
    SF_COMPONENT(TubeContainerScript, sf::Component)

    // Taken at start.
    sf::Ref<GameController> GC;
    // Scene data.
    // Tubes to build; nothing at 0 or below.
    int32_t TubeCount = 0;
    // One tube, expected to carry a ScoreMultiplier with a trigger volume.
    sf::TemplateRef TubeTemplate;
    // Parent of the tubes, waiting wherever the scene put it until InitiateTheTube.
    sf::Ref<sf::Transform> ParetnContainer;
    // The platform under the tubes; read by nothing.
    sf::Ref<sf::SceneObject> TubeHolderPlatform;
    // Inactive until the tubes are in place.
    sf::Ref<sf::SceneObject> Trampoline;
    sf::TemplateRef FallingJellyTemplate;
    // Its children mark the points where jellies appear.
    sf::Ref<sf::Transform> FallingJelliesContainer;
    // Seconds between two jellies.
    float SpawnTime = 1.0f;
    // The jelly spawn points: the container's children in order, appended at start.
    std::vector<sf::Ref<sf::Transform>> FallingJelliesTransformList;

    // Local height of the first tube and the gap between two (units).
    static constexpr float kFirstTubeHeight = 0.25f;
    static constexpr float kTubeSpacing = 2.0f;
    // Seconds of the container's slide to local y 0.
    static constexpr float kSlideSeconds = 1.5f;
    // A jelly spins for kSpinSeconds and falls to world y kFallTargetY in up to kLongestFall seconds.
    static constexpr float kSpinSeconds = 0.25f;
    static constexpr float kFallTargetY = -10.0f;
    static constexpr float kLongestFall = 25.0f;

    // GC, CreateTubes(), then the spawn points.
    void OnStart() override;

    // TubeCount clones of TubeTemplate under ParetnContainer at local (0, 2i + 0.25, 0), each with a
    // random colour (hue 0..1, saturation 1, value 0.5..1) on its mesh renderer's material.
    void CreateTubes();
    // Destroys at once the children of ParetnContainer from the last down to the second.
    void RemoveAllTubes();
    // Slides ParetnContainer to local y 0 in kSlideSeconds; on arrival activates Trampoline and
    // starts DropTheJellies. Each call starts its own slide and, later, its own rain.
    void InitiateTheTube();
    // The jelly rain: one jelly every SpawnTime seconds at a spawn point (never the last one of two
    // or more), until GAMEOVER. With no spawn point at all it logs an error and ends.
    sf::Routine DropTheJellies();

private:
    // The point for the next jelly; draws k from the shared generator. Null when there is none.
    sf::Transform* NextSpawnPoint();
    void DropOneJelly(const sf::Transform& spawnPoint);
};

}  // namespace sawfly
