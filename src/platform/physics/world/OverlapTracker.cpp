/*
 * Finds which overlaps started and stopped by comparing the new sorted pair list with the one kept
 * from the previous update.
 */
#include "platform/physics/world/OverlapTracker.h"

#include <algorithm>
#include <iterator>

namespace sf {

void OverlapTracker::Update(std::vector<OverlapPair> pairs, std::vector<OverlapPair>& begun,
                            std::vector<OverlapPair>& ended) {
    // set_difference needs both lists sorted, and a repeated pair would be reported as begun
    // again.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    begun.clear();
    ended.clear();
    // Going from {1-2, 2-3} to {2-3, 3-4} begins 3-4 and ends 1-2.
    std::set_difference(pairs.begin(), pairs.end(), current_.begin(), current_.end(),
                        std::back_inserter(begun));
    std::set_difference(current_.begin(), current_.end(), pairs.begin(), pairs.end(),
                        std::back_inserter(ended));
    current_ = std::move(pairs);
}

// Erasing keeps the order of the rest, so the list stays sorted.
void OverlapTracker::Forget(uint64_t collider) {
    current_.erase(std::remove_if(current_.begin(), current_.end(),
                                  [collider](const OverlapPair& p) {
                                      return p.first == collider || p.second == collider;
                                  }),
                   current_.end());
}

}  // namespace sf
