// An exception escaping one component's hook is logged and every other component still gets it.
#include <gtest/gtest.h>

#include "RuntimeComponents.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// One parameter of the suite: the hook that throws, and the name that ends up in the test's name.
struct HookCase {
    const char* name;
    Hook hook;
};

// gtest prints a failing parameter through this operator.
std::ostream& operator<<(std::ostream& out, const HookCase& c) {
    return out << c.name;
}

class HookError : public EngineTest, public ::testing::WithParamInterface<HookCase> {
protected:
    // The witnesses write into members of this fixture up to the engine's shutdown.
    ~HookError() override { engine_.reset(); }
    std::vector<Hook> seen;
    std::vector<Hook> seenElsewhere;
};

TEST_P(HookError, IsLoggedAndTheNextComponentStillRuns) {
    const Hook hook = GetParam().hook;
    SceneObject& object = Make("victim");
    // Inactive during setup, because hook and seen are assigned after AddComponent returns. A
    // Create or Enable hook running earlier would meet the defaults, Hook::Frame and no list.
    object.SetActive(false);
    object.AddComponent<Thrower>().hook = hook;
    // Added after the Thrower on the same object, so it comes next in line when the Thrower's hook
    // fails.
    Witness& witness = object.AddComponent<Witness>();
    witness.seen = &seen;
    Witness& elsewhere = Make("elsewhere").AddComponent<Witness>();
    elsewhere.seen = &seenElsewhere;

    object.SetActive(true);
    Tick(2);
    if (hook == Hook::Disable) {
        object.SetActive(false);
    }
    if (hook == Hook::Destroy) {
        SceneObject::Destroy(object);
        // Destroy only requests the removal; the tick carries it out and calls the Destroy hooks.
        Tick();
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), hook), seen.end());
    // At least one, since per-tick hooks such as Frame throw again in the second tick.
    EXPECT_GE(log().errorCount(), 1u);
    EXPECT_TRUE(log().Contains("boom"));
    EXPECT_TRUE(log().Contains("Thrower on 'victim'"));
    // Play goes on: other objects keep ticking.
    const size_t before = seenElsewhere.size();
    Tick();
    EXPECT_GT(seenElsewhere.size(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HookError,
    ::testing::Values(HookCase{"Create", Hook::Create}, HookCase{"Enable", Hook::Enable},
                      HookCase{"Start", Hook::Start}, HookCase{"PhysicsStep", Hook::PhysicsStep},
                      HookCase{"Frame", Hook::Frame}, HookCase{"LateFrame", Hook::LateFrame},
                      HookCase{"Disable", Hook::Disable}, HookCase{"Destroy", Hook::Destroy}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HookError, FrameHookErrorRepeatsEachTickWithoutStoppingTheTick) {
    // Throws from Frame, the Thrower's default hook, so three ticks log exactly three errors.
    Make("a").AddComponent<Thrower>();
    Make("b").AddComponent<Witness>().seen = &seen;
    Tick(3);
    EXPECT_EQ(log().errorCount(), 3u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Hook::LateFrame), 3);
}

}  // namespace
}  // namespace sf::test
