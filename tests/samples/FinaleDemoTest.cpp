/*
 * Runs the finale demo headless for its own set time and counts the report lines that mark each
 * stage, from the tubes sliding in to the deck freezing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/DemoRegistry.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

class FinaleDemo : public sf::test::EngineTest {};

TEST_F(FinaleDemo, TubesSlideInJelliesRainAndTheDeckTurnsUntilFrozen) {
    std::vector<std::string> lines;
    const auto* demo = BuildDemo("finale", lines);
    ASSERT_NE(demo, nullptr);
    TickSeconds(demo->headlessSeconds);

    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("tubes slide in"), 1u);
    EXPECT_EQ(count("tubes in place, trampoline on"), 1u);
    EXPECT_EQ(count("deck frozen"), 1u);
    // Turns every 0.5 s while the game plays, from the first frame to the freeze at 4 s.
    EXPECT_GE(count("deck "), 7u + 1u);
    // The extra one in both bounds is the "deck frozen" line, which "deck " also matches. Four
    // seconds at 0.5 s a turn give 8, with one either way allowed.
    EXPECT_LE(count("deck "), 9u + 1u);
    EXPECT_EQ(count(" 0 jellies falling"), 3u) << "none before the tubes are in place at 2.5 s";
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sawfly
