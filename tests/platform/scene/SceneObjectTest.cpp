/*
 * Covers scene objects as containers of components and as nodes of a tree, along with the
 * references that point at them. The lookup tests take a plain dynamic_cast over the component
 * list as the reference answer, so the type tables must agree with C++ itself. Destroy acts at the
 * next tick and DestroyImmediate at once, and the tests on references use both. The rest checks
 * activity, sibling order, searches and the count of registrations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// A capability that components implement besides their class.
class Hittable {
public:
    virtual ~Hittable() = default;
    virtual int Hit() = 0;
};

class Crate : public Component, public Hittable {
    SF_COMPONENT(Crate, Component)
    int id = 0;
    int Hit() override { return id; }
};

class Barrel : public Crate {
    SF_COMPONENT(Barrel, Crate)
};

class Plain : public Component {
    SF_COMPONENT(Plain, Component)
};

// Declares no type of its own, so the type tables take it for a Barrel.
class Keg : public Barrel {};

SF_REGISTER(Crate, type) {}
SF_REGISTER(Barrel, type) {}
SF_REGISTER(Plain, type) {}

// Keg merely inherits Barrel's declaration, so it must not count as declaring one. Its type
// information is Barrel's, and a lookup for Keg that relied on it would also return plain Barrels.
static_assert(DeclaresComponentType<Barrel> && DeclaresComponentType<Transform>);
static_assert(!DeclaresComponentType<Keg> && !DeclaresComponentType<Hittable> &&
              !DeclaresComponentType<Component>);

class SceneObjectTest : public EngineTest {};

// The lookups answer as a dynamic_cast over the components in order would.
template <class T>
void ExpectLookupsMatchDynamicCast(const char* what, const SceneObject& o, size_t expected) {
    // Both lookups must agree with the cast in content and in order. The expected count is checked
    // against the cast first, so a wrong setup cannot pass by leaving both sides empty.
    SCOPED_TRACE(what);
    std::vector<T*> cast;
    for (const auto& component : o.components()) {
        if (T* match = dynamic_cast<T*>(component.get()))
            cast.push_back(match);
    }
    EXPECT_EQ(cast.size(), expected);
    EXPECT_EQ(o.GetComponents<T>(), cast);
    EXPECT_EQ(o.GetComponent<T>(), cast.empty() ? nullptr : cast.front());
}

TEST_F(SceneObjectTest, LookupsByClassBaseInterfaceAndUndeclaredClassMatchADynamicCast) {
    SceneObject& o = Make("o");
    o.AddComponent<Plain>();
    o.AddComponent<Crate>();
    o.AddComponent<Keg>();
    o.AddComponent<Barrel>();
    // The components in order are Transform, Plain, Crate, Keg, Barrel. Crate matches the last
    // three, Barrel matches Keg and Barrel, and Hittable matches the same three as Crate through
    // its second base.
    ExpectLookupsMatchDynamicCast<Component>("Component", o, 5);
    ExpectLookupsMatchDynamicCast<Transform>("Transform", o, 1);
    ExpectLookupsMatchDynamicCast<Plain>("Plain", o, 1);
    ExpectLookupsMatchDynamicCast<Crate>("Crate", o, 3);
    ExpectLookupsMatchDynamicCast<Barrel>("Barrel", o, 2);
    ExpectLookupsMatchDynamicCast<Keg>("Keg", o, 1);
    ExpectLookupsMatchDynamicCast<Hittable>("Hittable", o, 3);
    SceneObject::DestroyImmediate(*o.GetComponent<Keg>());
    ExpectLookupsMatchDynamicCast<Barrel>("Barrel, the Keg removed", o, 1);
    ExpectLookupsMatchDynamicCast<Keg>("Keg, removed", o, 0);
}

TEST_F(SceneObjectTest, GetComponentFindsTheFirstMatchInComponentOrder) {
    SceneObject& o = Make("o");
    o.AddComponent<Plain>();
    // A Barrel is also a Crate and a Hittable, so with id 1 it wins the lookups by these three
    // types over the later Crate with id 2.
    o.AddComponent<Barrel>().id = 1;
    o.AddComponent<Crate>().id = 2;
    ASSERT_NE(o.GetComponent<Hittable>(), nullptr);
    EXPECT_EQ(o.GetComponent<Hittable>()->Hit(), 1);
    EXPECT_EQ(o.GetComponent<Crate>()->id, 1);
    EXPECT_EQ(o.GetComponent<Barrel>()->id, 1);
    EXPECT_EQ(o.GetComponents<Hittable>().size(), 2u);
    EXPECT_EQ(o.GetComponents<Component>().size(), 4u);  // the Transform is component 0
    EXPECT_EQ(o.GetComponent<Component>(), &o.transform());
    EXPECT_EQ(Make("empty").GetComponent<Hittable>(), nullptr);
}

TEST_F(SceneObjectTest, InterfaceRefsReadEmptyOnceTheComponentIsDestroyed) {
    SceneObject& o = Make("o");
    Crate& crate = o.AddComponent<Crate>();
    crate.id = 7;
    // Hittable is not derived from Component, yet the reference must follow the life of the
    // component that implements it.
    Ref<Hittable> hittable(o.GetComponent<Hittable>());
    Ref<Component> component(crate);
    ASSERT_TRUE(hittable);
    EXPECT_EQ(hittable->Hit(), 7);
    SceneObject::Destroy(crate);
    EXPECT_TRUE(hittable);
    Tick();
    EXPECT_FALSE(hittable);
    EXPECT_FALSE(component);
    EXPECT_EQ(hittable, nullptr);
    EXPECT_TRUE(Ref<SceneObject>(o));
}

TEST_F(SceneObjectTest, RefToAReusedSlotStaysEmpty) {
    Ref<SceneObject> stale(Make("first"));
    SceneObject::DestroyImmediate(*stale.Get());
    // Several new objects give the freed slot a chance to be taken again; the old reference must
    // not turn to the new occupant.
    for (int i = 0; i < 10; ++i)
        Make("reuse");
    EXPECT_FALSE(stale);
}

TEST_F(SceneObjectTest, ActivityIsOwnFlagAndEveryAncestors) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b", &a);
    SceneObject& c = Make("c", &b);
    // c keeps its own flag and loses just its activity in the hierarchy, so turning b on again
    // restores it without touching c.
    b.SetActive(false);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    b.SetActive(true);
    EXPECT_TRUE(c.activeInHierarchy());
}

TEST_F(SceneObjectTest, DestroyingObjectsAnywhereInTheirSiblingListKeepsTheOthersInOrder) {
    Scene& scene = engine().scenes().activeScene();
    SceneObject& parent = Make("Parent");
    std::vector<SceneObject*> roots;
    std::vector<SceneObject*> children;
    for (int i = 0; i < 6; ++i) {
        roots.push_back(&Make("Root" + std::to_string(i)));
        children.push_back(&Make("Child" + std::to_string(i), &parent));
    }
    // These are the first, a middle and the last child. Survivors are 1, 2 and 4 in both lists,
    // with Parent ahead of the roots because it is a root made before them.
    for (int i : {0, 3, 5}) {
        SceneObject::DestroyImmediate(*roots[static_cast<size_t>(i)]);
        SceneObject::DestroyImmediate(*children[static_cast<size_t>(i)]);
    }
    std::vector<std::string> rootNames;
    for (SceneObject* root : scene.rootObjects())
        rootNames.push_back(root->name());
    EXPECT_EQ(rootNames, (std::vector<std::string>{"Parent", "Root1", "Root2", "Root4"}));
    ASSERT_EQ(parent.childCount(), 3u);
    EXPECT_EQ(parent.transform().GetChild(0).sceneObject().name(), "Child1");
    EXPECT_EQ(parent.transform().GetChild(1).sceneObject().name(), "Child2");
    EXPECT_EQ(parent.transform().GetChild(2).sceneObject().name(), "Child4");
}

TEST_F(SceneObjectTest, NamesTagsLayersAndSearch) {
    SceneObject& a = Make("a");
    SceneObject& deep = Make("deep", &Make("mid", &a));
    deep.SetTag("Enemy");
    EXPECT_TRUE(deep.CompareTag("Enemy"));
    EXPECT_EQ(a.tag(), "Untagged");
    // 31 is the highest layer accepted; the values just outside the range, 32 and -1, throw.
    deep.SetLayer(31);
    EXPECT_EQ(deep.layer(), 31);
    EXPECT_THROW(deep.SetLayer(32), std::out_of_range);
    EXPECT_THROW(deep.SetLayer(-1), std::out_of_range);
    // FindChild takes a bare name and reaches below the direct children, while Transform::Find
    // follows a path of names and gives null when a step is missing.
    EXPECT_EQ(a.FindChild("deep"), &deep);
    EXPECT_EQ(a.transform().Find("mid/deep"), &deep.transform());
    EXPECT_EQ(a.transform().Find("mid/nothing"), nullptr);
    EXPECT_EQ(engine().scenes().activeScene().Find("deep"), &deep);
}

// Each object and component made counts once; activation, reparenting and destruction do not.
TEST_F(SceneObjectTest, RegistrationsCountEveryObjectAndComponentMade) {
    const uint64_t start = ObjectRegistry::registrations();
    SceneObject& a = Make("a");  // the object and its transform
    EXPECT_EQ(ObjectRegistry::registrations(), start + 2);
    a.AddComponent<Plain>();
    SceneObject& b = Make("b");
    const uint64_t made = ObjectRegistry::registrations();
    // Two for a, one for Plain and two for b make 5.
    EXPECT_EQ(made, start + 5);
    a.SetActive(false);
    a.SetActive(true);
    b.transform().SetParent(&a.transform());
    SceneObject::DestroyImmediate(b);
    EXPECT_EQ(ObjectRegistry::registrations(), made);
}

}  // namespace
}  // namespace sf::test
