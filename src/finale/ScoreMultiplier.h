#pragma once

#include "core/IGetSpecialColliderMaterial.h"
#include "finale/Collectables.h"
#include "platform/math/Color.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Ref.h"

namespace sawfly {

class GameController;

// An end-game tube: each entry of the player adds ScoreMultiplierValue to the score multiplier.
// It never changes state, so it can be touched again. Each entry also flashes the ring: its
// material's colour jumps towards a bright version of itself and fades back over flashSeconds of
// game time, ending on exactly the colour it had; an entry during a flash starts it again.
class ScoreMultiplier : public Collectables, public IGetSpecialColliderMaterial {
    SF_COMPONENT(ScoreMultiplier, Collectables)

    // Added per touch; GlobalVariables::ScoreBonusMultiplierPerTube from the start hook on.
    float ScoreMultiplierValue = 0.2f;
    // Taken at start.
    sf::Ref<GameController> GC;
    // Scene data; copied into SpecialPhysicsMaterial at start.
    sf::AssetRef<sf::PhysicsMaterial> specialPhysicsMaterial;

    // Length of the flash of an entry (run-time setting, not stored).
    float flashSeconds = 0.3f;

    void OnStart() override;
    void OnFrame() override;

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

    // Starts the flash (a ring without a mesh renderer or material shows nothing).
    void Flash();
    // How bright the flash is now: 1 at an entry, falling to 0 when it is over.
    float flashLevel() const {
        return flashLeft_ > 0.0f && flashSeconds > 0.0f ? flashLeft_ / flashSeconds : 0.0f;
    }

private:
    void ShowFlash(float level);

    // Seconds of flash left, and the ring's own colour while it flashes.
    float flashLeft_ = 0.0f;
    sf::Color restColour_;
    sf::AssetRef<sf::PhysicsMaterial> SpecialPhysicsMaterial_;
};

}  // namespace sawfly
