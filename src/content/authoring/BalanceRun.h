#pragma once

#include <cstdint>
#include <string>

#include "content/autoplay/LevelReport.h"
#include "content/autoplay/SkillProfile.h"

namespace sawfly {

// One play of the balance command: a level, a skill and the run's index, with the seed that makes
// the run repeatable (`sawfly --headless --autoplay --levels L-L --skill S --seed SEED`), and what
// the bot reported once it has been played.
struct BalanceRun {
    int level = 0;
    const SkillProfile* skill = &SkillProfile::Expert();
    int index = 0;
    uint32_t seed = 0;
    LevelReport result;

    // "level_03_novice_07": the name of the run's files.
    std::string Name() const;
    // 1000000 * level + 100000 * skill + index: readable back from the seed alone.
    static uint32_t SeedFor(int level, int skill, int index);
};

}  // namespace sawfly
