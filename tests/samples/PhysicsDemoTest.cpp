/*
 * Runs the physics demo headless for its own set time and sorts its report lines by their wording,
 * counting overlaps as told by the gate and by the shuttle, and the placements found by ray.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/DemoRegistry.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class PhysicsDemo : public EngineTest {};

TEST_F(PhysicsDemo, ReportsPlacementsAndGateCrossings) {
    std::vector<std::string> lines;
    const auto* demo = BuildDemo("physics", lines);
    ASSERT_NE(demo, nullptr);
    TickSeconds(demo->headlessSeconds);

    int begins = 0;
    int ends = 0;
    int placements = 0;
    int probeBegins = 0;
    for (const std::string& line : lines) {
        if (line.find("Gate begins overlapping Shuttle") != std::string::npos) {
            ++begins;
        }
        if (line.find("Gate stops overlapping Shuttle") != std::string::npos) {
            ++ends;
        }
        if (line.find("Shuttle (its Probe) begins overlapping Gate") != std::string::npos) {
            ++probeBegins;
        }
        if (line.find("ray:") != std::string::npos) {
            ++placements;
        }
    }
    EXPECT_GE(begins, 1);
    EXPECT_GE(ends, 1);
    EXPECT_GE(probeBegins, 1) << "the shuttle's reporter names its child's trigger";
    // The run may end with the shuttle still inside the gate, which leaves one begin without its
    // stop: three begins and two stops pass, three and one do not.
    EXPECT_LE(begins - ends, 1);
    EXPECT_GE(placements, 9);
    EXPECT_NE(lines.back().find("FloatingCrate(3.00, 2.00, 3.00)"), std::string::npos) << lines.back();
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sf::test
