/*
 * Turns balance rows into a picture: a title, a legend and two line charts that share one
 * horizontal axis of levels. Draw gathers the distinct levels and the vertical scale from the
 * rows, then hands each chart to DrawPanel as a Panel, whose function picks the figure to plot.
 * The order and names of the skills come from SkillProfile::All(), so legend and curves agree as
 * long as both take their colours from ColourOf. Write draws the same canvas and stores it as a
 * PNG.
 */
#include "content/authoring/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "content/autoplay/SkillProfile.h"
#include "platform/render/PngWriter.h"

namespace sawfly {

namespace {

using Colour = ChartCanvas::Colour;

const Colour kBackground{255, 255, 255, 255};
const Colour kInk{40, 40, 48, 255};
const Colour kGrid{222, 224, 230, 255};
const Colour kFaint{120, 124, 134, 255};

// Grid labels end 12 pixels left of this margin, so it must stay wide enough for the longest one.
constexpr int kLeft = 90;
constexpr int kRight = 40;
constexpr int kTextScale = 2;

// One chart's place and scale. Values run from 0 to `maximum`, which must be above zero because
// DrawPanel divides by it.
struct Panel {
    std::string title;
    int top;
    int height;
    double maximum;
    double gridStep;
    std::function<double(const BalanceRow&)> value;
};

// A grid value as short as it can be written: "100", "2", "0.5".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string number = text;
    // The two decimals guarantee a point in the text, so stripping zeros stops there at the
    // latest: "100.00" becomes "100." and then "100", never "1".
    while (number.back() == '0')
        number.pop_back();
    if (number.back() == '.')
        number.pop_back();
    return number;
}

// Draws grid and axes first so that the curves lie on top of them. `levels` must be sorted and not
// empty, since its size divides the plot width.
void DrawPanel(ChartCanvas& canvas, const Panel& panel, const std::vector<int>& levels,
               const std::vector<BalanceRow>& rows) {
    const int plotWidth = canvas.width() - kLeft - kRight;
    const int bottom = panel.top + panel.height;
    // Each level gets an equal slot and sits in its middle: with a plot 870 wide and three levels,
    // the slots are 290 wide and the centres are at 235, 525 and 815.
    const auto xOf = [&](size_t index) {
        return static_cast<float>(kLeft) + (static_cast<float>(index) + 0.5f) *
                                               static_cast<float>(plotWidth) /
                                               static_cast<float>(levels.size());
    };
    // Canvas y grows downward, so values are subtracted from the bottom. In the completion panel
    // (top 130, height 250) 50 % lands at 380 - 125 = 255, and values out of range stick to the
    // edge.
    const auto yOf = [&](double value) {
        return static_cast<float>(bottom) - static_cast<float>(std::clamp(value / panel.maximum, 0.0, 1.0)) *
                                                static_cast<float>(panel.height);
    };
    canvas.Text(kLeft, panel.top - ChartCanvas::TextHeight(kTextScale) - 10, panel.title, kTextScale, kInk);
    // The small tolerance keeps the top grid line if the summed steps round to just above the
    // maximum.
    for (double grid = 0.0; grid <= panel.maximum + 1e-9; grid += panel.gridStep) {
        const int y = static_cast<int>(std::lround(yOf(grid)));
        canvas.FillRect(kLeft, y, plotWidth, 1, kGrid);
        const std::string label = Number(grid);
        canvas.Text(kLeft - 12 - ChartCanvas::TextWidth(label, kTextScale),
                    y - ChartCanvas::TextHeight(kTextScale) / 2, label, kTextScale, kFaint);
    }
    canvas.FillRect(kLeft, panel.top, 2, panel.height + 1, kInk);
    canvas.FillRect(kLeft, bottom, plotWidth, 2, kInk);
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string label = std::to_string(levels[i]);
        const int x = static_cast<int>(std::lround(xOf(i)));
        canvas.FillRect(x, bottom, 1, 6, kInk);
        canvas.Text(x - ChartCanvas::TextWidth(label, kTextScale) / 2, bottom + 10, label, kTextScale, kInk);
    }
    const auto& skills = SkillProfile::All();
    for (size_t s = 0; s < skills.size(); ++s) {
        // Later skills are drawn over earlier ones, so each must be thinner to leave the one
        // beneath visible. Three skills would get 9, 6 and 3.
        const float thickness = 3.0f + 3.0f * static_cast<float>(skills.size() - 1 - s);
        const Colour colour = BalanceChart::ColourOf(skills[s].name);
        bool havePrevious = false;
        float px = 0.0f, py = 0.0f;
        for (size_t i = 0; i < levels.size(); ++i) {
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const BalanceRow& r) {
                return r.level == levels[i] && r.skill == skills[s].name;
            });
            if (row == rows.end()) {
                // A level without a row for this skill breaks the line, rather than joining its
                // neighbours across the gap.
                havePrevious = false;
                continue;
            }
            const float x = xOf(i);
            const float y = yOf(panel.value(*row));
            if (havePrevious)
                canvas.Line(px, py, x, y, thickness, colour);
            // The dot also shows a lone level, which has no line to either side.
            canvas.Dot(x, y, thickness * 0.5f + 2.0f, colour);
            px = x;
            py = y;
            havePrevious = true;
        }
    }
}

}  // namespace

Colour BalanceChart::ColourOf(std::string_view skill) {
    if (skill == "novice")
        return Colour{230, 85, 13, 255};
    if (skill == "casual")
        return Colour{49, 110, 200, 255};
    // Any other skill name gets this green, so a further skill would need a colour of its own to
    // be told apart.
    return Colour{40, 160, 80, 255};
}

ChartCanvas BalanceChart::Draw(const std::vector<BalanceRow>& rows, int runs) {
    ChartCanvas canvas(kWidth, kHeight, kBackground);
    std::vector<int> levels;
    double mostLivesLost = 0.0;
    for (const BalanceRow& row : rows) {
        levels.push_back(row.level);
        mostLivesLost = std::max(mostLivesLost, row.livesLostMean);
    }
    // Rows repeat a level once per skill, and std::unique drops only adjacent duplicates, hence
    // the sort.
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

    const std::string title =
        "SAWFLY BALANCE: " + std::to_string(runs) + " RUN" + (runs == 1 ? "" : "S") + " PER LEVEL AND SKILL";
    canvas.Text((kWidth - ChartCanvas::TextWidth(title, 3)) / 2, 18, title, 3, kInk);
    int legendX = kLeft;
    for (const SkillProfile& skill : SkillProfile::All()) {
        const std::string name(skill.name);
        canvas.Line(static_cast<float>(legendX), 70.0f, static_cast<float>(legendX + 36), 70.0f, 5.0f,
                    ColourOf(skill.name));
        canvas.Text(legendX + 46, 70 - ChartCanvas::TextHeight(kTextScale) / 2, name, kTextScale, kInk);
        legendX += 46 + ChartCanvas::TextWidth(name, kTextScale) + 40;
    }
    // Without rows the chart is just title and legend; DrawPanel could not divide the width among
    // zero levels.
    if (levels.empty())
        return canvas;

    // Rounded up to a whole number and at least 1, so a run set with no lives lost still has a
    // scale. A highest mean of 2.3 gives a top of 3 with steps of 0.5, and 3.4 gives 4 with steps
    // of 1.
    const double livesTop = std::max(1.0, std::ceil(mostLivesLost));
    const Panel completion{
        "COMPLETION (%)", 130, 250, 100.0, 25.0, [](const BalanceRow& row) { return row.completionPercent; }};
    const Panel lives{"LIVES LOST (MEAN PER RUN)",
                      460,
                      220,
                      livesTop,
                      livesTop > 6.0 ? 2.0 : (livesTop > 3.0 ? 1.0 : 0.5),
                      [](const BalanceRow& row) { return row.livesLostMean; }};
    DrawPanel(canvas, completion, levels, rows);
    DrawPanel(canvas, lives, levels, rows);
    const std::string axis = "LEVEL";
    canvas.Text(kLeft + (kWidth - kLeft - kRight - ChartCanvas::TextWidth(axis, kTextScale)) / 2,
                kHeight - 30, axis, kTextScale, kInk);
    return canvas;
}

void BalanceChart::Write(const std::filesystem::path& file, const std::vector<BalanceRow>& rows, int runs) {
    const ChartCanvas canvas = Draw(rows, runs);
    sf::WritePng(file, canvas.width(), canvas.height(), canvas.rgba());
}

}  // namespace sawfly
