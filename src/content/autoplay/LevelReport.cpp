#include "content/autoplay/LevelReport.h"

#include <cmath>
#include <cstdio>

namespace sawfly {

std::string LevelReport::Line() const {
    char line[160];
    std::snprintf(line, sizeof line, "level %2d  %-9s  score %6d  x%.2f  stars %d  cut %2d  lives %d  %.1f s",
                  static_cast<int>(level), completed ? "completed" : "failed", static_cast<int>(score),
                  static_cast<double>(multiplier), static_cast<int>(stars), static_cast<int>(enemiesCut),
                  static_cast<int>(livesLeft), seconds);
    return line;
}

std::string LevelReport::Total(const std::vector<LevelReport>& levels) {
    int completed = 0;
    double score = 0.0;
    int stars = 0;
    int cut = 0;
    double seconds = 0.0;
    for (const LevelReport& level : levels) {
        completed += level.completed ? 1 : 0;
        // A failed level takes no reward, so only completed ones add to the total.
        if (level.completed)
            score += std::floor(static_cast<double>(level.score) * static_cast<double>(level.multiplier));
        stars += level.stars;
        cut += level.enemiesCut;
        seconds += level.seconds;
    }
    char line[160];
    std::snprintf(line, sizeof line, "total  %d/%zu completed  score %6.0f  stars %d  cut %d  %.1f s",
                  completed, levels.size(), score, stars, cut, seconds);
    return line;
}

}  // namespace sawfly
