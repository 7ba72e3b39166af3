/*
 * Finds equal positions by hashing their component bits and probing onward from the hashed slot
 * until an equal position or an empty slot turns up. Slots hold only indices, so probes compare
 * through the caller's list, whose recorded entries must keep their values and indices while the
 * map is in use. Add inserts one index and may rebuild the table through Grow; RecordAll grows
 * first, then finds and inserts in one probe. Growth checks keep some slots empty, without which a
 * probe for a new position would never end.
 */
#include "cutting/VertexIndexMap.h"

#include <algorithm>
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

// Powers of two let a mask replace the modulo. The table starts at most two thirds full, below
// Add's growth limit: a count of 10 gets 16 slots, 11 gets 32.
size_t CapacityFor(size_t count) {
    size_t capacity = 16;
    while (capacity * 2 < count * 3)
        capacity *= 2;
    return capacity;
}

}  // namespace

void VertexIndexMap::Reset(size_t expectedCount) {
    const size_t capacity = CapacityFor(expectedCount);
    slots_.assign(capacity, kNone);
    mask_ = capacity - 1;
    count_ = 0;
}

void VertexIndexMap::Release() {
    // Swapping with a temporary frees the storage, which clear() would keep as capacity.
    std::vector<int32_t>().swap(slots_);
    mask_ = 0;
    count_ = 0;
}

uint32_t VertexIndexMap::Hash(const glm::vec3& position) {
    uint64_t h = Bits(position.x);
    h = h * 0x9E3779B97F4A7C15ull ^ Bits(position.y);
    h = h * 0x9E3779B97F4A7C15ull ^ Bits(position.z);
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<uint32_t>(h >> 32);
}

int32_t VertexIndexMap::Find(const std::vector<glm::vec3>& positions, const glm::vec3& position) const {
    if (slots_.empty())
        return kNone;
    for (size_t i = Hash(position) & mask_;; i = (i + 1) & mask_) {
        const int32_t index = slots_[i];
        if (index == kNone || SamePosition(positions[static_cast<size_t>(index)], position))
            return index;
    }
}

void VertexIndexMap::Add(const std::vector<glm::vec3>& positions, int32_t index) {
    // Tested before inserting: 16 slots take 12 entries, and the 13th doubles the table first. A
    // map without slots also grows here.
    if ((count_ + 1) * 4 > slots_.size() * 3)
        Grow(positions);
    Place(index, Hash(positions[static_cast<size_t>(index)]));
    ++count_;
}

void VertexIndexMap::RecordAll(const std::vector<glm::vec3>& positions, std::vector<int32_t>& firsts) {
    const size_t count = positions.size();
    firsts.resize(count);
    // Room for every position up front: the loop below never grows the table, so it keeps the
    // table and the lists in registers instead of reloading them after every insert.
    while ((count_ + count) * 4 > slots_.size() * 3)
        Grow(positions);
    // The table is larger than the cache for big meshes: each insert fetches the slot of the one
    // kAhead further on, whose hash waits in a small ring until its turn.
    constexpr size_t kAhead = 16;
    uint32_t ahead[kAhead];
    // Taken only after growth, because Grow replaces the storage.
    int32_t* const slots = slots_.data();
    const size_t mask = mask_;
    const glm::vec3* const points = positions.data();
    int32_t* const out = firsts.data();
    for (size_t v = 0; v < std::min(count, kAhead); ++v)
        ahead[v] = Hash(points[v]);
    size_t added = 0;
    for (size_t v = 0; v < count; ++v) {
        // Read before the same ring entry is overwritten with the hash for v + kAhead.
        const uint32_t hash = ahead[v % kAhead];
        if (v + kAhead < count) {
            const uint32_t later = Hash(points[v + kAhead]);
            __builtin_prefetch(slots + (later & mask));
            ahead[v % kAhead] = later;
        }
        const glm::vec3 position = points[v];
        if (!Recordable(position)) {
            out[v] = kNone;
            continue;
        }
        auto first = static_cast<int32_t>(v);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const int32_t index = slots[i];
            if (index == kNone) {
                slots[i] = first;
                ++added;
                break;
            }
            if (SamePosition(points[static_cast<size_t>(index)], position)) {
                // The earlier index stays: positions P, Q, P give firsts 0, 1, 0.
                first = index;
                break;
            }
        }
        out[v] = first;
    }
    count_ += added;
}

void VertexIndexMap::Grow(const std::vector<glm::vec3>& positions) {
    std::vector<int32_t> old;
    old.swap(slots_);
    const size_t capacity = old.empty() ? 16 : old.size() * 2;
    slots_.assign(capacity, kNone);
    mask_ = capacity - 1;
    // Recorded positions are distinct, so they can be placed again in any order without comparing;
    // count_ stays the same.
    for (const int32_t index : old) {
        if (index != kNone)
            Place(index, Hash(positions[static_cast<size_t>(index)]));
    }
}

void VertexIndexMap::Place(int32_t index, uint32_t hash) {
    size_t i = hash & mask_;
    while (slots_[i] != kNone)
        i = (i + 1) & mask_;
    slots_[i] = index;
}

}  // namespace sawfly
