#pragma once
// Test helper for enemies: an active level (LevelGenerator with the walk range 8..12 s) and enemies
// built in code with a stored path.

#include <vector>

#include "levels/construction/LayoutFixture.h"
#include "platform/physics/RigidBody.h"

namespace sawfly::test {

class EnemyTest : public LayoutTest {
protected:
    EnemyTest() : level_(BuildLevel({})) {}

    // An enemy at world `start` whose stored path markers stand at `path`, under `parent` when given.
    // The object is activated last, so the path is read back at the creation hook as in a loaded level.
    EnemyMovement& Walker(glm::vec3 start, const std::vector<glm::vec3>& path, float seconds,
                          sf::SceneObject* parent = nullptr) {
        sf::SceneObject& enemy = Make("Enemy", parent);
        enemy.SetActive(false);
        enemy.transform().SetPosition(start);
        sf::SceneObject& markers = Make("Path", &enemy);
        for (const glm::vec3& p : path) {
            Make("PathPoint", &markers).transform().SetPosition(p);
        }
        enemy.AddComponent<EnemyScript>();
        enemy.AddComponent<Health>();
        enemy.AddComponent<PathGeneration>().MyLocalWayPointsContainer = &markers.transform();
        EnemyMovement& movement = enemy.AddComponent<EnemyMovement>();
        movement.AnimationTime = seconds;
        enemy.SetActive(true);
        return movement;
    }

    LevelGenerator& level_;
};

}  // namespace sawfly::test
