#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "content/authoring/BalanceTable.h"
#include "content/authoring/ChartCanvas.h"

namespace sawfly {

// The balance figures as a designer reads them at a glance: a title, a legend and two panels over
// the levels played, completion (%) on top and lives lost (mean per run) below, one coloured line
// per skill. Lines are drawn novice first and thickest, so equal values still show every skill.
class BalanceChart {
public:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 760;

    // `runs`: plays per level and skill, for the title.
    static ChartCanvas Draw(const std::vector<BalanceRow>& rows, int runs);
    // Draw() written as a PNG. Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& file, const std::vector<BalanceRow>& rows, int runs);
    static ChartCanvas::Colour ColourOf(std::string_view skill);
};

}  // namespace sawfly
