#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ViewFrustum.h"

namespace sf::test {
namespace {

// A camera at the origin looking down -z, 90 degrees tall, square, seeing from 1 to 50 units.
ViewFrustum MakeFrustum() {
    const glm::mat4 projection = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 50.0f);
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    return ViewFrustum(projection * view);
}

struct Case {
    const char* name;
    glm::vec3 position;
    glm::vec3 scale;
    bool seen;
};

TEST(ViewFrustumTest, KeepsBoxesThatReachTheViewAndDropsTheRest) {
    const ViewFrustum frustum = MakeFrustum();
    const Bounds unit{glm::vec3(0.0f), glm::vec3(0.5f)};
    const Case cases[] = {
        {"straight ahead", {0, 0, -10}, {1, 1, 1}, true},
        {"behind the camera", {0, 0, 10}, {1, 1, 1}, false},
        {"beyond the far plane", {0, 0, -60}, {1, 1, 1}, false},
        {"nearer than the near plane", {0, 0, -0.2f}, {0.5f, 0.5f, 0.5f}, false},
        {"far to the left", {-30, 0, -10}, {1, 1, 1}, false},
        {"far above", {0, 30, -10}, {1, 1, 1}, false},
        // The centre is outside but the scaled box pokes into the view.
        {"wide box beside the view", {-14, 0, -10}, {10, 1, 1}, true},
        {"straddling the far plane", {0, 0, -50.2f}, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), c.position), c.scale);
        EXPECT_EQ(frustum.Intersects(unit, model), c.seen) << c.name;
    }
}

TEST(ViewFrustumTest, RotatedAndMirroredPlacementsUseTheBoxOfTheWholeShape) {
    const ViewFrustum frustum = MakeFrustum();
    // A long thin rod along x, off to the left, reaches into the view; turned upright about z it no
    // longer does.
    const Bounds rod{glm::vec3(0.0f), glm::vec3(8.0f, 0.1f, 0.1f)};
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), glm::vec3(-15, 0, -10));
    EXPECT_TRUE(frustum.Intersects(rod, placed));
    EXPECT_FALSE(frustum.Intersects(rod, glm::rotate(placed, glm::radians(90.0f), glm::vec3(0, 0, 1))));
    EXPECT_TRUE(frustum.Intersects(rod, glm::scale(placed, glm::vec3(-1, 1, 1))));
    // Bounds off the mesh's origin move with it.
    const Bounds offset{glm::vec3(0, 0, 40), glm::vec3(0.5f)};
    EXPECT_FALSE(frustum.Intersects(offset, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10))));
}

}  // namespace
}  // namespace sf::test
