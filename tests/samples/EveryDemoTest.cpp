// Every registered demo builds, is staged as `sawfly --demo` stages it, and runs headless for a few
// frames without an error in the debug log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/DemoRegistry.h"
#include "samples/kit/DemoStage.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

std::vector<std::string> DemoNames() {
    std::vector<std::string> names;
    for (const sf::DemoInfo* demo : sf::DemoRegistry::All())
        names.push_back(demo->name);
    return names;
}

class EveryDemo : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryDemo, BuildsAndRunsHeadless) {
    std::vector<std::string> lines;
    ASSERT_NE(BuildDemo(GetParam(), lines), nullptr);
    sf::StageDemoScene(engine().scenes().activeScene());
    Tick(30);
    EXPECT_EQ(log().errorCount(), 0u) << testing::PrintToString(log().messages());
}

// Test names cannot hold '-'.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryDemo, ::testing::ValuesIn(DemoNames()), TestName);

}  // namespace
}  // namespace sawfly::test
