#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/MouseFinger.h"
#include "platform/input/ScriptedFinger.h"

namespace sf {
namespace {

// Feeds recorded events back in, update by update: a stand-in for the replay's source.
class Feeder final : public TouchSource {
public:
    std::vector<TouchFeed::Event> next;
    void Poll(double, TouchFeed& feed) override {
        for (const TouchFeed::Event& e : next)
            feed.Push(e);
        next.clear();
    }
};

bool Same(const std::vector<Touch>& a, const std::vector<Touch>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].fingerId != b[i].fingerId || a[i].position != b[i].position ||
            a[i].deltaPosition != b[i].deltaPosition || a[i].phase != b[i].phase)
            return false;
    }
    return true;
}

// The mouse, a real finger and two scripted fingers at once, with a press and release inside one
// update: the observed events, fed to a second Input update by update, give the same touches.
TEST(InputObserver, SeesEveryEventOnceAndTheyRebuildTheSameTouches) {
    Input live;
    std::vector<std::vector<TouchFeed::Event>> observed;
    live.SetObserver(
        [&observed](const std::vector<TouchFeed::Event>& events) { observed.push_back(events); });
    auto steering = std::make_shared<ScriptedFinger>(-300);
    steering->Press(0.1, {100, 100}).MoveTo(0.5, {400, 100}).Release(0.6);
    auto tapper = std::make_shared<ScriptedFinger>(-301);
    tapper->Press(0.25, {50, 900}).Release(0.26);
    live.AddSource(steering);
    live.AddSource(tapper);
    MouseFinger mouse(live.feed());

    Input replayed;
    auto feeder = std::make_shared<Feeder>();
    replayed.AddSource(feeder);
    for (int frame = 0; frame < 12; ++frame) {
        if (frame == 2)
            mouse.ButtonDown({10, 20});
        if (frame == 3)
            live.feed().Down(0, {700, 700});
        if (frame == 4)
            mouse.Motion({15, 25});
        if (frame == 6) {
            mouse.Lost();
            live.feed().Up(0, {710, 690});
        }
        live.Update(0.05 * frame);
        feeder->next = observed.back();
        replayed.Update(0.0);
        ASSERT_TRUE(Same(live.touches(), replayed.touches())) << "frame " << frame;
    }
    size_t count = 0;
    for (const auto& events : observed)
        count += events.size();
    // Mouse down, move, cancel; finger down, up; steering down, moves, up; tapper down, up.
    EXPECT_GE(count, 10u);
    EXPECT_EQ(observed.size(), 12u);
}

}  // namespace
}  // namespace sf
