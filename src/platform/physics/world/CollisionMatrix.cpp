/*
 * Stores one bit row per layer and sets or clears both rows of a pair together, which keeps the
 * table symmetric.
 */
#include "platform/physics/world/CollisionMatrix.h"

#include <stdexcept>
#include <string>

namespace sf {
namespace {

void CheckLayer(int layer) {
    if (layer < 0 || layer >= CollisionMatrix::kLayerCount) {
        throw std::out_of_range("physics layer " + std::to_string(layer) + " is outside 0..31");
    }
}

}  // namespace

void CollisionMatrix::SetLayersCollide(int a, int b, bool collide) {
    CheckLayer(a);
    // Both checks come before any write, so a throw leaves the table unchanged.
    CheckLayer(b);
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    // Layers 3 and 5 touch bit 5 of row 3 and bit 3 of row 5.
    if (collide) {
        rows_[a] |= bitB;
        rows_[b] |= bitA;
    } else {
        rows_[a] &= ~bitB;
        rows_[b] &= ~bitA;
    }
    ++revision_;
}

bool CollisionMatrix::LayersCollide(int a, int b) const {
    // Only b is checked here, since mask() checks a.
    CheckLayer(b);
    return (mask(a) & (1u << b)) != 0;
}

uint32_t CollisionMatrix::mask(int layer) const {
    CheckLayer(layer);
    return rows_[layer];
}

void CollisionMatrix::SetAll(bool collide) {
    rows_.fill(collide ? kAllLayers : 0u);
    ++revision_;
}

}  // namespace sf
