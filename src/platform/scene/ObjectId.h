#pragma once

#include <cstdint>
#include <functional>

namespace sf {

// Identity of a live engine object: a slot index and the generation the slot had when the object
// was registered. A destroyed object's slot gets a new generation, so stale ids never resolve.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace sf

template <>
struct std::hash<sf::ObjectId> {
    size_t operator()(const sf::ObjectId& id) const noexcept {
        return std::hash<uint64_t>()((uint64_t(id.generation) << 32) | id.index);
    }
};
