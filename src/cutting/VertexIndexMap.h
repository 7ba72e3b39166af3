#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace sawfly {

// Maps a position to the index of the first vertex recorded with an equal position, as a linear
// search from the front of a vertex list would find it. Equality is exact per component (so -0
// equals +0 and a NaN component never equals anything). Open addressing in one flat array that
// doubles when half full; lookups and inserts are O(1) on average.
class VertexIndexMap {
public:
    static constexpr int32_t kNone = -1;

    // Empties the map and makes room for about `expectedCount` positions without growing.
    void Reset(size_t expectedCount);

    // Index recorded for a position equal to `position`, else kNone.
    int32_t Find(const glm::vec3& position) const;

    // The index recorded for `position` if there is one; otherwise records `index` for it and returns
    // `index`. A position with a NaN component is never recorded (it equals no other position).
    int32_t FindOrAdd(const glm::vec3& position, int32_t index);

    size_t size() const { return count_; }

    // Exact per-component equality, the one the map uses.
    static bool SamePosition(const glm::vec3& a, const glm::vec3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }

private:
    struct Slot {
        glm::vec3 position;
        int32_t index;
    };

    static uint32_t Hash(const glm::vec3& position);
    void Grow();

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace sawfly
