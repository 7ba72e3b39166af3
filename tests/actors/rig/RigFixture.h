#pragma once
// Test helpers for the player rig: a controller in play, the player object with its Health and a
// colour per life, a drone with its tilt and six propellers, touches fed straight into the input.

#include <string>
#include <vector>

#include "actors/Drone.h"
#include "actors/DroneTilt.h"
#include "actors/PlayerScript.h"
#include "actors/Propeller.h"
#include "actors/SwipeDetector.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "core/Health.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/GameFixture.h"

namespace sawfly::test {

struct PlayerRig {
    sf::SceneObject* root = nullptr;
    sf::SceneObject* player = nullptr;
    PlayerScript* script = nullptr;
    Health* health = nullptr;
    sf::SceneObject* droneObject = nullptr;
    Drone* drone = nullptr;
    DroneTilt* tilt = nullptr;
    sf::Transform* model = nullptr;
    std::vector<Propeller*> propellers;
};

class RigTest : public GameTest {
protected:
    // The shared controller and tuning values, started (haptics on) and in `state`.
    GameController& Controller(GameState state = GameState::PLAYING) {
        GameController& gc = GameController::Instance();
        // Default tuning values with a fixed width: no borders to measure.
        sf::SceneObject& tuning = Make("GlobalVariables");
        tuning.SetActive(false);
        tuning.AddComponent<GlobalVariables>().SetBorders(nullptr, nullptr, true);
        tuning.SetActive(true);
        Tick();
        gc.currentGameState = state;
        return gc;
    }

    // The colour of life count `lives` in the player's range: red channel = lives.
    static sf::Color32 LifeColor(int lives) { return sf::Color32(static_cast<uint8_t>(lives), 10, 20, 255); }

    // Rig root > player (PlayerScript, Health) and drone (Drone, DroneTilt) > model, six propellers.
    // Started with the default tuning values (6 lives, energy 1).
    PlayerRig MakePlayerRig(int propellerCount = 6) {
        PlayerRig rig;
        rig.root = &Make("Rig");
        rig.player = &Make("Player", rig.root);
        rig.script = &rig.player->AddComponent<PlayerScript>();
        rig.health = &rig.player->AddComponent<Health>();
        for (int lives = 1; lives <= 6; ++lives) {
            rig.script->EnergyConsumptionColorRange.push_back(LifeColor(lives));
        }
        rig.droneObject = &Make("Drone", rig.player);
        rig.drone = &rig.droneObject->AddComponent<Drone>();
        rig.tilt = &rig.droneObject->AddComponent<DroneTilt>();
        rig.model = &Make("Model", rig.droneObject).transform();
        rig.tilt->DroneVisualRepresentation = rig.model;
        rig.drone->PS = rig.script;
        rig.script->DroneScript = rig.drone;
        rig.script->DroneTile = rig.tilt;
        for (int i = 0; i < propellerCount; ++i) {
            sf::SceneObject& blade = Make("Propeller" + std::to_string(i), rig.droneObject);
            Propeller& propeller = blade.AddComponent<Propeller>();
            propeller.MyRenderer = &blade.AddComponent<sf::MeshRenderer>();
            sf::ParticleSystem& effect = blade.AddComponent<sf::ParticleSystem>();
            effect.playOnAwake = false;
            propeller.MyParticleSystem = &effect;
            rig.drone->PropellerObjects.push_back(&blade);
            rig.propellers.push_back(&propeller);
        }
        Tick();
        return rig;
    }

    // Model's local z angle in degrees, -180..180.
    static float ModelZ(const PlayerRig& rig) {
        float z = rig.model->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    // A main camera at the origin (screen 1080 x 1920).
    sf::Camera& MainCamera() {
        sf::SceneObject& object = Make("Main Camera");
        object.SetTag("MainCamera");
        return object.AddComponent<sf::Camera>();
    }

    sf::TouchFeed& feed() { return engine().input().feed(); }
};

}  // namespace sawfly::test
