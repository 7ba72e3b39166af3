#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content/autoplay/LevelReport.h"

namespace sawfly {

// What one autoplay run played, for tools that run the game and read its results: the skill, the
// run's seed, one LevelReport per level played and whether the whole range was played. Stored as
// JSON ("format": "sawfly-autoplay-report", version 1).
struct AutoplayReport {
    std::string skill = "expert";
    uint32_t seed = 0;
    std::vector<LevelReport> levels;
    bool finished = false;

    std::string ToJson() const;
    // Written atomically: a crash leaves the old file or the whole new one. Throws naming the file.
    void Write(const std::filesystem::path& file) const;
    // Throws std::runtime_error naming the file and the field at fault.
    static AutoplayReport Read(const std::filesystem::path& file);
};

}  // namespace sawfly
