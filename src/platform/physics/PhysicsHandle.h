#pragma once

#include <cstdint>

namespace sf {

// A body or collider in the physics world: a slot index and the slot's generation when it was handed
// out. A handle whose slot was freed (or reused) no longer resolves. generation 0 is never issued.
struct PhysicsHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool valid() const { return generation != 0; }
    uint64_t key() const { return (static_cast<uint64_t>(generation) << 32) | index; }
    friend bool operator==(const PhysicsHandle& a, const PhysicsHandle& b) {
        return a.index == b.index && a.generation == b.generation;
    }
};

}  // namespace sf
