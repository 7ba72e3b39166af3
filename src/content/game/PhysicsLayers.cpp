/*
 * Applies the listed layer pairs to the engine's collision matrix once, at creation.
 */
#include "content/game/PhysicsLayers.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace sawfly {

SF_REGISTER(PhysicsLayers, type) {
    type.Field("LayersA", &PhysicsLayers::LayersA, sf::FieldRange{0, 31})
        .Field("LayersB", &PhysicsLayers::LayersB, sf::FieldRange{0, 31});
}

void PhysicsLayers::OnCreate() {
    sf::CollisionMatrix& matrix = engine().physics().collisionMatrix();
    // Pairs are matched by index up to the shorter list: {7, 8} with {9} switches off only 7
    // against 9.
    const size_t pairs = std::min(LayersA.size(), LayersB.size());
    for (size_t i = 0; i < pairs; ++i) {
        const int a = LayersA[i];
        const int b = LayersB[i];
        if (a >= 0 && a < 32 && b >= 0 && b < 32) {
            matrix.SetLayersCollide(a, b, false);
        }
    }
}

}  // namespace sawfly
