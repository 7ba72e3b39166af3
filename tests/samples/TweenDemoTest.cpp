#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/DemoRegistry.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class TweenDemo : public EngineTest {};

TEST_F(TweenDemo, GalleryRunsAndReportsEveryObject) {
    std::vector<std::string> lines;
    const auto* demo = BuildDemo("tweens", lines);
    ASSERT_NE(demo, nullptr);
    TickSeconds(3.0f);
    ASSERT_GE(lines.size(), 6u);
    for (const char* name : {"Mover", "Dropper", "ShortTurn", "FullTurn", "Walker", "Nose"}) {
        EXPECT_NE(lines.back().find(name), std::string::npos) << name;
    }
    // Endless loops keep every tween alive (the rig's single move ended at 5 s, not yet).
    EXPECT_EQ(engine().tweens().activeCount(), 7u);
    EXPECT_NE(lines.front(), lines.back());
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sf::test
