/*
 * Keeps per-type counts of live components in one function-local static map. Count and Uncount
 * both go through Change, which walks the base chain so that each base gets the same delta and
 * revision. The getters only look up, so asking about a type never counted gives 0 and adds no
 * entry.
 */
#include "platform/scene/ComponentCensus.h"

#include <unordered_map>

#include "platform/reflect/TypeInfo.h"

namespace sf {
namespace {

struct Tally {
    int64_t live = 0;
    uint64_t revision = 0;
};

struct Census {
    std::unordered_map<const TypeInfo*, Tally> tallies;
    // One sequence for every type, so a revision never repeats even across types.
    uint64_t changes = 0;
};

Census& TheCensus() {
    static Census census;
    return census;
}

void Change(const TypeInfo& type, int64_t delta) {
    Census& census = TheCensus();
    // Taken once per change: if the fifth change concerns a type with one base, both tallies get
    // revision 5.
    const uint64_t revision = ++census.changes;
    for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
        Tally& tally = census.tallies[t];
        tally.live += delta;
        tally.revision = revision;
    }
}

}  // namespace

int64_t ComponentCensus::liveCount(const TypeInfo& type) {
    const Census& census = TheCensus();
    const auto it = census.tallies.find(&type);
    return it != census.tallies.end() ? it->second.live : 0;
}

uint64_t ComponentCensus::revision(const TypeInfo& type) {
    const Census& census = TheCensus();
    const auto it = census.tallies.find(&type);
    return it != census.tallies.end() ? it->second.revision : 0;
}

void ComponentCensus::Count(const TypeInfo& type) {
    Change(type, 1);
}

void ComponentCensus::Uncount(const TypeInfo& type) {
    Change(type, -1);
}

}  // namespace sf
