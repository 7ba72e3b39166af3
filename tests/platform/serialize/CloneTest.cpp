/*
 * Checks how references between objects and components find their targets when a scene is read
 * from text and when an object or template is copied with Instantiate. Sources are built live or
 * parsed from JSON, and the results are compared by address, so a reference to an equal but
 * different object fails. Other tests cover when creation hooks run for a copy and which transform
 * values it gets. The template tests go through a file and the AssetRegistry root, or straight to
 * the parser.
 */
#include "SerializeTestSupport.h"
#include "TestComponents.h"
#include "platform/base/AssetRegistry.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/SceneFile.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class CloneTest : public EngineTest {
protected:
    // Recorder's counters are static and outlive a test. The fixture is constructed anew for each
    // test, so every body starts from zero counts.
    CloneTest() { Recorder::Reset(); }
};

TEST_F(CloneTest, InterfaceReferenceResolvesToTheFirstComponentThatImplementsIt) {
    // "victim" names just an object, while "target" also gives a component number. Listed
    // components count from 1, so component 2 of object 3 is its second Target, index 1 in
    // GetComponents.
    const std::string text = R"({"format": "sawfly-scene", "version": 1, "objects": [
        {"id": 1, "components": [{"type": "EveryKind", "fields": {"victim": 2, "target": {"object": 3, "component": 2}}}]},
        {"id": 2, "components": [{"type": "Decoy"}, {"type": "Target"}, {"type": "Target"}]},
        {"id": 3, "components": [{"type": "Target"}, {"type": "Target"}]}]})";
    Scene& scene = LoadText(engine(), text);
    const EveryKind& k = *scene.root(0).GetComponent<EveryKind>();
    SceneObject& second = scene.root(1);
    SceneObject& third = scene.root(2);
    // Object 2 lists a Decoy first, which does not implement Damageable, so the search passes it
    // and stops at the first of the two Targets.
    EXPECT_EQ(k.victim.Get(), static_cast<Damageable*>(second.GetComponents<Target>()[0]));
    EXPECT_EQ(k.target.Get(), third.GetComponents<Target>()[1]);
    k.victim->Hit();
    EXPECT_EQ(second.GetComponents<Target>()[0]->hits, 1);
}

TEST_F(CloneTest, WriterNamesTheExactComponentWhenItIsNotTheFirstOfItsKind) {
    SceneObject& holder = Make("Holder");
    SceneObject& targets = Make("Targets");
    targets.AddComponent<Target>();
    Target& second = targets.AddComponent<Target>();
    // Naming the object alone would read back as the first Target, as the test above shows, so the
    // writer has to add the component's number for this one.
    holder.AddComponent<EveryKind>().victim = Ref<Damageable>(static_cast<Damageable*>(&second));
    Scene& loaded = LoadText(engine(), SceneWriter::WriteScene(holder.scene()));
    // The indexes rely on Holder and Targets being the first two roots of their scene, in the
    // order they were made.
    const EveryKind& k = *loaded.root(0).GetComponent<EveryKind>();
    EXPECT_EQ(k.victim.Get(), static_cast<Damageable*>(loaded.root(1).GetComponents<Target>()[1]));
}

TEST_F(CloneTest, CloneRemapsReferencesInsideTheSubtreeAndKeepsOutsideOnes) {
    SceneObject& outside = Make("Outside");
    Target& outsideTarget = outside.AddComponent<Target>();
    SceneObject& root = Make("Enemy");
    SceneObject& blade = Make("Blade", &root);
    Target& inside = blade.AddComponent<Target>();
    EveryKind& k = root.AddComponent<EveryKind>();
    // The fields mix both kinds of target. other, target, crowd[0] and the waypoint's marker point
    // into the Enemy subtree, while anchor, victim and crowd[1] point to Outside. Remapping must
    // therefore reach plain fields, list elements and records nested in a list.
    k.other = Ref<SceneObject>(blade);
    k.anchor = Ref<Transform>(outside.transform());
    k.target = Ref<Target>(inside);
    k.victim = Ref<Damageable>(static_cast<Damageable*>(&outsideTarget));
    k.crowd = {Ref<SceneObject>(root), Ref<SceneObject>(outside)};
    k.level.waypoints = {Waypoint{{1, 2, 3}, Mood::Angry, Ref<Transform>(blade.transform())}};
    k.samples = {1.5f};

    SceneObject& copy = Instantiate(root);
    ASSERT_NE(&copy, &root);
    SceneObject& copyBlade = copy.child(0);
    const EveryKind& c = *copy.GetComponent<EveryKind>();
    EXPECT_EQ(c.other.Get(), &copyBlade);
    EXPECT_EQ(c.target.Get(), copyBlade.GetComponent<Target>());
    EXPECT_EQ(c.anchor.Get(), &outside.transform());
    EXPECT_EQ(c.victim.Get(), static_cast<Damageable*>(&outsideTarget));
    // A reference to the cloned root itself must follow to the new root, not just references to
    // its children.
    EXPECT_EQ(c.crowd[0].Get(), &copy);
    EXPECT_EQ(c.crowd[1].Get(), &outside);
    EXPECT_EQ(c.level.waypoints[0].marker.Get(), &copyBlade.transform());
    EXPECT_EQ(c.samples, k.samples);
    EXPECT_EQ(copy.name(), "Enemy");
}

TEST_F(CloneTest, CloneRunsCreationHooksAtOnceWhenActiveAndNoneWhenInactive) {
    SceneObject& source = Make("Source");
    source.AddComponent<Recorder>();
    Make("Child", &source).AddComponent<Recorder>();
    ASSERT_EQ(Recorder::creates, 2);
    // No Tick comes between the call and the check, so the hooks must run inside Instantiate: 2
    // from the source and 2 from the copy make 4.
    Instantiate(source);
    EXPECT_EQ(Recorder::creates, 4);
    // The child is still active in itself, but its inactive root must keep its Recorder from being
    // created too, so the count stays at 4.
    source.SetActive(false);
    SceneObject& sleeping = Instantiate(source);
    EXPECT_EQ(Recorder::creates, 4);
    EXPECT_FALSE(sleeping.activeSelf());
}

TEST_F(CloneTest, CloneUnderParentKeepsLocalValuesAndPlacementSetsWorldValues) {
    SceneObject& source = Make("Source");
    source.transform().SetLocalPosition({1, 2, 3});
    SceneObject& spawn = Make("Spawn");
    spawn.transform().SetLocalScale({2, 2, -2});
    spawn.transform().SetLocalPosition({10, 0, 0});
    // The local position is kept as it is, which puts the child at (10 + 2*1, 2*2, -2*3) = (12, 4,
    // -6) in the world.
    SceneObject& child = Instantiate(source, &spawn);
    EXPECT_EQ(child.parent(), &spawn);
    EXPECT_EQ(child.transform().localPosition(), glm::vec3(1, 2, 3));
    // Here the position is a world value, so the parent must be undone: the local position becomes
    // ((0 - 10) / 2, 5 / 2, 0) = (-5, 2.5, 0). Scales of two keep this exact enough for EXPECT_EQ.
    SceneObject& placed = Instantiate(source, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0), &spawn);
    EXPECT_EQ(placed.transform().position(), glm::vec3(0, 5, 0));
    EXPECT_EQ(spawn.childCount(), 2u);
}

TEST_F(CloneTest, TemplateFileInstantiatesUnderItsParent) {
    TempFolder folder("template");
    // The root must be set before Get, which looks up the template by a path relative to it.
    AssetRegistry::SetRoot(folder.path());
    SceneObject& source = Make("Enemy");
    source.transform().SetLocalPosition({0, 1, 0});
    SceneObject& eye = Make("Eye", &source);
    source.AddComponent<EveryKind>().other = Ref<SceneObject>(eye);
    source.AddComponent<Recorder>();
    folder.Write("templates/enemy.json", SceneWriter::WriteTemplate(source));
    // Adding the Recorder to the source already counted one creation, so the copy is measured as a
    // difference.
    const int createsBefore = Recorder::creates;

    TemplateRef enemy = AssetRegistry::Get<Template>("templates/enemy.json");
    SceneObject& spawn = Make("Spawn");
    SceneObject& copy = Instantiate(*enemy, &spawn);
    EXPECT_EQ(copy.parent(), &spawn);
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(copy.GetComponent<EveryKind>()->other.Get(), &copy.child(0));
    EXPECT_EQ(Recorder::creates, createsBefore + 1);
    // The root is global state and must not carry over into the next test.
    AssetRegistry::SetRoot({});
}

TEST_F(CloneTest, TemplateWithTwoRootsIsRejected) {
    const std::string text =
        R"({"format": "sawfly-template", "version": 1, "objects": [{"id": 1}, {"id": 2}]})";
    // Neither object names a parent, so both are roots. Each is valid alone, which leaves the
    // second root as the reason for the throw.
    EXPECT_THROW(SceneDocument::Parse(text, "two.json", SceneFileKind::Template), SceneFileError);
}

}  // namespace
}  // namespace sf::test
