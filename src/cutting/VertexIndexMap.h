#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace sawfly {

// Maps a position to the index of the first vertex recorded with an equal position, as a linear
// search from the front of a vertex list would find it. The positions themselves stay in the
// caller's vertex list, passed to every call; the map keeps indices alone, four bytes a slot, so
// that the table of a large mesh stays within the cache. Equality is exact per component (so -0
// equals +0, and a NaN component equals nothing). Open addressing in one flat array that doubles
// when three quarters full; lookups and inserts are O(1) on average.
class VertexIndexMap {
public:
    static constexpr int32_t kNone = -1;

    // Empties the map and makes room for about `expectedCount` positions without growing.
    void Reset(size_t expectedCount);

    // Empties the map and gives its memory back; it grows again on the next insert.
    void Release();

    // Positions recorded.
    size_t size() const { return count_; }

    // Bytes the map holds reserved.
    size_t ReservedBytes() const { return slots_.capacity() * sizeof(int32_t); }

    // Index recorded for a position equal to `position`, else kNone.
    int32_t Find(const std::vector<glm::vec3>& positions, const glm::vec3& position) const;

    // Records `index`, which `positions` must already hold, for its position. Call only after Find
    // gave kNone for that position, and only for a Recordable one.
    void Add(const std::vector<glm::vec3>& positions, int32_t index);

    // Records every position of `positions` in turn with its own index, unless an equal position
    // is recorded already: `firsts[v]` receives the first index with a position equal to
    // positions[v] (kNone for a NaN position, which is not recorded).
    void RecordAll(const std::vector<glm::vec3>& positions, std::vector<int32_t>& firsts);

    // False for a position with a NaN component: it is never recorded.
    static bool Recordable(const glm::vec3& p) { return p.x == p.x && p.y == p.y && p.z == p.z; }

    // Exact per-component equality, the one the map uses.
    static bool SamePosition(const glm::vec3& a, const glm::vec3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

private:
    static uint32_t Hash(const glm::vec3& position);
    // Doubles the table, placing every recorded index again by its position in `positions`.
    void Grow(const std::vector<glm::vec3>& positions);
    // Puts `index` in the first free slot from its `hash` on; the table must have one free.
    void Place(int32_t index, uint32_t hash);

    // A recorded index per slot, kNone where empty.
    std::vector<int32_t> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace sawfly
