#include "cutting/VertexIndexMap.h"

#include <cmath>
#include <cstring>

namespace sawfly {

namespace {

uint32_t Bits(float value) {
    // -0 and +0 compare equal, so they must hash alike.
    const float canonical = value == 0.0f ? 0.0f : value;
    uint32_t bits;
    std::memcpy(&bits, &canonical, sizeof bits);
    return bits;
}

bool HasNaN(const glm::vec3& p) {
    return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
}

size_t CapacityFor(size_t count) {
    size_t capacity = 16;
    while (capacity < count * 2)
        capacity *= 2;
    return capacity;
}

}  // namespace

void VertexIndexMap::Reset(size_t expectedCount) {
    const size_t capacity = CapacityFor(expectedCount);
    slots_.assign(capacity, Slot{glm::vec3(0.0f), kNone});
    mask_ = capacity - 1;
    count_ = 0;
}

uint32_t VertexIndexMap::Hash(const glm::vec3& position) {
    uint64_t h = Bits(position.x);
    h = h * 0x9E3779B97F4A7C15ull ^ Bits(position.y);
    h = h * 0x9E3779B97F4A7C15ull ^ Bits(position.z);
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<uint32_t>(h >> 32);
}

int32_t VertexIndexMap::Find(const glm::vec3& position) const {
    if (slots_.empty())
        return kNone;
    for (size_t i = Hash(position) & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.index == kNone)
            return kNone;
        if (SamePosition(slot.position, position))
            return slot.index;
    }
}

int32_t VertexIndexMap::FindOrAdd(const glm::vec3& position, int32_t index) {
    if (HasNaN(position))
        return index;
    if ((count_ + 1) * 2 > slots_.size())
        Grow();
    for (size_t i = Hash(position) & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        if (slot.index == kNone) {
            slot = Slot{position, index};
            ++count_;
            return index;
        }
        if (SamePosition(slot.position, position))
            return slot.index;
    }
}

void VertexIndexMap::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const size_t capacity = old.empty() ? 16 : old.size() * 2;
    slots_.assign(capacity, Slot{glm::vec3(0.0f), kNone});
    mask_ = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.index == kNone)
            continue;
        for (size_t i = Hash(slot.position) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i].index == kNone) {
                slots_[i] = slot;
                break;
            }
        }
    }
}

}  // namespace sawfly
