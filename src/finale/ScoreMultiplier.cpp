/*
 * Adds a bonus to the game's score multiplier when the player enters the tube, and runs a short
 * colour flash on the ring. ExecuteCollectable triggers both; Flash starts the countdown in
 * flashLeft_, OnFrame runs it down, and ShowFlash turns the level into a material colour. While
 * flashLeft_ is above zero, restColour_ holds the colour to return to.
 */
#include "finale/ScoreMultiplier.h"

#include "actors/PlayerScript.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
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
    Flash();
    return true;
}

namespace {

sf::Material* RingMaterial(sf::Component& ring) {
    sf::MeshRenderer* renderer = ring.GetComponent<sf::MeshRenderer>();
    return renderer != nullptr ? renderer->material() : nullptr;
}

}  // namespace

void ScoreMultiplier::Flash() {
    const sf::Material* material = RingMaterial(*this);
    if (material == nullptr || flashSeconds <= 0.0f)
        return;
    // The material shows its own colour only while no flash runs; saving it during one would make
    // a brightened colour the resting one.
    if (flashLeft_ <= 0.0f)
        restColour_ = material->color();
    flashLeft_ = flashSeconds;
    ShowFlash(1.0f);
}

void ScoreMultiplier::OnFrame() {
    if (flashLeft_ <= 0.0f)
        return;
    flashLeft_ -= engine().time().deltaTime();
    // The last step goes through level 0, which writes restColour_ itself, so no rounding is left
    // in the colour.
    if (flashLeft_ <= 0.0f) {
        flashLeft_ = 0.0f;
        ShowFlash(0.0f);
        return;
    }
    ShowFlash(flashLevel());
}

void ScoreMultiplier::ShowFlash(float level) {
    sf::Material* material = RingMaterial(*this);
    if (material == nullptr)
        return;
    if (level <= 0.0f) {
        material->SetColor(restColour_);
        return;
    }
    // The ring's own hue, lifted well past its lit brightness; squared so the flash falls off fast.
    const float k = level * level;
    // A channel of 0.4 becomes 1.4 at level 1; at level 0.5, k is 0.25 and it becomes 0.65. The
    // added 0.6 lights up even a channel of 0.
    const auto lift = [k](float channel) { return channel + (channel + 0.6f) * k; };
    material->SetColor(
        sf::Color(lift(restColour_.r), lift(restColour_.g), lift(restColour_.b), restColour_.a));
}

// Replaces the base handler, which would destroy the tube once ExecuteCollectable returns true.
void ScoreMultiplier::OnOverlapBegin(sf::Collider& other) {
    ExecuteCollectable(other.sceneObject());
}

}  // namespace sawfly
