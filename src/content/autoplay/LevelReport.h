#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sawfly {

// What the autoplay bot saw of one level run, and the lines it prints for it.
struct LevelReport {
    // Build index of the level.
    int32_t level = 0;
    bool completed = false;
    // Level score before the multiplier, as END_THE_LEVEL reports it.
    int32_t score = 0;
    float multiplier = 0.0f;
    // Times the player flew into an end-game tube.
    int32_t tubesEntered = 0;
    int32_t stars = 0;
    int32_t enemiesCut = 0;
    int32_t livesLeft = 0;
    // Propellers lost during the level (hearts won back do not undo them).
    int32_t livesLost = 0;
    // Seconds of scaled game time from the Play tap to the level's end.
    double seconds = 0.0;
    // Seconds of scaled game time from the Play tap to the first jelly cut; negative: none was cut.
    double firstCutSeconds = -1.0;

    // "level  3  completed  score    420  x1.60  tubes  8  stars 2  cut 14  lives 3  41.3 s"
    std::string Line() const;
    // "total  9/12 completed  score 5230.5  stars 21  cut 160  412.5 s"; the score is the total the
    // game saved, written as the stars screen writes it.
    static std::string Total(const std::vector<LevelReport>& levels, float savedScore);
};

}  // namespace sawfly
