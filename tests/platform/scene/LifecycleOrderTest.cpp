// Hook order for every way a component comes to life, is switched off and goes. Each case scripts a
// small world and compares the full journal; "|" marks the end of a tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LifecycleRecorder.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

using Journal = std::vector<std::string>;

// What a script works with. `journal` is the vector the recorders write to, so notes and tick
// marks fall between hook entries in the order things happened.
struct World {
    Engine& engine;
    Journal& journal;

    // The mark is written after the engine's tick returns, so destruction at the end of a frame
    // appears before its "|".
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(Engine::kHeadlessFrameTime);
            journal.push_back("|");
        }
    }
    void Note(const std::string& text) { journal.push_back(text); }
};

// Adds a recorder of type T under a label, which must be set first because the constructor copies
// it. On an active object create and enable are already in the journal when this returns; `frames`
// can still be set afterwards, as frame hooks wait for a tick.
template <class T = LifecycleRecorder>
T& Record(SceneObject& object, const std::string& label, bool frames = true) {
    LifecycleRecorder::nextLabel = label;
    T& recorder = object.AddComponent<T>();
    recorder.recordFrames = frames;
    return recorder;
}

struct LifecycleCase {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(World&)> script;
    Journal expected;
};

// Lets the test framework print a case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const LifecycleCase& c) {
    return out << c.name;
}

const LifecycleCase kCases[] = {
    {"AddToActiveObjectCreatesAtOnceAndStartsNextTick",
     [](World& w) {
         SceneObject& a = SceneObject::Create("a");
         w.Note("add");
         // Create and enable run inside this call, hence between "add" and "added". Start waits
         // for the first tick and does not come again in the second.
         Record(a, "a");
         w.Note("added");
         w.Tick(2);
     },
     {"add", "a.create", "a.enable", "added", "a.start", "a.frame", "a.late", "|", "a.frame", "a.late", "|"}},

    {"InactiveRootGetsNothingUntilActivated",
     [](World& w) {
         SceneObject& a = SceneObject::Create("a");
         a.SetActive(false);
         Record(a, "a");
         SceneObject& child = SceneObject::Create("child", &a);
         Record(child, "child");
         w.Tick();
         w.Note("activate");
         // Brings both objects to life within the call, the parent's component before the child's,
         // each with create directly followed by enable. Their starts wait for the tick.
         a.SetActive(true);
         w.Note("activated");
         w.Tick();
     },
     {"|", "activate", "a.create", "a.enable", "child.create", "child.enable", "activated", "a.start",
      "child.start", "a.frame", "child.frame", "a.late", "child.late", "|"}},

    {"ChildOfInactiveParentWaitsForTheParent",
     [](World& w) {
         SceneObject& parent = SceneObject::Create("parent");
         parent.SetActive(false);
         SceneObject& child = SceneObject::Create("child", &parent);
         Record(child, "child", false);
         // The child's own flag is not enough while its parent is inactive: the first tick leaves
         // nothing but its "|".
         child.SetActive(true);
         w.Tick();
         parent.SetActive(true);
         w.Tick();
     },
     {"|", "child.create", "child.enable", "child.start", "|"}},

    {"DestroyRunsAtEndOfFrameChildrenFirstAndRefsReadEmptyAfter",
     [](World& w) {
         SceneObject& parent = SceneObject::Create("parent");
         Record(parent, "parent");
         SceneObject& child = SceneObject::Create("child", &parent);
         Record(child, "child");
         w.Tick();
         Ref<SceneObject> parentRef(parent);
         Ref<LifecycleRecorder> childRef(child.GetComponent<LifecycleRecorder>());
         // Only a request: the refs still read valid, and the next tick runs frame and late hooks
         // once more before the child and then the parent are disabled and destroyed.
         SceneObject::Destroy(parent);
         w.Note(parentRef && childRef ? "refs valid" : "refs empty");
         w.Tick();
         // With "or" here and "and" above, a single ref in the wrong state changes the note in
         // either place.
         w.Note(parentRef || childRef ? "refs valid" : "refs empty");
         w.Tick();
     },
     {"parent.create",
      "parent.enable",
      "child.create",
      "child.enable",
      "parent.start",
      "child.start",
      "parent.frame",
      "child.frame",
      "parent.late",
      "child.late",
      "|",
      "refs valid",
      "parent.frame",
      "child.frame",
      "parent.late",
      "child.late",
      "child.disable",
      "child.destroy",
      "parent.disable",
      "parent.destroy",
      "|",
      "refs empty",
      "|"}},

    {"DestroyImmediateActsAtOnce",
     [](World& w) {
         SceneObject& a = SceneObject::Create("a");
         Record(a, "a", false);
         w.Tick();
         Ref<SceneObject> ref(a);
         // Disable and destroy run inside the call, so the ref is empty without another tick.
         SceneObject::DestroyImmediate(a);
         w.Note(ref ? "ref valid" : "ref empty");
     },
     {"a.create", "a.enable", "a.start", "|", "a.disable", "a.destroy", "ref empty"}},

    {"DestroyedComponentGoesAloneAtEndOfFrame",
     [](World& w) {
         SceneObject& a = SceneObject::Create("a");
         LifecycleRecorder& first = Record(a, "first", false);
         Record(a, "second", false);
         w.Tick();
         SceneObject::Destroy(first);
         // A component marked for destruction is still found until the frame ends, so both are
         // counted here and one after the tick.
         w.Note(a.GetComponents<LifecycleRecorder>().size() == 2 ? "two" : "not two");
         w.Tick();
         w.Note(a.GetComponents<LifecycleRecorder>().size() == 1 ? "one" : "not one");
     },
     {"first.create", "first.enable", "second.create", "second.enable", "first.start", "second.start", "|",
      "two", "first.disable", "first.destroy", "|", "one"}},

    {"DestroyBeforeStartSkipsTheStart",
     [](World& w) {
         SceneObject& a = SceneObject::Create("a");
         Record(a, "a");
         // Comes before the first tick, so the component goes without a start. It records frames,
         // yet no frame or late entry appears either.
         SceneObject::Destroy(a);
         w.Tick();
     },
     {"a.create", "a.enable", "a.disable", "a.destroy", "|"}},

    {"DisabledComponentIsCreatedButNotEnabledOrStarted",
     [](World& w) {
         SceneObject& a = SceneObject::Create("a");
         a.SetActive(false);
         LifecycleRecorder& r = Record(a, "a", false);
         // Activation then gives create alone. Enabling it later runs enable at once, and start
         // follows in the next tick.
         r.SetEnabled(false);
         a.SetActive(true);
         w.Tick();
         r.SetEnabled(true);
         w.Tick();
     },
     {"a.create", "|", "a.enable", "a.start", "|"}},

    {"DeactivationStopsFrameHooksAndEndsRoutines",
     [](World& w) {
         SceneObject& parent = SceneObject::Create("parent");
         Record(parent, "parent");
         SceneObject& child = SceneObject::Create("child", &parent);
         // Frame entries are off for the child, so what it writes in the ticks comes from its
         // routine alone.
         LifecycleRecorder& c = Record(child, "child", false);
         w.Tick();
         // The routine runs to its first wait inside this call, giving the entry before
         // "parent.frame". The tick resumes it between the frame and late hooks, giving the
         // second.
         c.StartRoutine(c.Pulse());
         w.Tick();
         parent.SetActive(false);
         w.Note(w.engine.routines().runningCount() == 0 ? "no routines" : "routines left");
         w.Tick();
         // Enable runs again, but create and start do not, and the ended routine stays ended.
         parent.SetActive(true);
         w.Tick();
     },
     {"parent.create",
      "parent.enable",
      "child.create",
      "child.enable",
      "parent.start",
      "child.start",
      "parent.frame",
      "parent.late",
      "|",
      "child.routine",
      "parent.frame",
      "child.routine",
      "parent.late",
      "|",
      "parent.disable",
      "child.disable",
      "no routines",
      "|",
      "parent.enable",
      "child.enable",
      "parent.frame",
      "parent.late",
      "|"}},

    {"DisabledComponentKeepsItsRoutines",
     [](World& w) {
         SceneObject& a = SceneObject::Create("a");
         LifecycleRecorder& r = Record(a, "a");
         w.Tick();
         r.SetEnabled(false);
         // Started while the component is disabled, it still writes one entry at once and one in
         // each of the two ticks. Frame and late hooks stay silent throughout.
         r.StartRoutine(r.Pulse());
         w.Tick(2);
     },
     {"a.create", "a.enable", "a.start", "a.frame", "a.late", "|", "a.disable", "a.routine", "a.routine", "|",
      "a.routine", "|"}},

    {"ReparentingUnderAnInactiveObjectDisables",
     [](World& w) {
         SceneObject& hidden = SceneObject::Create("hidden");
         hidden.SetActive(false);
         SceneObject& a = SceneObject::Create("a");
         Record(a, "a", false);
         w.Tick();
         // Moving under an inactive parent disables within the call, and moving out enables again,
         // with no tick between. Start is not repeated.
         a.transform().SetParent(&hidden.transform());
         w.Note("moved in");
         a.transform().SetParent(nullptr);
         w.Note("moved out");
     },
     {"a.create", "a.enable", "a.start", "|", "a.disable", "moved in", "a.enable", "moved out"}},

    {"ExecutionOrderOrdersStartsAndFrameHooks",
     [](World& w) {
         SceneObject& a = SceneObject::Create("a");
         // Added in the reverse of their execution order. Create and enable follow the order of
         // adding, because each pair runs inside its own AddComponent; start, frame and late
         // follow the execution order -10, 0, 10. "late.late" is the late hook of the recorder
         // labelled "late".
         Record<LateRecorder>(a, "late");
         Record<LifecycleRecorder>(a, "mid");
         Record<EarlyRecorder>(a, "early");
         w.Tick();
     },
     {"late.create", "late.enable", "mid.create", "mid.enable", "early.create", "early.enable", "early.start",
      "mid.start", "late.start", "early.frame", "mid.frame", "late.frame", "early.late", "mid.late",
      "late.late", "|"}},

    {"ExecutionOrderOrdersCreationWithinOneActivation",
     [](World&) {
         SceneObject& a = SceneObject::Create("a");
         a.SetActive(false);
         Record<LateRecorder>(a, "late", false);
         Record<LifecycleRecorder>(a, "mid", false);
         Record<EarlyRecorder>(a, "early", false);
         // Here all three wait for this one activation, so creation is sorted by execution order
         // too. Create and enable stay paired for each component; it is not all creates and then
         // all enables.
         a.SetActive(true);
     },
     {"early.create", "early.enable", "mid.create", "mid.enable", "late.create", "late.enable"}},
};

class LifecycleOrder : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {
protected:
    LifecycleOrder() { LifecycleRecorder::journal = &journal_; }
    // Clears the static pointer before `journal_` and the base fixture are destroyed, so later
    // hooks have no dead vector to write to.
    ~LifecycleOrder() override { LifecycleRecorder::journal = nullptr; }
    Journal journal_;
};

TEST_P(LifecycleOrder, JournalMatches) {
    World world{engine(), journal_};
    GetParam().script(world);
    // Compares the whole journal, so a missing, extra or swapped entry fails the case.
    EXPECT_EQ(journal_, GetParam().expected);
    EXPECT_EQ(log().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sf::test
