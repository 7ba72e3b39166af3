/*
 * Checks the balance chart by looking at its pixels and at the header of the PNG it writes, and
 * checks the canvas and font it is drawn with. The chart tests build rows by hand, then search the
 * picture for each skill's colour. The canvas test draws across the edges and compares glyphs,
 * without any chart.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/authoring/BalanceChart.h"
#include "content/authoring/ChartCanvas.h"
#include "content/authoring/TinyFont.h"
#include "platform/base/FileIo.h"
#include "platform/base/ScratchFolder.h"

namespace sawfly {
namespace {

// Sets the fields these tests need and leaves the rest of the row at its defaults.
BalanceRow Row(int level, const char* skill, double completion, double livesLost) {
    BalanceRow row;
    row.level = level;
    row.skill = skill;
    row.runs = 4;
    row.completionPercent = completion;
    row.livesLostMean = livesLost;
    return row;
}

int PixelsOf(const ChartCanvas& canvas, ChartCanvas::Colour colour) {
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        // Counts exact matches of all four channels, so a shade blended with the background does
        // not count.
        for (int x = 0; x < canvas.width(); ++x)
            count += canvas.At(x, y) == colour ? 1 : 0;
    }
    return count;
}

TEST(BalanceChart, DrawsALineForEachSkillInBothPanels) {
    std::vector<BalanceRow> rows;
    // The skills get different slopes to keep their lines apart: at level 12 novice has 52 percent
    // and 3.6 lives lost, casual 76 and 1.2, while expert stays flat at 100 and 0.
    for (int level = 1; level <= 12; ++level) {
        rows.push_back(Row(level, "novice", 100.0 - 4.0 * level, 0.3 * level));
        rows.push_back(Row(level, "casual", 100.0 - 2.0 * level, 0.1 * level));
        rows.push_back(Row(level, "expert", 100.0, 0.0));
    }
    const ChartCanvas canvas = BalanceChart::Draw(rows, 4);
    EXPECT_EQ(canvas.width(), BalanceChart::kWidth);
    EXPECT_EQ(canvas.height(), BalanceChart::kHeight);
    for (const char* skill : {"novice", "casual", "expert"}) {
        SCOPED_TRACE(skill);
        // The legend's swatch and the lines: far more than a legend alone.
        EXPECT_GT(PixelsOf(canvas, BalanceChart::ColourOf(skill)), 2000);
    }
    // Every skill shows, both in the upper (completion) half and the lower (lives lost) one.
    const auto seenIn = [&canvas](ChartCanvas::Colour colour, int top, int bottom) {
        // Rows run from top up to, but not including, bottom, and y grows downwards.
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                if (canvas.At(x, y) == colour)
                    return true;
            }
        }
        return false;
    };
    for (const char* skill : {"novice", "casual"}) {
        EXPECT_TRUE(seenIn(BalanceChart::ColourOf(skill), 120, 390)) << skill;
        EXPECT_TRUE(seenIn(BalanceChart::ColourOf(skill), 450, 690)) << skill;
    }
}

TEST(BalanceChart, IsWrittenAsAPngOfItsSize) {
    sf::ScratchFolder folder("sawfly-chart");
    BalanceChart::Write(folder.path() / "balance.png", {Row(1, "novice", 50.0, 1.0)}, 1);
    const std::string png = sf::ReadTextFile(folder.path() / "balance.png").value_or("");
    // Width and height end at byte 24 of a PNG, so this guards the reads below. An unreadable file
    // became "" above and stops here too.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // PNG stores numbers with the highest byte first. Each char goes through uint8_t because a
    // signed char of 0x80 or more would otherwise spread its sign over the upper bits.
    const auto be32 = [&png](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(png[at + 3]));
    };
    // The 8-byte signature and the first chunk's length and type, 4 bytes each, come before the
    // width, which puts it at 16 and the height at 20.
    EXPECT_EQ(be32(16), static_cast<uint32_t>(BalanceChart::kWidth));
    EXPECT_EQ(be32(20), static_cast<uint32_t>(BalanceChart::kHeight));
}

TEST(ChartCanvas, TextAndShapesStayInsideThePicture) {
    ChartCanvas canvas(40, 20, {255, 255, 255, 255});
    const ChartCanvas::Colour ink{0, 0, 0, 255};
    // Text, line and dot each reach past an edge of the 40 by 20 picture: the text starts at a
    // negative place, the line runs from -10 to 100, and the dot is centred on the last pixel.
    canvas.Text(-3, -2, "A1%", 2, ink);
    canvas.Line(-10.0f, 5.0f, 100.0f, 5.0f, 3.0f, ink);
    canvas.Dot(39.0f, 19.0f, 6.0f, ink);
    EXPECT_GT(PixelsOf(canvas, ink), 0);
    EXPECT_EQ(canvas.rgba().size(), 40u * 20u * 4u);
    EXPECT_EQ(ChartCanvas::TextWidth("AB", 2), 22);
    // Small letters are drawn as capitals; a character the font lacks as '?'.
    EXPECT_EQ(TinyFont::Of('e'), TinyFont::Of('E'));
    EXPECT_EQ(TinyFont::Of('~'), TinyFont::Of('?'));
    std::set<TinyFont::Glyph> distinct;
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%.-:()/"))
        distinct.insert(TinyFont::Of(c));
    // Ten digits, 26 letters and 7 signs make 43; two characters sharing a glyph would shrink the
    // set.
    EXPECT_EQ(distinct.size(), 43u) << "every character has its own glyph";
}

}  // namespace
}  // namespace sawfly
