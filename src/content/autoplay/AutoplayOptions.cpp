/*
 * Turns the argument list into AutoplayOptions in one pass. Each flag that takes a value pulls it
 * through the `value` lambda, which also moves the loop on. The check that ties the other flags to
 * --autoplay comes after the loop, so flags may stand in any order.
 */
#include "content/autoplay/AutoplayOptions.h"

#include <algorithm>
#include <stdexcept>

namespace sawfly {

namespace {

// Accepts the text only if stol used all of it: "7x" stops after one character and is refused, as
// is text without a number, for which stol throws.
int32_t Level(const std::string& text, int32_t levelCount) {
    size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < 1 || value > levelCount) {
        throw std::invalid_argument("--levels: '" + text + "' is not a level in 1.." +
                                    std::to_string(levelCount));
    }
    return static_cast<int32_t>(value);
}

}  // namespace

bool AutoplayOptions::Requested(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--autoplay") != args.end();
}

const char* AutoplayOptions::Usage() {
    return "game flags:\n"
           "  --autoplay              a bot plays the levels through the menu and prints a line per level\n"
           "  --levels A-B            autoplay: the levels to play (default: all)\n"
           "  --skill NAME            autoplay: novice, casual or expert (default: expert)\n"
           "  --report FILE           autoplay: write what was played as JSON at the end\n";
}

AutoplayOptions AutoplayOptions::Parse(const std::vector<std::string>& args, int32_t levelCount) {
    AutoplayOptions o;
    o.lastLevel = levelCount;
    std::string botFlag;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Remembers the flag so the check after the loop can name it; a later flag replaces an
        // earlier one.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(flag + " needs a value");
            botFlag = flag;
            return args[++i];
        };
        if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--skill") {
            o.skill = &SkillProfile::Named(value());
        } else if (flag == "--report") {
            o.reportFile = value();
            if (o.reportFile.empty())
                throw std::invalid_argument("--report needs a file name");
        } else if (flag == "--levels") {
            const std::string& text = value();
            const size_t dash = text.find('-');
            // "3-7" splits into 3 and 7. "5" has no dash, so substr takes the whole text and the
            // last level equals the first. "-3" leaves nothing before the dash and is refused.
            o.firstLevel = Level(text.substr(0, dash), levelCount);
            o.lastLevel = dash == std::string::npos ? o.firstLevel : Level(text.substr(dash + 1), levelCount);
            if (o.lastLevel < o.firstLevel)
                throw std::invalid_argument("--levels: '" + text + "' ends before it starts");
        } else {
            throw std::invalid_argument("unknown flag '" + flag + "'");
        }
    }
    if (!botFlag.empty() && !o.autoplay)
        throw std::invalid_argument(botFlag + " needs --autoplay");
    return o;
}

}  // namespace sawfly
