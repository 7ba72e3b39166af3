#include "cutting/VertexIndexMap.h"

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

size_t CapacityFor(size_t count) {
    size_t capacity = 16;
    while (capacity * 2 < count * 3)
        capacity *= 2;
    return capacity;
}

}  // namespace

void VertexIndexMap::Reset(size_t expectedCount) {
    const size_t capacity = CapacityFor(expectedCount);
    slots_.assign(capacity, Slot{kNone, 0});
    mask_ = capacity - 1;
    count_ = 0;
}

void VertexIndexMap::Release() {
    std::vector<Slot>().swap(slots_);
    std::vector<uint32_t>().swap(hashes_);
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
    const uint32_t hash = Hash(position);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (slot.index == kNone)
            return kNone;
        if (slot.hash == hash && SamePosition(positions[static_cast<size_t>(slot.index)], position)) {
            return slot.index;
        }
    }
}

void VertexIndexMap::Add(const glm::vec3& position, int32_t index) {
    Insert(Slot{index, Hash(position)});
}

int32_t VertexIndexMap::FindOrAdd(const std::vector<glm::vec3>& positions, const glm::vec3& position,
                                  int32_t index) {
    if (!Recordable(position))
        return index;
    if ((count_ + 1) * 4 > slots_.size() * 3)
        Grow();
    return FindOrAddHashed(positions, position, Hash(position), index);
}

void VertexIndexMap::RecordAll(const std::vector<glm::vec3>& positions, std::vector<int32_t>& firsts) {
    const size_t count = positions.size();
    firsts.resize(count);
    // Hashes first, then every insert with the slot of one a little further on already on its way
    // into the cache: the table is larger than the cache for big meshes.
    hashes_.resize(count);
    for (size_t v = 0; v < count; ++v)
        hashes_[v] = Hash(positions[v]);
    // Room for every position up front: the loop below never grows the table, so it keeps the
    // table and the lists in registers instead of reloading them after every insert.
    while ((count_ + count) * 4 > slots_.size() * 3)
        Grow();
    constexpr size_t kAhead = 16;
    Slot* const slots = slots_.data();
    const size_t mask = mask_;
    const glm::vec3* const points = positions.data();
    const uint32_t* const hashes = hashes_.data();
    int32_t* const out = firsts.data();
    size_t added = 0;
    for (size_t v = 0; v < count; ++v) {
        if (v + kAhead < count)
            __builtin_prefetch(slots + (hashes[v + kAhead] & mask));
        const glm::vec3 position = points[v];
        if (!Recordable(position)) {
            out[v] = kNone;
            continue;
        }
        const uint32_t hash = hashes[v];
        auto first = static_cast<int32_t>(v);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.index == kNone) {
                slot = Slot{first, hash};
                ++added;
                break;
            }
            if (slot.hash == hash && SamePosition(points[static_cast<size_t>(slot.index)], position)) {
                first = slot.index;
                break;
            }
        }
        out[v] = first;
    }
    count_ += added;
}

int32_t VertexIndexMap::FindOrAddHashed(const std::vector<glm::vec3>& positions, const glm::vec3& position,
                                        uint32_t hash, int32_t index) {
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        if (slot.index == kNone) {
            slot = Slot{index, hash};
            ++count_;
            return index;
        }
        if (slot.hash == hash && SamePosition(positions[static_cast<size_t>(slot.index)], position)) {
            return slot.index;
        }
    }
}

void VertexIndexMap::Insert(Slot slot) {
    if ((count_ + 1) * 4 > slots_.size() * 3)
        Grow();
    size_t i = slot.hash & mask_;
    while (slots_[i].index != kNone)
        i = (i + 1) & mask_;
    slots_[i] = slot;
    ++count_;
}

void VertexIndexMap::Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const size_t capacity = old.empty() ? 16 : old.size() * 2;
    slots_.assign(capacity, Slot{kNone, 0});
    mask_ = capacity - 1;
    for (const Slot& slot : old) {
        if (slot.index == kNone)
            continue;
        size_t i = slot.hash & mask_;
        while (slots_[i].index != kNone)
            i = (i + 1) & mask_;
        slots_[i] = slot;
    }
}

}  // namespace sawfly
