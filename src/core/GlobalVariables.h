#pragma once

#include <cstdint>
#include <vector>

#include "core/LevelInfo.h"
#include "core/Singleton.h"
#include "platform/scene/Transform.h"

namespace sawfly {

// The game's global tuning values and level descriptions. Readers copy what they need in their own
// start hooks or at the moment of use; later changes do not reach them.
class GlobalVariables : public Singleton<GlobalVariables> {
    SF_COMPONENT(GlobalVariables, Singleton<GlobalVariables>)

private:
    // Edges of the playable width; read only when WidthHardcoded is false.
    sf::Ref<sf::Transform> LeftBorder;
    sf::Ref<sf::Transform> RightBorder;
    // True: WorldWidthInUnits keeps its stored value.
    bool WidthHardcoded = false;

public:
    // Playable width in world units (lateral spread of enemy waypoints).
    float WorldWidthInUnits = 0.0f;
    // Frames per second handed to the platform.
    int32_t TargetFrameRate = 60;
    // The player's life cap and starting lives; each enemy's starting lives.
    int32_t PlayerStartLives = 6;
    // The player's starting and maximum energy.
    float MAXMIMUM_ENERGY = 1.0f;
    // Energy drained per physics step before the finish line.
    float EnergyDepleteRate = 0.0005f;
    // Energy drained per physics step after the finish line.
    float EndgameEnergyDepleteRate = 0.001f;
    // Energy added on top of every refill.
    float EnergyReplenishRate = 0.05f;
    // Points for a regained life that would exceed the cap.
    float ExceedingLifeScore = 0.0f;
    // Crystal bonus points carried by each enemy.
    float CrystalScore = 0.0f;
    // Points for cutting an enemy.
    float EnemyCuttingScore = 0.0f;
    // Multiplier added by each score-multiplier collectable.
    float ScoreBonusMultiplierPerTube = 0.2f;
    // One description per level, in scene-id order.
    std::vector<LevelInfo> LevelDescriptions;

    // Registration, then the target frame rate and (unless hardcoded) the width: the straight-line
    // distance between the borders' world positions.
    void OnCreate() override;

    // Scene wiring, for scene builders and tests.
    void SetBorders(sf::Transform* left, sf::Transform* right, bool widthHardcoded);
};

}  // namespace sawfly
