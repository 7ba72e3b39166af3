/*
 * Condenses played runs into one row per level and skill, and writes the rows as CSV or as a short
 * text table. Summarise comes first: Csv and Overview read only its rows, not the runs. Columns
 * holds the CSV header, whose order Csv repeats in its cells. Overview takes its columns from
 * SkillProfile::All() and finds each row by skill name.
 */
#include "content/authoring/BalanceTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "content/autoplay/SkillProfile.h"

namespace sawfly {

namespace {

std::string Fixed(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

// The order must match the cells built in Csv, since nothing checks one against the other.
const std::vector<std::string>& BalanceTable::Columns() {
    static const std::vector<std::string> columns = {
        "level",       "skill", "runs",    "completion_pct", "lives_lost", "cuts",    "cuts_per_s", "seconds",
        "first_cut_s", "stars", "stars_0", "stars_1",        "stars_2",    "stars_3", "multiplier", "score"};
    return columns;
}

std::vector<BalanceRow> BalanceTable::Summarise(const std::vector<BalanceRun>& runs) {
    // The ordered key sorts the rows by level, then by skill index. The groups point into `runs`,
    // which stays unchanged here.
    std::map<std::pair<int, int>, std::vector<const BalanceRun*>> groups;
    for (const BalanceRun& run : runs)
        groups[{run.level, run.skill->index()}].push_back(&run);
    std::vector<BalanceRow> rows;
    // A group exists only because a run was put into it, so front() is valid and the divisions by
    // n below never meet zero.
    for (const auto& [key, group] : groups) {
        BalanceRow row;
        row.level = key.first;
        row.skill = std::string(group.front()->skill->name);
        row.runs = static_cast<int>(group.size());
        double completed = 0.0, lives = 0.0, cuts = 0.0, seconds = 0.0, stars = 0.0, multiplier = 0.0,
               score = 0.0, firstCut = 0.0;
        int cutting = 0;
        for (const BalanceRun* run : group) {
            const LevelReport& r = run->result;
            completed += r.completed ? 1.0 : 0.0;
            lives += r.livesLost;
            cuts += r.enemiesCut;
            seconds += r.seconds;
            stars += r.stars;
            // The clamp keeps an odd star count inside the four counters; the mean above takes the
            // count as reported.
            ++row.starRuns[static_cast<size_t>(std::clamp(r.stars, 0, 3))];
            multiplier += r.multiplier;
            score += r.score;
            // A negative time marks a run without a cut. It is left out of both the sum and the
            // divisor, or it would pull the mean down.
            if (r.firstCutSeconds >= 0.0) {
                firstCut += r.firstCutSeconds;
                ++cutting;
            }
        }
        const double n = static_cast<double>(group.size());
        row.completionPercent = 100.0 * completed / n;
        row.livesLostMean = lives / n;
        row.cutsMean = cuts / n;
        // Total cuts over total seconds, so long runs weigh more: 10 cuts in 10 s and 10 in 40 s
        // give 20 / 50 = 0.4, not the mean of the two rates, 0.625.
        row.cutsPerSecond = seconds > 0.0 ? cuts / seconds : 0.0;
        row.secondsMean = seconds / n;
        row.firstCutSecondsMean = cutting > 0 ? firstCut / cutting : -1.0;
        row.starsMean = stars / n;
        row.multiplierMean = multiplier / n;
        row.scoreMean = score / n;
        rows.push_back(row);
    }
    return rows;
}

std::string BalanceTable::Csv(const std::vector<BalanceRow>& rows) {
    std::string csv;
    for (const std::string& column : Columns())
        csv += (csv.empty() ? "" : ",") + column;
    csv += "\n";
    for (const BalanceRow& row : rows) {
        const std::vector<std::string> cells = {
            std::to_string(row.level),
            row.skill,
            std::to_string(row.runs),
            Fixed(row.completionPercent, 1),
            Fixed(row.livesLostMean, 2),
            Fixed(row.cutsMean, 2),
            Fixed(row.cutsPerSecond, 3),
            Fixed(row.secondsMean, 1),
            row.firstCutSecondsMean >= 0.0 ? Fixed(row.firstCutSecondsMean, 1) : std::string(),
            Fixed(row.starsMean, 2),
            std::to_string(row.starRuns[0]),
            std::to_string(row.starRuns[1]),
            std::to_string(row.starRuns[2]),
            std::to_string(row.starRuns[3]),
            Fixed(row.multiplierMean, 2),
            Fixed(row.scoreMean, 1)};
        std::string line;
        // The comma depends on the line being empty only before the level, which always has text.
        // An empty first-cut cell later on still gets its comma and keeps the columns in place.
        // Cells are not quoted, so a skill name must hold no comma.
        for (const std::string& cell : cells)
            line += (line.empty() ? "" : ",") + cell;
        csv += line + "\n";
    }
    return csv;
}

std::string BalanceTable::Overview(const std::vector<BalanceRow>& rows) {
    const auto& skills = SkillProfile::All();
    char cell[64];
    std::string names;
    for (const SkillProfile& skill : skills) {
        std::snprintf(cell, sizeof cell, " %6s", std::string(skill.name).c_str());
        names += cell;
    }
    // Two column groups, each headed above its skill names.
    std::string text = "      completion %";
    // Pads to the 5 characters of the level column, the first group of names and the gap of 3, so
    // the second heading starts where the second group does. resize would also cut a heading
    // longer than that.
    text.resize(5 + names.size() + 3, ' ');
    text += "      lives lost\nlevel" + names + "   " + names + "\n";
    // Points into `rows`; if a level and skill occur twice, the later row is shown.
    std::map<int, std::map<std::string, const BalanceRow*>> byLevel;
    for (const BalanceRow& row : rows)
        byLevel[row.level][row.skill] = &row;
    for (const auto& [level, found] : byLevel) {
        std::snprintf(cell, sizeof cell, "%5d", level);
        std::string completion = cell;
        std::string lives;
        for (const SkillProfile& skill : skills) {
            const auto row = found.find(std::string(skill.name));
            // The dash fills 7 characters, as the number formats below do, so a skill without runs
            // leaves the columns aligned. A skill name over 6 characters would shift the header
            // only.
            if (row == found.end()) {
                completion += "      -";
                lives += "      -";
                continue;
            }
            std::snprintf(cell, sizeof cell, " %6.1f", row->second->completionPercent);
            completion += cell;
            std::snprintf(cell, sizeof cell, " %6.2f", row->second->livesLostMean);
            lives += cell;
        }
        text += completion + "   " + lives + "\n";
    }
    return text;
}

}  // namespace sawfly
