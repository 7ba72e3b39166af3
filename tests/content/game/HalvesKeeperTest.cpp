/*
 * Checks the clean-up of the halves that are left after a cut, and the spin they get when knocked
 * away. Each test places halves near an anchor at the origin, lets time pass and sees which
 * objects still exist. An object counts as a half only if it is on the halves layer and has a
 * body.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "content/game/HalvesKeeper.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

class HalvesKeeperTest : public sf::test::EngineTest {
protected:
    HalvesKeeperTest() {
        anchor = &Make("Rig");
        keeper = &Make("Floor").AddComponent<HalvesKeeper>();
        keeper->Anchor = anchor;
    }

    // A half as the slicer leaves it: a root object on the halves layer with a box and a body.
    sf::SceneObject& Half(const std::string& name, glm::vec3 position, bool gravity, int layer = 7) {
        sf::SceneObject& half = Make(name);
        half.SetLayer(layer);
        half.transform().SetPosition(position);
        half.AddComponent<sf::BoxCollider>().size = glm::vec3(0.4f);
        half.AddComponent<sf::RigidBody>().useGravity = gravity;
        return half;
    }

    sf::SceneObject* anchor = nullptr;
    HalvesKeeper* keeper = nullptr;
};

TEST_F(HalvesKeeperTest, AHalfLyingStillGoesAfterStillSeconds) {
    // The Ref turns false once the object is destroyed, so it can be tested afterwards where a
    // plain reference could not. Without gravity the half hangs still from the start.
    const sf::Ref<sf::SceneObject> half = Half("Jelly_positive", glm::vec3(0.0f, 1.0f, 0.0f), false);
    TickSeconds(2.8f);
    EXPECT_TRUE(half);
    // Brings the total to 3.2 s, so the half must go between 2.8 and 3.2 s.
    TickSeconds(0.4f);
    EXPECT_FALSE(half);
}

TEST_F(HalvesKeeperTest, AHalfThatLeavesThePlayAreaGoes) {
    struct Case {
        const char* name;
        glm::vec3 position;
        bool gravity;
        // Both times are well under the 2.8 s that a still half survives, so it is the position
        // that removes these.
        float seconds;
    } cases[] = {{"fallen off", glm::vec3(6.0f, 0.0f, 0.0f), true, 1.2f},
                 {"left behind", glm::vec3(0.0f, 1.0f, -45.0f), false, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sf::Ref<sf::SceneObject> half = Half(c.name, c.position, c.gravity);
        TickSeconds(c.seconds);
        EXPECT_FALSE(half);
    }
}

TEST_F(HalvesKeeperTest, OnlyHalvesAreTouched) {
    // Differs from a real half only in its layer.
    const sf::Ref<sf::SceneObject> other = Half("Crate", glm::vec3(0.0f, 1.0f, 0.0f), false, 0);
    // Has the right layer and lies far below the floor, but carries no body.
    sf::SceneObject& bodiless = Make("Marker_positive");
    bodiless.SetLayer(7);
    bodiless.transform().SetPosition(glm::vec3(0.0f, -20.0f, 0.0f));
    const sf::Ref<sf::SceneObject> marker(bodiless);
    // Longer than a still half lasts, so anything wrongly taken for one would be gone by now.
    TickSeconds(4.0f);
    EXPECT_TRUE(other);
    EXPECT_TRUE(marker);
}

TEST_F(HalvesKeeperTest, AKnockedHalfTumblesAcrossItsFlight) {
    sf::SceneObject& pushed = Half("Jelly_negative", glm::vec3(0.0f, 1.0f, 0.0f), true);
    sf::SceneObject& resting = Half("Jelly_positive", glm::vec3(2.0f, 1.0f, 0.0f), false);
    // Only the sideways part sets the axis: up (0, 1, 0) crossed with travel (1, 0, 0) gives (0,
    // 0, -1).
    pushed.GetComponent<sf::RigidBody>()->SetVelocity(glm::vec3(1.0f, 3.0f, 0.0f));
    Tick(2);
    const glm::vec3 spin = pushed.GetComponent<sf::RigidBody>()->angularVelocity();
    EXPECT_NEAR(glm::length(spin), keeper->TumbleSpeed, 0.05f);
    // Both vectors have length 1, so a dot product of 1 means the same direction. A roll the wrong
    // way would give -1.
    EXPECT_NEAR(glm::dot(glm::normalize(spin), glm::vec3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-3f)
        << "rolls towards +x";
    // A half that was not knocked gets no spin at all, hence the exact comparison.
    EXPECT_EQ(resting.GetComponent<sf::RigidBody>()->angularVelocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace sawfly
