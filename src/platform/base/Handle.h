#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace sf {

// Names a record in a SlotMap: the slot index and the generation the slot had when the record was
// added. Once the record is removed the handle no longer resolves, even after the slot is reused.
// Generation 0 is never issued, so a default handle is the null one. `Tag` keeps handles of
// different tables apart (an ObjectId cannot be passed where a physics handle is expected).
template <class Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool valid() const { return generation != 0; }
    explicit operator bool() const { return valid(); }
    // Generation in the high half, index in the low half; FromKey(h.key()) == h.
    uint64_t key() const { return (static_cast<uint64_t>(generation) << 32) | index; }
    static Handle FromKey(uint64_t key) {
        return Handle{static_cast<uint32_t>(key & 0xFFFFFFFFu), static_cast<uint32_t>(key >> 32)};
    }
    friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace sf

template <class Tag>
struct std::hash<sf::Handle<Tag>> {
    size_t operator()(const sf::Handle<Tag>& h) const noexcept { return std::hash<uint64_t>()(h.key()); }
};
