#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/authoring/BalanceRun.h"

namespace sawfly {

// The balance command's figures: one row per level and skill, over that pair's runs.
struct BalanceRow {
    int level = 0;
    std::string skill;
    int runs = 0;
    // Share of runs completed, 0..100.
    double completionPercent = 0.0;
    double livesLostMean = 0.0;
    double cutsMean = 0.0;
    // Jellies cut per second of play, over all the runs' cuts and seconds.
    double cutsPerSecond = 0.0;
    double secondsMean = 0.0;
    // Seconds from Play to the first cut, over the runs that cut at all; negative: none did.
    double firstCutSecondsMean = -1.0;
    double starsMean = 0.0;
    // Runs that ended with 0, 1, 2 and 3 stars.
    std::array<int, 4> starRuns{};
    double multiplierMean = 0.0;
    double scoreMean = 0.0;
};

class BalanceTable {
public:
    // Rows ordered by level, then by skill as SkillProfile::All() lists them (novice first).
    static std::vector<BalanceRow> Summarise(const std::vector<BalanceRun>& runs);
    // A header line and one line per row; an empty first-cut cell where no run cut.
    static std::string Csv(const std::vector<BalanceRow>& rows);
    // A few lines for the terminal: per level, completion and lives lost of each skill.
    static std::string Overview(const std::vector<BalanceRow>& rows);
    // The header line's columns.
    static const std::vector<std::string>& Columns();
};

}  // namespace sawfly
