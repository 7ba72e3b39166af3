/*
 * Checks that a scene written to text and read back is the same scene. BuildScene fills one with
 * awkward values and references, SceneWriter turns it into text, and LoadText makes a second scene
 * whose text, values and reference targets are compared with the first. Two more tests load JSON
 * written by hand, to see which of two stored rotations wins and when the hooks run. The fixture
 * points the global AssetRegistry at a folder of its own, because the scene refers to a template
 * file written there.
 */
#include <cmath>
#include <limits>

#include "SerializeTestSupport.h"
#include "TestComponents.h"
#include "platform/base/AssetRegistry.h"
#include "platform/serialize/SceneFile.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

class RoundTripTest : public EngineTest {
protected:
    // Each BuildScene writes its own spawn.json, so the cache is cleared to keep an asset from an
    // earlier test from being used in its place.
    RoundTripTest() : folder_("roundtrip") {
        AssetRegistry::SetRoot(folder_.path());
        AssetRegistry::ClearCache();
    }
    // The body runs before folder_ is destroyed, so the registry lets go of the path first.
    ~RoundTripTest() override { AssetRegistry::SetRoot({}); }

    // A scene that uses every field kind, with values that are hard to write exactly.
    Scene& BuildScene() {
        Scene& scene = engine().scenes().CreateScene("source");
        SceneObject& root = scene.CreateObject("Level");
        root.SetTag("Respawn");
        root.SetLayer(7);
        // 0.1f has no exact binary form and the three sizes lie far apart, so the text needs
        // enough digits to give back the same float; nine significant digits are enough for any.
        root.transform().SetLocalPosition({0.1f, -2.5e-7f, 123456.789f});
        root.transform().SetLocalEulerAngles({10.0f, 33.3f, -90.0f});
        root.transform().SetLocalScale({1.0f, 2.0f, -2.0f});
        SceneObject& a = SceneObject::Create("A", &root);
        a.AddComponent<Decoy>().weight = 0.3f;
        Target& target = a.AddComponent<Target>();
        target.hits = -4;
        SceneObject& b = SceneObject::Create("B", &root);
        // C sits below the inactive B, so a reference to C must also survive when its target is
        // not active in the scene.
        b.SetActive(false);
        SceneObject& c = SceneObject::Create("C", &b);
        c.AddComponent<Recorder>().SetEnabled(false);

        // Added after A, B and C because the reference fields below need those objects to exist.
        EveryKind& k = root.AddComponent<EveryKind>();
        k.flag = true;
        // The smallest int32 has no positive counterpart, so reading the digits first and negating
        // afterwards in 32 bits would overflow.
        k.count = std::numeric_limits<int32_t>::min();
        k.speed = 1.0f / 3.0f;
        k.label = "quote \" and \\ and ünïcode";
        k.size = {std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()};
        // JSON has no number for infinity, and -0.0f compares equal to 0.0f, so a lost sign would
        // pass a plain comparison. The value test uses isinf and signbit for these.
        k.offset = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), -0.0f};
        k.weights = {0.1f, 0.2f, 0.7f, 1e-30f};
        k.turn = glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f));
        k.tint = Color32(255, 128, 0, 17);
        k.glow = Color(0.25f, 0.5f, 2.0f, 0.999f);
        k.mood = Mood::Angry;
        k.triple = {1, -2, 3};
        k.samples = {0.5f, 0.33333334f, 7.0f};
        // The empty list in the middle must keep its place, or "z" would move up to index 1.
        k.nested = {{"x", "y"}, {}, {"z"}};
        k.level.title = "First";
        k.level.stars = 3;
        // The second waypoint keeps its defaults, so a record with nothing set is written and read
        // as well.
        k.level.waypoints = {Waypoint{{1, 2, 3}, Mood::Sleepy, Ref<Transform>(c.transform())}, Waypoint{}};
        k.levels = {k.level, LevelInfo{"Second", 1, {}}};
        k.other = Ref<SceneObject>(b);
        k.anchor = Ref<Transform>(a.transform());
        k.target = Ref<Target>(target);
        k.victim = Ref<Damageable>(static_cast<Damageable*>(&target));
        // The empty reference in the middle must come back as an empty slot, so that the list
        // still has three entries.
        k.crowd = {Ref<SceneObject>(a), Ref<SceneObject>(), Ref<SceneObject>(c)};
        k.mesh = AssetRegistry::Get<Mesh>("icosphere:1");
        // The file has to exist before Get can load it. A already has its components here, so the
        // template holds them too.
        folder_.Write("spawn.json", SceneWriter::WriteTemplate(a));
        k.spawn = AssetRegistry::Get<Template>("spawn.json");
        SceneObject& second = scene.CreateObject("Second root");
        second.AddComponent<Decoy>();
        return scene;
    }

    TempFolder folder_;
};

TEST_F(RoundTripTest, WriteReadWriteGivesIdenticalBytes) {
    // Comparing the bytes catches any change in order or number format. A value dropped by the
    // first write would be missing from both texts, which is why the next test compares with the
    // source objects.
    const std::string first = SceneWriter::WriteScene(BuildScene());
    Scene& loaded = LoadText(engine(), first);
    const std::string second = SceneWriter::WriteScene(loaded);
    EXPECT_EQ(first, second);
}

TEST_F(RoundTripTest, ValuesComeBackBitForBit) {
    Scene& source = BuildScene();
    const EveryKind& original = *source.root(0).GetComponent<EveryKind>();
    Scene& loaded = LoadText(engine(), SceneWriter::WriteScene(source));
    ASSERT_EQ(loaded.rootCount(), 2u);
    SceneObject& root = loaded.root(0);
    const EveryKind& k = *root.GetComponent<EveryKind>();
    EXPECT_EQ(root.tag(), "Respawn");
    EXPECT_EQ(root.layer(), 7);
    // The rotation was set as Euler angles, yet the quaternion must match exactly, without a
    // tolerance.
    EXPECT_EQ(root.transform().localRotation(), source.root(0).transform().localRotation());
    EXPECT_EQ(root.transform().localPosition(), source.root(0).transform().localPosition());
    EXPECT_EQ(k.count, original.count);
    EXPECT_EQ(k.speed, original.speed);
    EXPECT_EQ(k.size, original.size);
    EXPECT_TRUE(std::signbit(k.offset.z));
    EXPECT_TRUE(std::isinf(k.offset.x));
    EXPECT_EQ(k.turn, original.turn);
    EXPECT_EQ(k.tint, original.tint);
    EXPECT_EQ(k.glow, original.glow);
    EXPECT_EQ(k.mood, Mood::Angry);
    EXPECT_EQ(k.label, original.label);
    EXPECT_EQ(k.nested, original.nested);
    ASSERT_EQ(k.levels.size(), 2u);
    EXPECT_EQ(k.levels[0].waypoints[0].mood, Mood::Sleepy);

    SceneObject& a = root.child(0);
    SceneObject& b = root.child(1);
    SceneObject& c = b.child(0);
    EXPECT_FALSE(b.activeSelf());
    // Expected targets are taken from the loaded tree, so a reference that still led to the source
    // scene would fail.
    EXPECT_EQ(k.other.Get(), &b);
    EXPECT_EQ(k.anchor.Get(), &a.transform());
    EXPECT_EQ(k.target.Get(), a.GetComponent<Target>());
    EXPECT_EQ(k.victim.Get(), static_cast<Damageable*>(a.GetComponent<Target>()));
    EXPECT_EQ(k.level.waypoints[0].marker.Get(), &c.transform());
    ASSERT_EQ(k.crowd.size(), 3u);
    EXPECT_EQ(k.crowd[0].Get(), &a);
    EXPECT_EQ(k.crowd[1].Get(), nullptr);
    // The asset names in the text must lead AssetRegistry to the same assets again, so the handles
    // compare equal.
    EXPECT_EQ(k.mesh, original.mesh);
    EXPECT_EQ(k.spawn, original.spawn);
    EXPECT_FALSE(c.GetComponent<Recorder>()->enabled());
}

TEST_F(RoundTripTest, EditedEulerAnglesWinOverTheStoredQuaternion) {
    // The two entries disagree on purpose. The stored quaternion would leave forward without any x
    // part, while 90 degrees about y turns it to +x.
    const std::string text = R"({"format": "sawfly-scene", "version": 1, "objects": [
        {"id": 1, "transform": {"euler": [0, 90, 0], "rotation": [0, 0, 0, 1]}}]})";
    Scene& scene = LoadText(engine(), text);
    const glm::vec3 forward = scene.root(0).transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-6f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-6f);
}

TEST_F(RoundTripTest, LoadedSceneRunsEveryCreationHookBeforeAnyStartAndNoneForInactiveObjects) {
    // This fixture does not reset Recorder, so counts of earlier tests are cleared here, before
    // the load adds its own.
    Recorder::Reset();
    const std::string text = R"({"format": "sawfly-scene", "version": 1, "objects": [
        {"id": 1, "components": [{"type": "Recorder"}]},
        {"id": 2, "parent": 1, "components": [{"type": "Recorder"}]},
        {"id": 3, "active": false, "components": [{"type": "Recorder"}]}]})";
    LoadText(engine(), text);
    // No Tick has run yet: creation hooks belong to the load itself, and start hooks wait for the
    // first tick. Object 3 is inactive and adds to neither count.
    EXPECT_EQ(Recorder::creates, 2);
    EXPECT_EQ(Recorder::starts, 0);
    Tick();
    EXPECT_EQ(Recorder::starts, 2);
    // One letter per hook in the order they ran. Parent and child are both created before either
    // starts; "cscs" would mean they were handled one by one.
    EXPECT_EQ(Recorder::events, "ccss");
}

}  // namespace
}  // namespace sf::test
