// Hooks that edit the world while the engine walks it: the walk must neither skip nor touch freed
// objects (run under the asan preset too).
#include <gtest/gtest.h>

#include <functional>

#include "LifecycleRecorder.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// Runs a test-supplied action from one of its hooks.
class Meddler : public Component {
    SF_COMPONENT(Meddler, Component)
    std::function<void(Meddler&)> onFrame, onDisable, onDestroy;

    void OnFrame() override { Run(onFrame); }
    void OnDisable() override { Run(onDisable); }
    void OnDestroy() override { Run(onDestroy); }

private:
    // Runs an action at most once. It is moved to a local and the member cleared before the call,
    // so a hook entered again from inside the action finds nothing to run, and the closure
    // outlives the component if the action destroys it. Nothing may use `this` after the call.
    void Run(std::function<void(Meddler&)>& action) {
        if (action) {
            auto call = std::move(action);
            action = nullptr;
            call(*this);
        }
    }
};

SF_REGISTER(Meddler, type) {}

class HookEdits : public EngineTest {
protected:
    HookEdits() { LifecycleRecorder::journal = &journal; }
    // The journal pointer is static and outlives the fixture. It is cleared before the vector and
    // the base fixture go, so a hook run during teardown records nothing instead of writing to a
    // dead vector.
    ~HookEdits() override { LifecycleRecorder::journal = nullptr; }
    // The label must be set before AddComponent, since the recorder's constructor copies it. It
    // stays set afterwards: a recorder added without this helper takes the last label used.
    LifecycleRecorder& Record(SceneObject& o, const std::string& label) {
        LifecycleRecorder::nextLabel = label;
        LifecycleRecorder& r = o.AddComponent<LifecycleRecorder>();
        r.recordFrames = false;
        return r;
    }
    std::vector<std::string> journal;
};

TEST_F(HookEdits, DestroyHookAddingChildrenAndComponentsToTheDyingObject) {
    SceneObject& parent = Make("parent");
    SceneObject& child = Make("child", &parent);
    Record(child, "child");
    child.AddComponent<Meddler>().onDestroy = [&](Meddler&) {
        for (int i = 0; i < 20; ++i)
            Make("late child", &parent);
        // These recorders take the label last set, "parent". The single "parent.destroy" expected
        // below therefore also means that none of the twenty gets a destroy hook.
        for (int i = 0; i < 20; ++i)
            child.AddComponent<LifecycleRecorder>();
    };
    Record(parent, "parent");
    Ref<SceneObject> ref(parent);
    Tick();
    SceneObject::Destroy(parent);
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.destroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "parent.destroy"), 1);
}

TEST_F(HookEdits, ChildDestroyHookDestroyingItsParentAtOnce) {
    SceneObject& parent = Make("parent");
    Record(parent, "parent");
    SceneObject& child = Make("child", &parent);
    // Children are destroyed first, so this hook runs while the parent's own destruction is under
    // way and asks for it a second time. Each recorder must still see exactly one destroy.
    child.AddComponent<Meddler>().onDestroy = [&](Meddler&) { SceneObject::DestroyImmediate(parent); };
    Record(child, "child");
    Ref<SceneObject> ref(parent);
    Tick();
    SceneObject::Destroy(parent);
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "parent.destroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.destroy"), 1);
}

TEST_F(HookEdits, DisableHookReshapingTheTreeDuringDeactivation) {
    SceneObject& root = Make("root");
    SceneObject& a = Make("a", &root);
    SceneObject& b = Make("b", &root);
    Record(b, "b");
    // Runs in the middle of the walk over root's children: the list grows by twenty, loses b, and
    // the object being switched off gains a component.
    a.AddComponent<Meddler>().onDisable = [&](Meddler& self) {
        for (int i = 0; i < 20; ++i)
            Make("extra", &root);
        b.transform().SetParent(nullptr);
        // Labelled "b", the last label set, so the zero count of "b.disable" covers this recorder
        // as well.
        self.sceneObject().AddComponent<LifecycleRecorder>();
    };
    Tick();
    root.SetActive(false);
    // b left the inactive tree before the walk reached it, so it stays enabled.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.disable"), 0);
    EXPECT_TRUE(b.activeInHierarchy());
}

TEST_F(HookEdits, FrameHookDestroyingLaterComponentsAtOnce) {
    SceneObject& victim = Make("victim");
    Record(victim, "victim");
    SceneObject& killer = Make("killer");
    killer.AddComponent<Meddler>().onFrame = [&](Meddler&) {
        SceneObject::DestroyImmediate(victim);
        // Needed because the label last set by then is "after", and a new recorder records frames
        // by default: its "after.frame" entries would upset the count below.
        LifecycleRecorder::nextLabel = "newcomer";
        Make("newcomer").AddComponent<LifecycleRecorder>();
    };
    SceneObject& after = Make("after");
    Record(after, "after").recordFrames = true;
    Tick(2);
    // One entry for each of the two ticks: removing and adding components during the walk neither
    // skips this one nor runs it twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.frame"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.destroy"), 1);
}

TEST_F(HookEdits, DestroyRequestedFromADestroyHookTakesEffectTheSameFrame) {
    SceneObject& first = Make("first");
    SceneObject& second = Make("second");
    Record(second, "second");
    // The request arrives while the tick is already destroying `first`. Only one tick follows, so
    // `second` must go in that same pass.
    first.AddComponent<Meddler>().onDestroy = [&](Meddler&) { SceneObject::Destroy(second); };
    Ref<SceneObject> ref(second);
    Tick();
    SceneObject::Destroy(first);
    Tick();
    EXPECT_FALSE(ref);
}

TEST_F(HookEdits, DisableHookDestroyingItsOwnObjectAtOnce) {
    SceneObject& parent = Make("parent");
    parent.AddComponent<Meddler>().onDisable = [&](Meddler&) { SceneObject::DestroyImmediate(parent); };
    SceneObject& child = Make("child", &parent);
    Record(child, "child");
    Ref<SceneObject> ref(parent);
    Tick();
    // The hook destroys the parent and its child inside this call, so `parent` and `child` dangle
    // afterwards and only `ref` may be asked.
    parent.SetActive(false);
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.destroy"), 1);
}

TEST_F(HookEdits, DisableHookOfADestroyedComponentDestroyingItAtOnce) {
    SceneObject& o = Make("o");
    Meddler& m = o.AddComponent<Meddler>();
    // Destroying a component disables it first, so this asks for the same destruction from within
    // it. Run has already cleared the action, which keeps it from repeating.
    m.onDisable = [](Meddler& self) { SceneObject::DestroyImmediate(self); };
    Ref<Meddler> ref(m);
    Tick();
    SceneObject::DestroyImmediate(m);
    EXPECT_FALSE(ref);
    // What remains is the object's Transform.
    EXPECT_EQ(o.components().size(), 1u);
}

TEST_F(HookEdits, TransformCannotBeDestroyed) {
    SceneObject& o = Make("o");
    SceneObject::Destroy(o.transform());
    SceneObject::DestroyImmediate(o.transform());
    Tick();
    EXPECT_TRUE(o.transform().IsAlive());
    // One error for each refused call, the deferred one and the immediate one.
    EXPECT_EQ(log().errorCount(), 2u);
    EXPECT_TRUE(log().Contains("Transform of 'o'"));
}

}  // namespace
}  // namespace sf::test
