/*
 * Pins down the text printed after an autoplay run and the command line that starts one. The
 * report tests compare whole lines, so column widths and rounding are part of what is fixed. The
 * option tests give Parse a list of arguments and the number of levels, then check the result or
 * the exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "content/autoplay/AutoplayOptions.h"
#include "content/autoplay/LevelReport.h"

namespace sawfly {
namespace {

TEST(LevelReport, OneLinePerLevelAndATotal) {
    LevelReport won;
    won.level = 3;
    won.completed = true;
    won.score = 420;
    won.multiplier = 1.6f;
    won.tubesEntered = 8;
    won.stars = 2;
    won.enemiesCut = 14;
    won.livesLeft = 3;
    won.seconds = 41.25;
    // 41.25 lies exactly halfway between two tenths and is printed as 41.2, the even one. The
    // total does the same with 41.25 + 9.0 = 50.25.
    EXPECT_EQ(won.Line(),
              "level  3  completed  score    420  x1.60  tubes  8  stars 2  cut 14  lives 3  41.2 s");
    LevelReport lost;
    lost.level = 12;
    lost.score = 75;
    lost.multiplier = 3.0f;
    lost.enemiesCut = 2;
    lost.seconds = 9.0;
    EXPECT_EQ(lost.Line(),
              "level 12  failed     score     75  x3.00  tubes  0  stars 0  cut  2  lives 0  9.0 s");
    // The total is the one the game saved, fractions and all, not a sum the report makes up.
    EXPECT_EQ(LevelReport::Total({won, lost}, 672.5f),
              "total  1/2 completed  score 672.5  stars 2  cut 16  50.2 s");
    // A whole total is printed without a decimal point.
    EXPECT_EQ(LevelReport::Total({won, lost}, 81085.0f),
              "total  1/2 completed  score 81085  stars 2  cut 16  50.2 s");
}

TEST(AutoplayOptions, ParsesTheLevelRange) {
    struct Case {
        std::vector<std::string> args;
        bool autoplay;
        int first;
        int last;
    };
    // Without --levels the range runs from 1 to the level count given to Parse. A single number
    // stands for both ends, and the flags may come in either order.
    const std::vector<Case> cases = {
        {{}, false, 1, 12},
        {{"--autoplay"}, true, 1, 12},
        {{"--autoplay", "--levels", "1-12"}, true, 1, 12},
        {{"--levels", "4-6", "--autoplay"}, true, 4, 6},
        {{"--autoplay", "--levels", "7"}, true, 7, 7},
    };
    for (const Case& c : cases) {
        const AutoplayOptions o = AutoplayOptions::Parse(c.args, 12);
        EXPECT_EQ(o.autoplay, c.autoplay);
        EXPECT_EQ(o.firstLevel, c.first);
        EXPECT_EQ(o.lastLevel, c.last);
        // The skill is a pointer to the shared profile, so comparing addresses is enough.
        EXPECT_EQ(o.skill, &SkillProfile::Expert()) << "the expert plays unless told otherwise";
    }
}

TEST(AutoplayOptions, ParsesTheSkillAndTheReport) {
    const AutoplayOptions o =
        AutoplayOptions::Parse({"--autoplay", "--skill", "novice", "--report", "out/run.json"}, 12);
    EXPECT_EQ(o.skill->name, "novice");
    EXPECT_EQ(o.reportFile, "out/run.json");
}

TEST(AutoplayOptions, RejectsBadFlagsNamingThem) {
    // Covers values that are absent, ranges that are reversed, malformed or outside 1 to 12, an
    // unknown flag and an unknown skill. The other options are also refused when --autoplay is not
    // given.
    const std::vector<std::vector<std::string>> bad = {
        {"--autoplay", "--levels"},
        {"--autoplay", "--levels", "0-3"},
        {"--autoplay", "--levels", "3-13"},
        {"--autoplay", "--levels", "5-2"},
        {"--autoplay", "--levels", "a-b"},
        {"--autoplay", "--levels", "1-"},
        {"--levels", "1-2"},
        {"--autoplya"},
        {"--autoplay", "--skill", "pro"},
        {"--autoplay", "--skill"},
        {"--skill", "novice"},
        {"--autoplay", "--report"},
        {"--report", "run.json"},
    };
    for (const auto& args : bad) {
        try {
            AutoplayOptions::Parse(args, 12);
            // Reached only if Parse did not throw. No list here is empty, so back() is valid.
            ADD_FAILURE() << "accepted " << args.back();
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message.find("--levels") != std::string::npos ||
                        message.find("--autoplya") != std::string::npos ||
                        message.find("--skill") != std::string::npos ||
                        message.find("--report") != std::string::npos)
                << message;
        }
    }
}

}  // namespace
}  // namespace sawfly
