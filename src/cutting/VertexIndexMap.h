#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace sawfly {

// Maps a position to the index of the first vertex recorded with an equal position, as a linear
// search from the front of a vertex list would find it. The positions themselves stay in the
// caller's vertex list, passed to every call; the map keeps indices and hashes. Equality is exact
// per component (so -0 equals +0, and a NaN component equals nothing). Open addressing in one flat
// array that doubles when three quarters full; lookups and inserts are O(1) on average.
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
    size_t ReservedBytes() const {
        return slots_.capacity() * sizeof(Slot) + hashes_.capacity() * sizeof(uint32_t);
    }

    // Index recorded for a position equal to `position`, else kNone.
    int32_t Find(const std::vector<glm::vec3>& positions, const glm::vec3& position) const;

    // Records `index` (whose position is `position`, now or once the caller appends it) unless an
    // equal position is recorded already. Call only after Find gave kNone, and only for a Recordable
    // position.
    void Add(const glm::vec3& position, int32_t index);

    // The index recorded for `position` if there is one; otherwise records `index`, which must
    // already hold `position`, and returns it. A NaN position is not recorded; `index` is returned.
    int32_t FindOrAdd(const std::vector<glm::vec3>& positions, const glm::vec3& position, int32_t index);

    // FindOrAdd of every position of `positions` in turn, with its own index: `firsts[v]` receives
    // the first index with a position equal to positions[v] (kNone for a NaN position). Faster
    // than the single calls on large lists: it fetches slots ahead of their use.
    void RecordAll(const std::vector<glm::vec3>& positions, std::vector<int32_t>& firsts);

    // False for a position with a NaN component: it is never recorded.
    static bool Recordable(const glm::vec3& p) { return p.x == p.x && p.y == p.y && p.z == p.z; }

    // Exact per-component equality, the one the map uses.
    static bool SamePosition(const glm::vec3& a, const glm::vec3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

private:
    struct Slot {
        int32_t index;
        uint32_t hash;
    };

    static uint32_t Hash(const glm::vec3& position);
    // FindOrAdd with the hash at hand, in a map with room for one more.
    int32_t FindOrAddHashed(const std::vector<glm::vec3>& positions, const glm::vec3& position, uint32_t hash,
                            int32_t index);
    void Insert(Slot slot);
    void Grow();

    std::vector<Slot> slots_;
    // RecordAll's working list.
    std::vector<uint32_t> hashes_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace sawfly
