#pragma once

#include "core/IGetSpecialColliderMaterial.h"
#include "finale/Collectables.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Ref.h"

namespace sawfly {

class GameController;

// An end-game tube: each entry of the player adds ScoreMultiplierValue to the score multiplier.
// It never changes state, so it can be touched again.
class ScoreMultiplier : public Collectables, public IGetSpecialColliderMaterial {
    SF_COMPONENT(ScoreMultiplier, Collectables)

    // Added per touch; GlobalVariables::ScoreBonusMultiplierPerTube from the start hook on.
    float ScoreMultiplierValue = 0.2f;
    // Taken at start.
    sf::Ref<GameController> GC;
    // Scene data; copied into SpecialPhysicsMaterial at start.
    sf::AssetRef<sf::PhysicsMaterial> specialPhysicsMaterial;

    void OnStart() override;

    sf::AssetRef<sf::PhysicsMaterial> SpecialPhysicsMaterial() const override {
        return SpecialPhysicsMaterial_;
    }
    void SetSpecialPhysicsMaterial(sf::AssetRef<sf::PhysicsMaterial> material) override {
        SpecialPhysicsMaterial_ = std::move(material);
    }

    // GC.UpdateScoreMultiplier(ScoreMultiplierValue) when `target` carries the PlayerScript.
    bool ExecuteCollectable(sf::SceneObject& target) override;
    // ExecuteCollectable on the other collider's object, nothing else.
    void OnOverlapBegin(sf::Collider& other) override;

private:
    sf::AssetRef<sf::PhysicsMaterial> SpecialPhysicsMaterial_;
};

}  // namespace sawfly
