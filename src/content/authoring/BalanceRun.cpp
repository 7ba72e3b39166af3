/*
 * Builds the file name and the seed that identify a run.
 */
#include "content/authoring/BalanceRun.h"

#include <cstdio>

namespace sawfly {

std::string BalanceRun::Name() const {
    char name[64];
    std::snprintf(name, sizeof name, "level_%02d_%s_%02d", level, std::string(skill->name).c_str(), index);
    return name;
}

// Level 3, skill 1, index 7 gives 3100007; the index must stay below 100000 to leave the skill's
// digit alone.
uint32_t BalanceRun::SeedFor(int level, int skill, int index) {
    return static_cast<uint32_t>(level) * 1000000u + static_cast<uint32_t>(skill) * 100000u +
           static_cast<uint32_t>(index);
}

}  // namespace sawfly
