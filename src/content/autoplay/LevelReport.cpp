/*
 * Formats level results as aligned text, one line for a single level and one that sums a list of
 * them.
 */
#include "content/autoplay/LevelReport.h"

#include <cstdio>

#include "ui/NumberText.h"

namespace sawfly {

std::string LevelReport::Line() const {
    char line[180];
    // snprintf cuts the text at the buffer's size instead of writing past it.
    std::snprintf(line, sizeof line,
                  "level %2d  %-9s  score %6d  x%.2f  tubes %2d  stars %d  cut %2d  lives %d  %.1f s",
                  static_cast<int>(level), completed ? "completed" : "failed", static_cast<int>(score),
                  static_cast<double>(multiplier), static_cast<int>(tubesEntered), static_cast<int>(stars),
                  static_cast<int>(enemiesCut), static_cast<int>(livesLeft), seconds);
    return line;
}

// The score is passed in and not summed from the levels, because their scores are stored before
// the multiplier. An empty list gives 0/0 completed and zero sums.
std::string LevelReport::Total(const std::vector<LevelReport>& levels, float savedScore) {
    int completed = 0;
    int stars = 0;
    int cut = 0;
    double seconds = 0.0;
    for (const LevelReport& level : levels) {
        completed += level.completed ? 1 : 0;
        stars += level.stars;
        cut += level.enemiesCut;
        seconds += level.seconds;
    }
    char line[160];
    std::snprintf(line, sizeof line, "total  %d/%zu completed  score %s  stars %d  cut %d  %.1f s", completed,
                  levels.size(), FloatToText(savedScore).c_str(), stars, cut, seconds);
    return line;
}

}  // namespace sawfly
