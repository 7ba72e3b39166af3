#include <gtest/gtest.h>

#include "actors/enemies/EnemyFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"

namespace sawfly::test {

// Counts the overlaps its object begins.
class OverlapCounter : public sf::Component {
    SF_COMPONENT(OverlapCounter, sf::Component)
    int begins = 0;
    void OnOverlapBegin(sf::Collider& /*other*/) override { ++begins; }
};
SF_REGISTER(OverlapCounter, type) {}

namespace {

using MirroredEnemyTest = EnemyTest;

struct ProbeCase {
    const char* name;
    glm::vec3 offset;  // from the enemy, world units
    bool overlaps;
};

// Spawn points hold enemies at scale (2, 2, -2): the enemy's trigger must cover the same volume on
// both sides of its centre as an unmirrored one of twice the size.
TEST_F(MirroredEnemyTest, ATriggerUnderAMirroredSpawnPointCoversItsScaledVolume) {
    const ProbeCase cases[] = {
        {"in front", {0.0f, 0.0f, 0.4f}, true},
        {"behind", {0.0f, 0.0f, -0.4f}, true},
        {"beside", {0.4f, 0.0f, 0.0f}, true},
        {"beyond the front", {0.0f, 0.0f, 0.9f}, false},
        {"beyond the back", {0.0f, 0.0f, -0.9f}, false},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        sf::SceneObject& spawnPoint = Make("SpawnPoint");
        spawnPoint.transform().SetLocalScale({2.0f, 2.0f, -2.0f});
        spawnPoint.transform().SetPosition({3.0f, 0.0f, 5.0f});
        EnemyMovement& walker = Walker({3.0f, 1.0f, 5.0f}, {}, 1.0f, &spawnPoint);
        sf::CapsuleCollider& body = walker.sceneObject().AddComponent<sf::CapsuleCollider>();
        body.isTrigger = true;
        body.radius = 0.25f;
        body.height = 1.0f;
        OverlapCounter& counter = walker.sceneObject().AddComponent<OverlapCounter>();

        sf::SceneObject& probe = Make("Probe");
        probe.transform().SetPosition(walker.transform().position() + c.offset);
        probe.AddComponent<sf::BoxCollider>().size = glm::vec3(0.1f);
        TickSeconds(0.1f);
        EXPECT_EQ(counter.begins > 0, c.overlaps);
        sf::SceneObject::DestroyImmediate(spawnPoint);
        sf::SceneObject::DestroyImmediate(probe);
    }
}

}  // namespace
}  // namespace sawfly::test
