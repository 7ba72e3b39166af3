#pragma once
// Shared by the finale tests: stand-ins for the player and an enemy that record what collectables
// do to them, a component that walks its object along x in every physics step, and a helper that
// stores an object built in code as a template.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "core/IContainEnergy.h"
#include "core/IHasEnergy.h"
#include "core/IKillable.h"
#include "core/IRecoverable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/Template.h"
#include "support/EngineFixture.h"

namespace sawfly::test {

// Loses a life on AttemptAKill, gains one on Recover, collects energy.
class StandInPlayer : public sf::Component, public IKillable, public IRecoverable, public IHasEnergy {
    SF_COMPONENT(StandInPlayer, sf::Component)
    int lives = 3;
    int hits = 0;
    int recoveries = 0;
    float energy = 0.0f;
    float KillingPoints() const override { return 0.0f; }
    void SetKillingPoints(float) override {}
    void AttemptAKill() override {
        ++hits;
        --lives;
    }
    void DeathAnimationCallback() override {}
    void Recover() override {
        ++recoveries;
        ++lives;
    }
    void ReplenishEnergy(float amount) override { energy += amount; }
};

// Like an enemy: AttemptAKill takes a life, then ends with the not-implemented error.
class StandInEnemy : public sf::Component, public IKillable {
    SF_COMPONENT(StandInEnemy, sf::Component)
    int lives = 3;
    float KillingPoints() const override { return 0.0f; }
    void SetKillingPoints(float) override {}
    void AttemptAKill() override;
    void DeathAnimationCallback() override {}
};

class Walker : public sf::Component {
    SF_COMPONENT(Walker, sf::Component)
    glm::vec3 step{0.1f, 0.0f, 0.0f};
    void OnPhysicsStep() override { transform().SetPosition(transform().position() + step); }
};

class FinaleTest : public sf::test::EngineTest {
protected:
    // A kinematic box that walks along +x from `position`.
    sf::SceneObject& Mover(const std::string& name, const glm::vec3& position) {
        sf::SceneObject& o = Make(name);
        o.transform().SetPosition(position);
        o.AddComponent<sf::BoxCollider>().size = glm::vec3(0.5f);
        o.AddComponent<sf::RigidBody>().isKinematic = true;
        o.AddComponent<Walker>();
        return o;
    }
    // A trigger box of edge `size` at `position`.
    sf::SceneObject& TriggerBox(const std::string& name, const glm::vec3& position, float size = 1.0f) {
        sf::SceneObject& o = Make(name);
        o.transform().SetPosition(position);
        sf::BoxCollider& box = o.AddComponent<sf::BoxCollider>();
        box.size = glm::vec3(size);
        box.isTrigger = true;
        return o;
    }
};

// `root` and its subtree stored as a template; the object itself is destroyed at once.
sf::TemplateRef StoreAsTemplate(sf::SceneObject& root);

}  // namespace sawfly::test
