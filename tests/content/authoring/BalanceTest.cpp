/*
 * Tests the balance command from its arguments to its report. The command tests run the tool on
 * the shipped assets, with the game played as a separate program, and read back the CSV, the chart
 * and the error text from a scratch folder. The table tests feed hand-made runs to the summary and
 * follow them into the CSV and the terminal overview. The option tests parse arguments alone and
 * fix the seed formula.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "AuthorFixture.h"
#include "content/authoring/AuthorTool.h"
#include "content/authoring/BalanceOptions.h"
#include "content/authoring/BalanceRun.h"
#include "content/authoring/BalanceTable.h"
#include "platform/base/FileIo.h"
#include "platform/base/ScratchFolder.h"

namespace sawfly::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline adds no extra entry for a newline that ends the text, so the size is the number of
    // real lines.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');)
        cells.push_back(cell);
    // getline yields nothing after a final comma, so "a,b," would give two cells. The third, empty
    // one is added here to keep the count equal to the number of columns; an empty line gives no
    // cells.
    if (!line.empty() && line.back() == ',')
        cells.emplace_back();
    return cells;
}

// The balance command on the shipped build: the real `sawfly` next to the tests plays each run.
class BalanceCommandTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> arguments, const std::filesystem::path& game = {}) {
        out_.str({});
        err_.str({});
        AuthorTool tool(AuthorFolder::Shipped(), out_, err_);
        // Without a path the tool keeps its own choice of game program; tests of failure pass
        // another one.
        if (!game.empty())
            tool.SetGameProgram(game);
        arguments.insert(arguments.begin(), "balance");
        return tool.Run(arguments);
    }
    // The fixture does not create this folder, so whatever exists there was made by the command.
    std::filesystem::path Out() const { return folder_.path() / "balance"; }

    sf::ScratchFolder folder_{"sawfly-balance-test"};
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(BalanceCommandTest, WritesOneRowPerLevelAndSkillAndRepeatsWithTheSameSeeds) {
    // Two levels, three skills and two runs of each make the 12 runs reported below.
    ASSERT_EQ(Run({"1-2", "--runs", "2", "--jobs", "4", "--out", Out().string()}), 0) << err_.str();
    EXPECT_NE(out_.str().find("balance: 12/12 runs"), std::string::npos) << out_.str();
    const std::string csv = sf::ReadTextFile(Out() / "balance.csv").value_or("");
    const std::vector<std::string> lines = Lines(csv);
    // A header and one row for each of the 2 x 3 pairs of level and skill.
    ASSERT_EQ(lines.size(), 7u) << csv;
    EXPECT_EQ(Cells(lines[0]), BalanceTable::Columns());
    const char* skills[] = {"novice", "casual", "expert"};
    for (size_t row = 1; row < lines.size(); ++row) {
        SCOPED_TRACE(lines[row]);
        const std::vector<std::string> cells = Cells(lines[row]);
        ASSERT_EQ(cells.size(), BalanceTable::Columns().size());
        // Rows 1 to 3 belong to level 1 and rows 4 to 6 to level 2, with the skills in the same
        // order each time. Row 5 gives (5 - 1) % 3 = 1, which is casual.
        EXPECT_EQ(cells[0], row <= 3 ? "1" : "2");
        EXPECT_EQ(cells[1], skills[(row - 1) % 3]);
        EXPECT_EQ(cells[2], "2");
        const double completion = std::stod(cells[3]);
        EXPECT_GE(completion, 0.0);
        EXPECT_LE(completion, 100.0);
        // Column 7 is the mean length of a run in seconds.
        EXPECT_GT(std::stod(cells[7]), 10.0) << "a level lasts its seconds";
        // Columns 10 to 13 count the runs that ended with 0, 1, 2 and 3 stars. Each run falls into
        // exactly one of them, so they add up to the 2 runs.
        EXPECT_EQ(std::stoi(cells[10]) + std::stoi(cells[11]) + std::stoi(cells[12]) + std::stoi(cells[13]),
                  2)
            << "every run has its stars";
    }
    EXPECT_GT(std::filesystem::file_size(Out() / "balance.png"), 1000u) << "the chart beside the figures";
    // Uses 3 jobs where the first call had 4, so equal bytes also show that the figures do not
    // depend on how the runs are shared out or which ends first.
    ASSERT_EQ(Run({"1-2", "--runs", "2", "--jobs", "3", "--out", Out().string()}), 0) << err_.str();
    EXPECT_EQ(sf::ReadTextFile(Out() / "balance.csv").value_or(""), csv) << "same seeds, same figures";
}

TEST_F(BalanceCommandTest, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--runs", "0"}, "--runs: '0' is not a count"},
        {{"--runs"}, "--runs needs a value"},
        {{"--jobs", "many"}, "--jobs: 'many' is not a count"},
        {{"--out"}, "--out needs a value"},
        {{"two"}, "'two' is not a level number or range"},
        {{"3-1"}, "'3-1' is not a level number or range"},
        {{"--fast"}, "unknown flag '--fast'"},
        {{"99"}, "level 99 is not in the build list"},
    };
    // Each message holds the offending argument, so a case cannot pass on an error about something
    // else.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Run(c.arguments), 64);
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
    EXPECT_FALSE(std::filesystem::exists(Out()));
}

TEST_F(BalanceCommandTest, AGameThatFailsOrIsMissingIsReportedAndNothingIsWritten) {
    // /bin/false starts and exits with 1 at once. One level with three skills and one run each
    // gives the 3 failures, and the first is reported with its run name, seed and exit status.
    EXPECT_EQ(Run({"1", "--runs", "1", "--out", Out().string()}, "/bin/false"), 1);
    EXPECT_NE(err_.str().find("3 runs failed"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("level_01_novice_00 (seed 1000000): exit status 1"), std::string::npos)
        << err_.str();
    // A program that does not exist gets its own message, unlike one that starts and fails.
    EXPECT_EQ(Run({"1", "--runs", "1", "--out", Out().string()}, folder_.path() / "no-such-game"), 1);
    EXPECT_NE(err_.str().find("no-such-game is missing"), std::string::npos) << err_.str();
    EXPECT_FALSE(std::filesystem::exists(Out() / "balance.csv"));
}

// Builds a finished run without playing it. A firstCut of -1 means that the run never cut
// anything. The score is 100 for each cut and the multiplier 1.5, so their means are easy to work
// out by hand.
BalanceRun Played(int level, const char* skill, bool completed, int stars, int cut, double seconds,
                  double firstCut, int livesLost) {
    BalanceRun run;
    run.level = level;
    // The run keeps a pointer to the profile and no copy, so the profile must outlive it.
    run.skill = &SkillProfile::Named(skill);
    run.result.level = level;
    run.result.completed = completed;
    run.result.stars = stars;
    run.result.enemiesCut = cut;
    run.result.seconds = seconds;
    run.result.firstCutSeconds = firstCut;
    run.result.livesLost = livesLost;
    run.result.multiplier = 1.5f;
    run.result.score = 100 * cut;
    return run;
}

TEST(BalanceTable, SummarisesEachLevelAndSkill) {
    // Mixed on purpose: level 2 comes first and casual last, yet the rows must come out by level
    // and then in the order novice, casual, expert.
    const std::vector<BalanceRun> runs = {
        Played(2, "expert", true, 3, 10, 40.0, 2.0, 0), Played(1, "novice", false, 0, 0, 20.0, -1.0, 6),
        Played(1, "novice", true, 2, 6, 40.0, 3.0, 2),  Played(1, "novice", true, 3, 9, 30.0, 5.0, 1),
        Played(1, "novice", true, 1, 3, 30.0, 4.0, 3),  Played(1, "casual", false, 0, 0, 10.0, -1.0, 6),
    };
    const std::vector<BalanceRow> rows = BalanceTable::Summarise(runs);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].skill, "novice");
    EXPECT_EQ(rows[1].skill, "casual");
    EXPECT_EQ(rows[2].level, 2);
    const BalanceRow& novice = rows[0];
    EXPECT_EQ(novice.runs, 4);
    // Three of novice's four runs were completed. Lives lost are (6 + 2 + 1 + 3) / 4 = 3, and cuts
    // (0 + 6 + 9 + 3) / 4 = 4.5.
    EXPECT_DOUBLE_EQ(novice.completionPercent, 75.0);
    EXPECT_DOUBLE_EQ(novice.livesLostMean, 3.0);
    EXPECT_DOUBLE_EQ(novice.cutsMean, 4.5);
    // All cuts over all seconds, 0.15. Averaging the four runs' own rates of 0, 0.15, 0.3 and 0.1
    // would give 0.1375 instead.
    EXPECT_DOUBLE_EQ(novice.cutsPerSecond, 18.0 / 120.0);
    EXPECT_DOUBLE_EQ(novice.secondsMean, 30.0);
    // (3 + 5 + 4) / 3 = 4. The run with -1 is left out of both the sum and the count.
    EXPECT_DOUBLE_EQ(novice.firstCutSecondsMean, 4.0) << "over the runs that cut";
    EXPECT_DOUBLE_EQ(novice.starsMean, 1.5);
    EXPECT_EQ(novice.starRuns, (std::array<int, 4>{1, 1, 1, 1}));
    // No casual run cut anything, so the mean itself is -1, and the CSV line below shows it as an
    // empty cell between two commas.
    EXPECT_DOUBLE_EQ(rows[1].firstCutSecondsMean, -1.0);
    const std::vector<std::string> lines = Lines(BalanceTable::Csv(rows));
    ASSERT_EQ(lines.size(), 4u);
    // The last cell is the mean score, (0 + 600 + 900 + 300) / 4 = 450.
    EXPECT_EQ(lines[1], "1,novice,4,75.0,3.00,4.50,0.150,30.0,4.0,1.50,1,1,1,1,1.50,450.0");
    EXPECT_EQ(lines[2], "1,casual,1,0.0,6.00,0.00,0.000,10.0,,0.00,1,0,0,0,1.50,0.0");
    // The terminal's overview: completion, then lives lost, per skill; a skill not played is a dash.
    const std::vector<std::string> overview = Lines(BalanceTable::Overview(rows));
    ASSERT_EQ(overview.size(), 4u);
    EXPECT_EQ(overview[1], "level novice casual expert    novice casual expert");
    // Expert was not played on level 1 and shows a dash in both groups, which differs from
    // casual's real 0.0.
    EXPECT_EQ(overview[2], "    1   75.0    0.0      -      3.00   6.00      -");
}

TEST(BalanceOptions, ParsesLevelsRangesAndCounts) {
    const BalanceOptions o = BalanceOptions::Parse(
        {"5", "1-3", "2", "--runs", "7", "--jobs", "3", "--out", "x", "--keep-replays"});
    // The result is sorted and free of duplicates: 2 is both inside 1-3 and given alone, but
    // appears once, and 5 moves to the end.
    EXPECT_EQ(o.levels, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(o.runs, 7);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(o.out, "x");
    EXPECT_TRUE(o.keepReplays);
    const BalanceOptions defaults = BalanceOptions::Parse({});
    EXPECT_TRUE(defaults.levels.empty());
    EXPECT_EQ(defaults.runs, 20);
    EXPECT_EQ(defaults.jobs, 0);
    // 12 x 1000000 + 2 x 100000 + 19: level, skill index and run number each take their own
    // decimal places, which keeps the seeds of different runs apart. Level 1, novice, run 0 gives
    // the 1000000 seen in the failure report above.
    EXPECT_EQ(BalanceRun::SeedFor(12, 2, 19), 12200019u);
}

}  // namespace
}  // namespace sawfly::test
