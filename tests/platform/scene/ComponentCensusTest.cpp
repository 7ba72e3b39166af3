/*
 * Checks that the census keeps a live count and a revision per component type, and that a change
 * to a derived type also shows in its base. Each test reads the numbers, acts through the
 * fixture's engine and compares the differences, because earlier scenes and objects may already be
 * counted. A table covers the ways components come and go; the other tests cover acts that must
 * leave the numbers alone and the counts of Transform and Component.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/ComponentCensus.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/Instantiate.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class Counted : public Component {
    SF_COMPONENT(Counted, Component)
};

// Adding one of these raises two counts, its own and Counted's, so the table expects 1 and 1 for
// it.
class CountedLeaf : public Counted {
    SF_COMPONENT(CountedLeaf, Counted)
};

// Absent from the table test, where its revision shows that changes do not leak to unrelated
// types.
class Bystander : public Component {
    SF_COMPONENT(Bystander, Component)
};

SF_REGISTER(Counted, type) {}
SF_REGISTER(CountedLeaf, type) {}
SF_REGISTER(Bystander, type) {}

class ComponentCensusTest : public EngineTest {};

// A scene of its own holding `holder`, which has a Counted and a child with a CountedLeaf; each case
// acts on it and says how many of each type come or go.
struct CensusCase {
    std::string name;
    // May destroy `holder` or unload `scene`, so the loop must not touch either after the call.
    std::function<void(Engine&, SceneObject& holder, Scene& scene)> act;
    int64_t counted;  // change of Counted's live count (a CountedLeaf counts too)
    int64_t leaves;   // change of CountedLeaf's
};

TEST_F(ComponentCensusTest, CountsWhatComesAndGoesByTypeAndBase) {
    const CensusCase cases[] = {
        {"add", [](Engine&, SceneObject& holder, Scene&) { holder.AddComponent<Counted>(); }, 1, 0},
        {"add a derived type",
         [](Engine&, SceneObject& holder, Scene&) { holder.AddComponent<CountedLeaf>(); }, 1, 1},
        {"add by type info",
         [](Engine&, SceneObject& holder, Scene&) { holder.AddComponent(CountedLeaf::StaticType()); }, 1, 1},
        {"remove at once",
         [](Engine&, SceneObject& holder, Scene&) {
             SceneObject::DestroyImmediate(*holder.GetComponent<Counted>());
         },
         -1, 0},
        {"remove at the end of the frame",
         [](Engine& engine, SceneObject& holder, Scene&) {
             // Destroy only marks the component; the tick makes it go. Without the tick both
             // differences would still be 0.
             SceneObject::Destroy(*holder.child(0).GetComponent<CountedLeaf>());
             engine.TickFrames(1);
         },
         -1, -1},
        {"destroy the parent",
         [](Engine&, SceneObject& holder, Scene&) { SceneObject::DestroyImmediate(holder); }, -2, -1},
        {"clone", [](Engine&, SceneObject& holder, Scene&) { Instantiate(holder); }, 2, 1},
        {"unload the scene",
         [](Engine& engine, SceneObject&, Scene& scene) {
             // The unload completes in the tick that follows, and takes the holder's Counted and
             // the child's CountedLeaf: -2 for the base type, -1 for the leaf.
             engine.scenes().UnloadSceneAsync(scene);
             engine.TickFrames(1);
         },
         -2, -1},
    };
    for (const CensusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene& scene = engine().scenes().CreateScene("census " + c.name);
        SceneObject& holder = scene.CreateObject("holder");
        holder.AddComponent<Counted>();
        SceneObject::Create("child", &holder).AddComponent<CountedLeaf>();
        // Read after the setup, so the two components just added are not part of the difference.
        const int64_t counted = ComponentCensus::liveCount<Counted>();
        const int64_t leaves = ComponentCensus::liveCount<CountedLeaf>();
        const uint64_t countedRevision = ComponentCensus::revision<Counted>();
        const uint64_t leafRevision = ComponentCensus::revision<CountedLeaf>();
        const uint64_t bystanders = ComponentCensus::revision<Bystander>();

        c.act(engine(), holder, scene);

        EXPECT_EQ(ComponentCensus::liveCount<Counted>() - counted, c.counted);
        EXPECT_EQ(ComponentCensus::liveCount<CountedLeaf>() - leaves, c.leaves);
        EXPECT_GT(ComponentCensus::revision<Counted>(), countedRevision);
        // The leaf revision must move exactly when leaves come or go: plain "add" expects it
        // unchanged although Counted's moved. This holds as long as no case adds and removes
        // leaves for a net change of 0.
        EXPECT_EQ(ComponentCensus::revision<CountedLeaf>() != leafRevision, c.leaves != 0);
        EXPECT_EQ(ComponentCensus::revision<Bystander>(), bystanders);
    }
}

// Only coming and going counts: activation, enabling and moves leave every revision as it was.
TEST_F(ComponentCensusTest, ActivationAndReparentingChangeNothing) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    Counted& counted = b.AddComponent<Counted>();
    const int64_t live = ComponentCensus::liveCount<Counted>();
    const uint64_t revision = ComponentCensus::revision<Counted>();
    const uint64_t transforms = ComponentCensus::revision<Transform>();
    b.SetActive(false);
    b.SetActive(true);
    counted.SetEnabled(false);
    b.transform().SetParent(&a.transform());
    engine().scenes().MakePersistent(b);
    // Gives work put off to the tick a chance to show in the numbers before they are compared.
    Tick();
    EXPECT_EQ(ComponentCensus::liveCount<Counted>(), live);
    EXPECT_EQ(ComponentCensus::revision<Counted>(), revision);
    EXPECT_EQ(ComponentCensus::revision<Transform>(), transforms);
}

// Every object has its transform, and every component is a Component.
TEST_F(ComponentCensusTest, TransformsAndComponentsAreCountedToo) {
    const int64_t transforms = ComponentCensus::liveCount<Transform>();
    const int64_t components = ComponentCensus::liveCount<Component>();
    SceneObject& o = Make("o");
    o.AddComponent<Bystander>();
    EXPECT_EQ(ComponentCensus::liveCount<Transform>(), transforms + 1);
    // Two more: the Bystander and the Transform that came with the object.
    EXPECT_EQ(ComponentCensus::liveCount<Component>(), components + 2);
    SceneObject::DestroyImmediate(o);
    EXPECT_EQ(ComponentCensus::liveCount<Transform>(), transforms);
    EXPECT_EQ(ComponentCensus::liveCount<Component>(), components);
}

}  // namespace
}  // namespace sf::test
