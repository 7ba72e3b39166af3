// Failures inside the engine's own tick steps (input sources, tween update) are logged and the
// tick goes on; hook, overlap and tween-callback failures have tests of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "RuntimeComponents.h"
#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class FailingSource final : public TouchSource {
public:
    void Poll(double, TouchFeed&) override { throw std::runtime_error("finger fell off"); }
};

class PressingSource final : public TouchSource {
public:
    void Poll(double, TouchFeed& feed) override {
        if (!pressed_)
            feed.Down(7, {100.0f, 200.0f});
        pressed_ = true;
    }

private:
    bool pressed_ = false;
};

class TickGuard : public EngineTest {
protected:
    ~TickGuard() override { engine_.reset(); }
    std::vector<Hook> seen;
};

TEST_F(TickGuard, AFailingTouchSourceIsLoggedAndTheOthersAndTheFrameStillRun) {
    Make("witness").AddComponent<Witness>().seen = &seen;
    engine().input().AddSource(std::make_shared<FailingSource>());
    engine().input().AddSource(std::make_shared<PressingSource>());
    Tick(2);
    EXPECT_EQ(log().errorCount(), 2u);
    EXPECT_TRUE(log().Contains("finger fell off"));
    EXPECT_TRUE(log().Contains("touch source"));
    ASSERT_EQ(engine().input().touchCount(), 1);
    EXPECT_EQ(engine().input().GetTouch(0).position, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Hook::Frame), 2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), Hook::LateFrame), 2);
}

}  // namespace
}  // namespace sf::test
