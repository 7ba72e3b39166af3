#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sawfly {

// The game's own command-line flags (those the engine host hands over):
//   --autoplay        the bot plays (see AutoplayBot)
//   --levels A-B      the levels it plays, build indexes 1..levelCount (also "N" for one level)
class AutoplayOptions {
public:
    bool autoplay = false;
    int32_t firstLevel = 1;
    int32_t lastLevel = 0;

    // `levelCount`: levels in the build list. Throws std::invalid_argument naming the flag for an
    // unknown flag, a missing or bad value, a range outside 1..levelCount or --levels without
    // --autoplay. lastLevel defaults to levelCount.
    static AutoplayOptions Parse(const std::vector<std::string>& args, int32_t levelCount);
    static const char* Usage();
    // Whether `args` ask for the bot, before they are checked: a bot's run is not the player's
    // progress, so the host gives it a scratch data folder.
    static bool Requested(const std::vector<std::string>& args);
};

}  // namespace sawfly
