#include "finale/ScoreMultiplier.h"

#include "actors/PlayerScript.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(ScoreMultiplier, type) {
    type.Field("ScoreMultiplierValue", &ScoreMultiplier::ScoreMultiplierValue)
        .Field("GC", &ScoreMultiplier::GC)
        .Field("specialPhysicsMaterial", &ScoreMultiplier::specialPhysicsMaterial);
}

void ScoreMultiplier::OnStart() {
    GC = GameController::Instance();
    ScoreMultiplierValue = GlobalVariables::Instance().ScoreBonusMultiplierPerTube;
    SpecialPhysicsMaterial_ = specialPhysicsMaterial;
}

bool ScoreMultiplier::ExecuteCollectable(sf::SceneObject& target) {
    if (target.GetComponent<PlayerScript>() == nullptr)
        return false;
    // A touch before the start hook still counts, on the shared controller.
    GameController& controller = GC ? *GC : GameController::Instance();
    controller.UpdateScoreMultiplier(ScoreMultiplierValue);
    return true;
}

void ScoreMultiplier::OnOverlapBegin(sf::Collider& other) {
    ExecuteCollectable(other.sceneObject());
}

}  // namespace sawfly
