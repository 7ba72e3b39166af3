/*
 * Holds the tuning values that scenes can set through the registered fields, and completes them in
 * the creation hook. That hook hands the frame rate to the engine and, unless the width is
 * hardcoded, replaces the stored width with the measured distance between the two borders.
 */
#include "core/GlobalVariables.h"

#include <cmath>

#include "platform/base/DebugLog.h"

namespace sawfly {

SF_REGISTER(GlobalVariables, type) {
    type.Field("LeftBorder", &GlobalVariables::LeftBorder)
        .Field("RightBorder", &GlobalVariables::RightBorder)
        .Field("WidthHardcoded", &GlobalVariables::WidthHardcoded)
        .Field("WorldWidthInUnits", &GlobalVariables::WorldWidthInUnits)
        .Field("TargetFrameRate", &GlobalVariables::TargetFrameRate, sf::FieldRange{-1, 1000})
        .Field("PlayerStartLives", &GlobalVariables::PlayerStartLives, sf::FieldRange{0, 1000})
        .Field("MAXMIMUM_ENERGY", &GlobalVariables::MAXMIMUM_ENERGY)
        .Field("EnergyDepleteRate", &GlobalVariables::EnergyDepleteRate)
        .Field("EndgameEnergyDepleteRate", &GlobalVariables::EndgameEnergyDepleteRate)
        .Field("EnergyReplenishRate", &GlobalVariables::EnergyReplenishRate)
        .Field("ExceedingLifeScore", &GlobalVariables::ExceedingLifeScore)
        .Field("CrystalScore", &GlobalVariables::CrystalScore)
        .Field("EnemyCuttingScore", &GlobalVariables::EnemyCuttingScore)
        .Field("ScoreBonusMultiplierPerTube", &GlobalVariables::ScoreBonusMultiplierPerTube)
        .Field("LevelDescriptions", &GlobalVariables::LevelDescriptions);
}

void GlobalVariables::OnCreate() {
    Singleton::OnCreate();
    // Comes before the width checks, so the frame rate is applied even when one of them returns
    // early.
    engine().time().SetTargetFrameRate(TargetFrameRate);
    if (WidthHardcoded) {
        return;
    }
    if (!LeftBorder || !RightBorder) {
        // A scene without its borders keeps the stored width rather than failing the whole hook.
        sf::DebugLog::LogError("GlobalVariables on '" + sceneObject().name() +
                               "': LeftBorder or RightBorder is not set; WorldWidthInUnits stays " +
                               std::to_string(WorldWidthInUnits));
        return;
    }
    // All three axes count, so a difference in height or depth widens the result: borders at (-2,
    // 0, 0) and (1, 4, 0) give d = (3, 4, 0) and a width of 5.
    const glm::vec3 d = RightBorder->position() - LeftBorder->position();
    WorldWidthInUnits = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Only stores the settings; the width is measured in OnCreate, so a call after that hook leaves
// WorldWidthInUnits unchanged.
void GlobalVariables::SetBorders(sf::Transform* left, sf::Transform* right, bool widthHardcoded) {
    LeftBorder = left;
    RightBorder = right;
    WidthHardcoded = widthHardcoded;
}

}  // namespace sawfly
