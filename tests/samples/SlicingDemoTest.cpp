/*
 * Runs the slicing demo headless for its own set time, then checks the report for both halves of
 * each shape and the scene for leftover pieces.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/DemoRegistry.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace sawfly {
namespace {

class SlicingDemo : public sf::test::EngineTest {};

TEST_F(SlicingDemo, CutsEveryShapeAndReportsBothHalves) {
    std::vector<std::string> lines;
    const auto* demo = BuildDemo("slicing", lines);
    ASSERT_NE(demo, nullptr);
    TickSeconds(demo->headlessSeconds);

    ASSERT_GE(lines.size(), 3u);
    for (const char* shape : {"Cube", "Sphere", "Sheet"}) {
        bool seen = false;
        for (const std::string& line : lines) {
            // Both halves must be named in the same line. The trailing space ends the name, so a
            // longer one such as "Cube_positive_2" does not match.
            if (line.find(std::string(shape) + "_positive ") != std::string::npos &&
                line.find(std::string(shape) + "_negative ") != std::string::npos) {
                seen = true;
            }
        }
        EXPECT_TRUE(seen) << shape;
    }
    EXPECT_NE(lines[0].find("Cube_positive 60 vertices 22 triangles"), std::string::npos) << lines[0];
    EXPECT_EQ(log().errorCount(), 0u);
    // Old halves are cleared away: the scene stays small.
    EXPECT_LT(engine().scenes().activeScene().rootCount(), 12u);
}

}  // namespace
}  // namespace sawfly
