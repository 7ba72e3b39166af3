#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/autoplay/SkillProfile.h"

namespace sawfly {

// The game's own command-line flags (those the engine host hands over):
//   --autoplay        the bot plays (see AutoplayBot)
//   --levels A-B      the levels it plays, build indexes 1..levelCount (also "N" for one level)
//   --skill NAME      how well it plays (SkillProfile: novice, casual, expert; default expert)
//   --report FILE     writes what it played as JSON (AutoplayReport) when the run ends
class AutoplayOptions {
public:
    bool autoplay = false;
    int32_t firstLevel = 1;
    int32_t lastLevel = 0;
    const SkillProfile* skill = &SkillProfile::Expert();
    std::string reportFile;

    // `levelCount`: levels in the build list. Throws std::invalid_argument naming the flag for an
    // unknown flag, a missing or bad value, a range outside 1..levelCount, an unknown skill or
    // --levels, --skill or --report without --autoplay. lastLevel defaults to levelCount.
    static AutoplayOptions Parse(const std::vector<std::string>& args, int32_t levelCount);
    static const char* Usage();
    // Whether `args` ask for the bot, before they are checked: a bot's run is not the player's
    // progress, so the host gives it a scratch data folder.
    static bool Requested(const std::vector<std::string>& args);
};

}  // namespace sawfly
