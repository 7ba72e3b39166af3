/*
 * Takes the enemy's lives and point values from GlobalVariables at the start hook, then reacts to
 * three separate calls: a hit, a crystal collection and the finish line. Hits go through the
 * Health on the same object, the crystal is detached and flown by a tween, and the finish line
 * prepares a rigid body for EnemyMovement.
 */
#include "actors/EnemyScript.h"

#include <stdexcept>

#include "actors/EnemyMovement.h"
#include "core/GlobalVariables.h"
#include "platform/base/DebugLog.h"
#include "platform/base/Errors.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace sawfly {

SF_REGISTER(EnemyScript, type) {
    type.Field("killingPoints", &EnemyScript::killingPoints)
        .Field("CrystalContainer", &EnemyScript::CrystalContainer)
        .Field("crystalScore", &EnemyScript::crystalScore)
        .Operation("AttemptAKill", &EnemyScript::AttemptAKill)
        .Operation("PlayCrystalCollectAnimation", &EnemyScript::PlayCrystalCollectAnimation)
        .Operation("ExecuteAfterCrossingTheFinishLine", &EnemyScript::ExecuteAfterCrossingTheFinishLine);
}

namespace {

constexpr float kCrystalFlightSeconds = 1.0f;

}  // namespace

void EnemyScript::OnStart() {
    const GlobalVariables& globals = GlobalVariables::Instance();
    lives_ = globals.PlayerStartLives;
    killingPoints = globals.EnemyCuttingScore;
    energyAmount_ = 0.0f;
    crystalScore = globals.CrystalScore;
}

void EnemyScript::AttemptAKill() {
    // Looked up at the first hit and kept for later ones.
    if (!HealthController) {
        HealthController = GetComponent<Health>();
    }
    if (!HealthController) {
        throw std::runtime_error("enemy '" + sceneObject().name() + "' has no Health component");
    }
    HealthController->LoseLife();
    DeathAnimation();
}

int32_t EnemyScript::LoseLife() {
    throw sf::NotImplementedError();
}

void EnemyScript::DeathAnimation() {
    if (sf::Animation* animation = deathAnimationToPlay_.Get()) {
        animation->Play();
    }
}

void EnemyScript::PlayCrystalCollectAnimation() {
    sf::SceneObject* crystal = CrystalContainer.Get();
    if (crystal == nullptr) {
        return;
    }
    sf::Camera* camera = sf::Camera::main();
    // The child count is checked before GetChild(0) is used below.
    if (camera == nullptr || camera->transform().childCount() == 0) {
        sf::DebugLog::LogError("enemy '" + sceneObject().name() +
                               "': the crystal needs a main camera with an anchor child to fly to");
        return;
    }
    // Reparenting comes first so that the tween runs in the camera's space: the crystal keeps up
    // with a moving camera. Keeping the world placement avoids a jump at the start.
    crystal->transform().SetParent(&camera->transform(), true);
    // Read once; an anchor that moves within the camera during the flight is not followed.
    const glm::vec3 anchor = camera->transform().GetChild(0).localPosition();
    // The crystal may be destroyed before the flight ends, so the completion step checks a Ref.
    const sf::Ref<sf::SceneObject> flying(crystal);
    sf::Tween::LocalMove(crystal->transform(), anchor, kCrystalFlightSeconds)
        .SetSnapping(false)
        .OnComplete([flying] {
            if (sf::SceneObject* live = flying.Get()) {
                sf::SceneObject::Destroy(*live);
            }
        });
}

void EnemyScript::ExecuteAfterCrossingTheFinishLine() {
    // The rigid body doubles as the mark of having crossed: a second call finds it and returns,
    // and so does the first call on an enemy that already carries one.
    if (GetComponent<sf::RigidBody>() != nullptr) {
        return;
    }
    // Added before the call below, because CrossingTheFInishLine kills the walk and returns
    // without a throw when it finds no body.
    sceneObject().AddComponent<sf::RigidBody>().useGravity = true;
    if (EnemyMovement* movement = GetComponent<EnemyMovement>()) {
        movement->CrossingTheFInishLine();
    }
}

}  // namespace sawfly
