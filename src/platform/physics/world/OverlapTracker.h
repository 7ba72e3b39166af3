#pragma once
// Internal to the physics module: which collider pairs overlap, and which started or stopped.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sf {

// Collider handle keys (ColliderHandle::key()), the smaller first.
using OverlapPair = std::pair<uint64_t, uint64_t>;

inline OverlapPair MakeOverlapPair(uint64_t a, uint64_t b) {
    return a < b ? OverlapPair{a, b} : OverlapPair{b, a};
}

class OverlapTracker {
public:
    // Makes `pairs` (any order, repeats allowed) the overlapping set; `begun` gets the pairs new to
    // it and `ended` the pairs gone from it, both in ascending order.
    void Update(std::vector<OverlapPair> pairs, std::vector<OverlapPair>& begun,
                std::vector<OverlapPair>& ended);
    // Drops every pair of `collider` without reporting it (the collider left the world).
    void Forget(uint64_t collider);
    size_t size() const { return current_.size(); }

private:
    std::vector<OverlapPair> current_;  // sorted, unique
};

}  // namespace sf
