/*
 * Turns the balance command's arguments into a BalanceOptions in one pass from left to right.
 * Flags fill their fields, anything else is read as a level or a range of levels, and the first
 * bad argument throws std::invalid_argument with a message that quotes it. The collected levels
 * end up sorted and without duplicates.
 */
#include "content/authoring/BalanceOptions.h"

#include <algorithm>
#include <stdexcept>

namespace sawfly {

namespace {

constexpr int kMaxRuns = 10000;
constexpr int kMaxJobs = 1024;
// Also bounds how many entries a single range can add to the level list.
constexpr int kMaxLevel = 999;

// A whole number in min..max, or -1.
int Number(const std::string& text, int min, int max) {
    // The length limit keeps std::stoi from overflowing, and the digit test rules out signs and
    // spaces. Leading zeros pass, so "007" is 7.
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const int value = std::stoi(text);
    return value >= min && value <= max ? value : -1;
}

}  // namespace

const char* BalanceOptions::Usage() {
    // The defaults are plain text here, so a changed default has to be changed in this string too.
    return "  balance [LEVEL|A-B ...] [--runs N] [--jobs N] [--out DIR] [--keep-replays]\n"
           "          plays each level N times (default 20) per skill with the autoplay bot and\n"
           "          writes balance.csv and balance.png to DIR (default build/balance)\n";
}

BalanceOptions BalanceOptions::Parse(const std::vector<std::string>& arguments) {
    BalanceOptions o;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Steps `i` past the value, so the loop does not read it again as a level. `argument`
        // still refers to the flag, which the message needs.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--runs") {
            const std::string& text = value();
            o.runs = Number(text, 1, kMaxRuns);
            if (o.runs < 0)
                throw std::invalid_argument("--runs: '" + text + "' is not a count in 1.." +
                                            std::to_string(kMaxRuns));
        } else if (argument == "--jobs") {
            const std::string& text = value();
            o.jobs = Number(text, 1, kMaxJobs);
            if (o.jobs < 0)
                throw std::invalid_argument("--jobs: '" + text + "' is not a count in 1.." +
                                            std::to_string(kMaxJobs));
        } else if (argument == "--out") {
            o.out = value();
            if (o.out.empty())
                throw std::invalid_argument("--out needs a folder");
        } else if (argument == "--keep-replays") {
            // Known flags must be tested before the "--" prefix check below, which rejects
            // whatever is left.
            o.keepReplays = true;
        } else if (argument.rfind("--", 0) == 0) {
            throw std::invalid_argument("unknown flag '" + argument + "'");
        } else {
            // "3-5" splits into 3 and 5, while "7" has no dash and serves as both ends.
            const size_t dash = argument.find('-');
            const int first = Number(argument.substr(0, dash), 1, kMaxLevel);
            const int last =
                dash == std::string::npos ? first : Number(argument.substr(dash + 1), 1, kMaxLevel);
            // This also catches a bad end: "5-" gives last = -1, which is below first, just as
            // "5-3" does.
            if (first < 0 || last < first)
                throw std::invalid_argument("'" + argument + "' is not a level number or range (A-B)");
            for (int level = first; level <= last; ++level)
                o.levels.push_back(level);
        }
    }
    // Overlapping arguments such as "3 1-3" come out as 1, 2, 3. The list stays empty when no
    // level was named.
    std::sort(o.levels.begin(), o.levels.end());
    o.levels.erase(std::unique(o.levels.begin(), o.levels.end()), o.levels.end());
    return o;
}

}  // namespace sawfly
