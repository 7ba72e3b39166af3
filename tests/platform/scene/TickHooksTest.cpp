// A component is called only for the tick hooks its type overrides: the rest are Component's empty
// ones. The order among those called stays execution order, then creation order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace sf::test {
namespace {

std::vector<std::string>* gCalls = nullptr;

void Note(const std::string& call) {
    if (gCalls != nullptr)
        gCalls->push_back(call);
}

// OnStart is not a tick hook, so overriding it must leave the hook mask of this type empty.
class NoTickHooks : public Component {
    SF_COMPONENT(NoTickHooks, Component)
    void OnStart() override { Note("start"); }
};

class FrameHook : public Component {
    SF_COMPONENT(FrameHook, Component)
    std::string label = "frame";
    void OnFrame() override { Note(label); }
};

// Inherits the frame hook and adds a physics step.
class FrameAndStep : public FrameHook {
    SF_COMPONENT(FrameAndStep, FrameHook)
    void OnPhysicsStep() override { Note("step"); }
};

// The override is private, so the hook must be recognised without naming the member from outside,
// and still be called through the virtual function of the base.
class PrivateLateFrame : public Component {
    SF_COMPONENT(PrivateLateFrame, Component)

private:
    void OnLateFrame() override { Note("late"); }
};

class EarlyFrame : public Component {
    SF_COMPONENT(EarlyFrame, Component)
    void OnFrame() override { Note("early frame"); }
};

SF_REGISTER(NoTickHooks, type) {}
SF_REGISTER(FrameHook, type) {}
SF_REGISTER(FrameAndStep, type) {}
SF_REGISTER(PrivateLateFrame, type) {}
SF_REGISTER(EarlyFrame, type) {
    // A lower order runs earlier: the frame hook of this type comes before those of components
    // with the default order, even if they were created first.
    type.Order(-5);
}

// Needs no running engine, hence no fixture: the mask belongs to the type. An inherited override
// counts too, so FrameAndStep has both the frame and the physics bit.
TEST(TickHooks, ATypeKnowsTheHooksItOverrides) {
    struct Case {
        const TypeInfo& type;
        uint8_t hooks;
    };
    const Case cases[] = {
        {NoTickHooks::StaticType(), 0},
        {FrameHook::StaticType(), kFrameHook},
        {FrameAndStep::StaticType(), kFrameHook | kPhysicsStepHook},
        {PrivateLateFrame::StaticType(), kLateFrameHook},
        {Transform::StaticType(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type.tickHooks, c.hooks) << c.type.name;
    }
}

class TickHookCalls : public EngineTest {
protected:
    TickHookCalls() { gCalls = &calls; }
    ~TickHookCalls() override { gCalls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(TickHookCalls, EachHookReachesItsOverridersInOrder) {
    SceneObject& a = Make("a");
    a.AddComponent<NoTickHooks>();
    a.AddComponent<FrameHook>().label = "frame 1";
    a.AddComponent<PrivateLateFrame>();
    SceneObject& b = Make("b");
    b.AddComponent<FrameAndStep>().label = "frame 2";
    b.AddComponent<EarlyFrame>();
    // Uses up the start hook, so that after the clear the list holds tick hooks alone.
    Tick();
    calls.clear();
    engine().time().SetTimeScale(0.0f);  // no physics step in this tick
    Tick();
    // The early type leads by its order although it was added last. The two frame hooks follow in
    // creation order, and the late hook comes after all frame hooks even though its component was
    // created before frame 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"early frame", "frame 1", "frame 2", "late"}));
    engine().time().SetTimeScale(1.0f);
    calls.clear();
    Tick(3);
    // 3 ticks of 1/60 s hold 2 or 3 fixed steps of 0.02 s; every step comes before the frame hooks.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "step");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late"), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "start"), 0);
}

TEST_F(TickHookCalls, AComponentLeavesOnlyTheListsItWasIn) {
    SceneObject& o = Make("o");
    FrameAndStep& both = o.AddComponent<FrameAndStep>();
    PrivateLateFrame& late = o.AddComponent<PrivateLateFrame>();
    Tick();
    // Takes the component out of both lists it was in, frame and physics step, and must leave the
    // late frame list alone.
    both.SetEnabled(false);
    calls.clear();
    Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    both.SetEnabled(true);
    late.SetEnabled(false);
    calls.clear();
    engine().time().SetTimeScale(0.0f);
    Tick();
    // Enabled again, the first component is back in the frame list. The zero time scale keeps its
    // step out of the journal, and the late component is now the one missing.
    EXPECT_EQ(calls, (std::vector<std::string>{"frame"}));
}

}  // namespace
}  // namespace sf::test
