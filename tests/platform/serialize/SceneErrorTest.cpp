/*
 * Checks how faulty scene files and build lists are refused, and that the message says where the
 * fault is. A table of broken texts goes straight to SceneDocument::Parse, while other tests use
 * the file check, the asynchronous loader and LoadBuildList on files in temporary folders. The
 * loader tests also check that a failed load leaves the running world as it was. The build list
 * tests set the global AssetRegistry root before loading and clear it at the end.
 */
#include "SerializeTestSupport.h"
#include "TestComponents.h"
#include "platform/base/AssetRegistry.h"
#include "platform/engine/SceneFileCheck.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/SceneFile.h"
#include "support/EngineFixture.h"

namespace sf::test {
namespace {

// Puts one or more objects, separated by commas, into a valid frame, so that a fault can only lie
// in the objects. In this namespace the name hides the engine's Scene type, so the tests below
// hold scenes through auto or call straight through the operation.
std::string Scene(const std::string& objects) {
    return R"({"format": "sawfly-scene", "version": 1, "objects": [)" + objects + "]}";
}

// `what` labels the case in a failure report. All parts in `expected` must occur in the message,
// in any order, which lets a case skip wording it does not depend on.
struct ErrorCase {
    const char* what;
    std::string text;
    std::vector<std::string> expected;  // parts of the one message
};

// Each text has one fault, so the message can be tied to it. Some are valid JSON that breaks a
// later limit: 100 nested lists pass the depth of 64, 3000000000 is above the int32 maximum of
// 2147483647, and 1e300 fits a double but not a float, which ends near 3.4e38. 8888E888888 is too
// large even for a double and already fails as bad JSON.
std::vector<ErrorCase> Cases() {
    // Positions in messages follow two rules. Components count from 1 in the order listed, while
    // list elements count from 0, so crowd[2] is the third entry; the null before it is allowed.
    // "It has 2" is said of an object that lists one component, so the count takes in one that the
    // file does not list. For a duplicate id the later object is named first, and for a cycle the
    // first object of it in file order, here 2 and not the unrelated root 1.
    return {
        {"bad JSON", R"({"format": "sawfly-scene", )", {"bad.json: bad JSON"}},
        {"number too large for JSON",
         Scene(R"({"id": 1, "layer": 8888E888888})"),
         {"bad.json: bad JSON", "number overflow"}},
        {"nested too deep",
         Scene(R"({"id": 1, "components": [{"type": "EveryKind", "fields": {"nested": )" +
               std::string(100, '[') + std::string(100, ']') + "}}]}"),
         {"bad.json: values are nested deeper than 64 levels"}},
        {"not an object", "[1, 2]", {"bad.json: the file must hold a JSON object"}},
        {"wrong format",
         R"({"format": "other", "version": 1, "objects": []})",
         {"\"format\" must be \"sawfly-scene\""}},
        {"newer version",
         R"({"format": "sawfly-scene", "version": 9, "objects": []})",
         {"version 9 is newer"}},
        {"missing id", Scene(R"({"name": "A"})"), {"bad.json: every object needs an \"id\""}},
        {"unknown object key",
         Scene(R"({"id": 3, "name": "A", "colour": 1})"),
         {"object 3 \"A\": unknown object key \"colour\""}},
        {"unknown component type",
         Scene(R"({"id": 1, "name": "A", "components": [{"type": "Nope"}]})"),
         {"object 1 \"A\": component 1: unknown component type \"Nope\""}},
        {"transform as a component",
         Scene(R"({"id": 1, "components": [{"type": "Transform"}]})"),
         {"component 1 (Transform)", "object's \"transform\""}},
        {"unknown field",
         Scene(R"({"id": 1, "name": "A", "components": [{"type": "Decoy", "fields": {"wieght": 1}}]})"),
         {"object 1 \"A\": component 1 (Decoy): field wieght: unknown field \"wieght\" of Decoy"}},
        {"wrong value type",
         Scene(R"({"id": 1, "name": "A", "components": [{"type": "Decoy", "fields": {"weight": "heavy"}}]})"),
         {"component 1 (Decoy): field weight: expected a number, got \"heavy\""}},
        {"integer out of range",
         Scene(R"({"id": 1, "components": [{"type": "Target", "fields": {"hits": 3000000000}}]})"),
         {"field hits: 3000000000 is out of range"}},
        {"float out of range",
         Scene(R"({"id": 1, "components": [{"type": "Decoy", "fields": {"weight": 1e300}}]})"),
         {"field weight", "out of float range"}},
        {"wrong value deep in a record",
         Scene(R"({"id": 1, "components": [{"type": "EveryKind", "fields":
                {"level": {"waypoints": [{}, {"mood": "Happy"}]}}}]})"),
         {"field level.waypoints[1].mood: expected one of Calm, Angry, Sleepy, got \"Happy\""}},
        {"unknown record field",
         Scene(R"({"id": 1, "components": [{"type": "EveryKind", "fields": {"level": {"tittle": "x"}}}]})"),
         {"field level.tittle: LevelInfo has no field 'tittle'"}},
        {"fixed array of the wrong length",
         Scene(R"({"id": 1, "components": [{"type": "EveryKind", "fields": {"triple": [1, 2]}}]})"),
         {"field triple: expected 3 values, got 2"}},
        {"dangling reference",
         Scene(R"({"id": 1, "name": "A", "components": [{"type": "EveryKind", "fields": {"other": 99}}]})"),
         {"object 1 \"A\": component 1 (EveryKind): field other: dangling reference: no object with id 99"}},
        {"dangling component index",
         Scene(
             R"({"id": 1, "components": [{"type": "EveryKind", "fields": {"target": {"object": 1, "component": 4}}}]})"),
         {"field target: dangling reference: object 1 has no component 4 (it has 2)"}},
        {"dangling reference in a list",
         Scene(R"({"id": 1, "components": [{"type": "EveryKind", "fields": {"crowd": [1, null, 7]}}]})"),
         {"field crowd[2]: dangling reference: no object with id 7"}},
        {"duplicate id",
         Scene(R"({"id": 1, "name": "A"}, {"id": 1, "name": "B"})"),
         {"object 1 \"B\": duplicate id 1 (also object \"A\")"}},
        {"missing parent",
         Scene(R"({"id": 1, "name": "A", "parent": 5})"),
         {"object 1 \"A\": parent 5 is not an object of the file"}},
        {"parent cycle",
         Scene(
             R"({"id": 1, "name": "Root"}, {"id": 2, "name": "A", "parent": 3}, {"id": 3, "name": "B", "parent": 2})"),
         {"object 2 \"A\": parent cycle"}},
        {"own parent",
         Scene(R"({"id": 4, "name": "Self", "parent": 4})"),
         {"object 4 \"Self\": parent cycle"}},
        {"missing asset",
         Scene(
             R"({"id": 1, "name": "A", "components": [{"type": "EveryKind", "fields": {"mesh": "nosuchmesh"}}]})"),
         {"object 1 \"A\": component 1 (EveryKind): field mesh: unknown mesh 'nosuchmesh'"}},
        {"asset file outside the asset folder",
         Scene(
             R"({"id": 1, "components": [{"type": "EveryKind", "fields": {"mesh": "../../etc/passwd.obj"}}]})"),
         {"field mesh: unknown mesh '../../etc/passwd.obj' (file names are relative to the asset folder)"}},
        {"bad builder parameters",
         Scene(R"({"id": 1, "components": [{"type": "EveryKind", "fields": {"mesh": "icosphere:40"}}]})"),
         {"field mesh: mesh 'icosphere:40': subdivisions are 0..6"}},
        {"layer out of range",
         Scene(R"({"id": 1, "name": "A", "layer": 32})"),
         {"object 1 \"A\": field layer: 32 is out of range 0..31"}},
        {"not a unit quaternion",
         Scene(R"({"id": 1, "transform": {"rotation": [0, 0, 0, 3]}})"),
         {"field transform.rotation: not a unit quaternion"}},
        {"bad colour",
         Scene(R"({"id": 1, "components": [{"type": "EveryKind", "fields": {"tint": "#12"}}]})"),
         {"field tint: expected a colour \"#rrggbbaa\""}},
    };
}

class SceneErrorTest : public EngineTest {};

// Runs the whole table in one test. ADD_FAILURE and EXPECT do not stop it, so one bad case does
// not hide the others.
TEST_F(SceneErrorTest, EveryMalformedFileIsRejectedWithOneMessageNamingWhereItIs) {
    for (const ErrorCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        try {
            // Parse is called without the engine's loader, so even dangling references, missing
            // assets and parent cycles must be found before any object exists.
            SceneDocument::Parse(c.text, "bad.json", SceneFileKind::Scene);
            ADD_FAILURE() << "accepted";
        } catch (const SceneFileError& e) {
            const std::string message = e.what();
            // The file name must open the message, not merely occur in it.
            EXPECT_EQ(message.rfind("bad.json", 0), 0u) << message;
            for (const std::string& part : c.expected) {
                EXPECT_NE(message.find(part), std::string::npos) << message << "\n  lacks: " << part;
            }
        }
    }
}

TEST_F(SceneErrorTest, CheckCommandReportsOkOrTheError) {
    TempFolder folder("check");
    const std::string good =
        folder.Write("good.json", Scene(R"({"id": 1, "components": [{"type": "Decoy"}]})"));
    const std::string bad = folder.Write("bad.json", Scene(R"({"id": 1, "components": [{"type": "Nope"}]})"));
    // An empty list means the file is good. Faults come back as text, not as an exception.
    EXPECT_TRUE(CheckSceneFile(good).empty());
    const std::vector<std::string> errors = CheckSceneFile(bad);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown component type \"Nope\""), std::string::npos);
    // A file that does not exist must also give one error entry.
    EXPECT_EQ(CheckSceneFile((folder.path() / "absent.json").string()).size(), 1u);
}

// A file that passes every check off the main thread but fails while its objects are made: nothing
// of it stays, the error names the field, and the game goes on.
TEST_F(SceneErrorTest, RejectedLoadLeavesNothingInTheWorld) {
    TempFolder folder("reject");
    // Fails in Parse, because the type name is unknown.
    const std::string parseFails =
        folder.Write("a.json", Scene(R"({"id": 1, "components": [{"type": "Nope"}]})"));
    // Object 2 exists, so the reference passes Parse. That its Decoy does not implement Damageable
    // shows only when victim is resolved against the made components. The Recorder on Holder would
    // betray a creation hook that ran before the load was given up.
    const std::string makeFails = folder.Write("b.json", Scene(R"(
        {"id": 1, "name": "Holder", "components": [{"type": "Recorder"}, {"type": "EveryKind", "fields": {"victim": 2}}]},
        {"id": 2, "name": "Plain", "components": [{"type": "Decoy"}]})"));
    engine().scenes().SetBuildList(
        {{"a", MakeSceneFileSource(parseFails)}, {"b", MakeSceneFileSource(makeFails)}});
    // Reset comes before Survivor is made, so its one creation is part of the counts checked
    // below.
    Recorder::Reset();
    Make("Survivor").AddComponent<Recorder>();
    // Taken after Survivor is made, so a scene made for it is already counted.
    const int scenesBefore = engine().scenes().sceneCount();
    // Both loads are started before the first tick, so the second must get its own result even
    // though the one ahead of it fails.
    auto first = engine().scenes().LoadSceneAsync(0);
    auto second = engine().scenes().LoadSceneAsync(1);
    Tick(2);
    ASSERT_TRUE(first->isDone());
    ASSERT_TRUE(second->isDone());
    EXPECT_TRUE(first->failed());
    EXPECT_TRUE(second->failed());
    // Component 2 is EveryKind, listed after the Recorder. The message names the field that holds
    // the reference and the object that could not satisfy it.
    EXPECT_NE(second->error().find(
                  "object 1 \"Holder\": component 2 (EveryKind): field victim: object 2 has no component"),
              std::string::npos)
        << second->error();
    EXPECT_EQ(engine().scenes().sceneCount(), scenesBefore);
    // The single creation is Survivor's; Holder's Recorder must never have had its hook run.
    EXPECT_EQ(Recorder::creates, 1);
    EXPECT_TRUE(log().Contains("field victim"));
    Tick(3);
    // Survivor gets a frame hook in each tick: 2 during the failing loads and 3 after them make 5.
    EXPECT_EQ(Recorder::frames, 5);
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

TEST_F(SceneErrorTest, BuildListGivesOneEntryPerSceneFileInOrder) {
    TempFolder folder("build");
    folder.Write("scenes/menu.json", Scene(R"({"id": 1, "name": "Menu camera"})"));
    folder.Write("scenes/level1.json", Scene(R"({"id": 1, "name": "Drone"})"));
    folder.Write(
        "build.json",
        R"({"format": "sawfly-build", "version": 1, "scenes": ["scenes/menu.json", "scenes/level1.json"]})");
    // LoadBuildList takes no path. It reads build.json from the asset root, so the root must be
    // set first.
    AssetRegistry::SetRoot(folder.path());
    std::vector<BuildEntry> entries = LoadBuildList();
    ASSERT_EQ(entries.size(), 2u);
    // The entry's name is the file name without folder and extension: "scenes/menu.json" becomes
    // "menu".
    EXPECT_EQ(entries[0].name, "menu");
    EXPECT_EQ(entries[1].name, "level1");
    engine().scenes().SetBuildList(std::move(entries));
    EXPECT_EQ(engine().scenes().sceneCountInBuildSettings(), 2);
    // Index 1 is the second path in the list. Finding Drone below proves that the order was kept,
    // since the first file holds only the menu camera.
    auto load = engine().scenes().LoadSceneAsync(1);
    Tick();
    ASSERT_TRUE(load->isDone());
    // On failure there is no scene, so the operation's error is printed and the test ends before
    // the pointer is used.
    ASSERT_NE(load->scene(), nullptr) << load->error();
    EXPECT_EQ(load->scene()->buildIndex(), 1);
    EXPECT_NE(load->scene()->Find("Drone"), nullptr);

    // The new text replaces the good list. Its path leads out of the asset folder, and that must
    // be refused when the list is loaded, before any scene is requested.
    folder.Write("build.json", R"({"format": "sawfly-build", "version": 1, "scenes": ["../outside.json"]})");
    EXPECT_THROW(LoadBuildList(), SceneFileError);
    AssetRegistry::SetRoot({});
}

// Each fault of the build list's frame is reported with the file's name and what is wrong.
TEST_F(SceneErrorTest, BuildListFrameErrorsNameTheFileAndTheFault) {
    struct Case {
        const char* text;  // nullptr: no file at all
        const char* message;
    };
    // The version must be the integer 1: 1.5 would pass if it were cut to an integer, and "1" is a
    // string. A list at the top level has no "format" at all and gets the same message as a wrong
    // one.
    const Case cases[] = {
        {nullptr, "build.json: cannot open the file"},
        {R"({"format": "sawfly-build", )", "build.json: bad JSON"},
        {R"(["scenes/menu.json"])", "build.json: \"format\" must be \"sawfly-build\""},
        {R"({"format": "sawfly-scene", "version": 1, "scenes": []})", "\"format\" must be \"sawfly-build\""},
        {R"({"format": "sawfly-build", "scenes": []})", "build.json: \"version\" must be 1"},
        {R"({"format": "sawfly-build", "version": 1.5, "scenes": []})", "\"version\" must be 1"},
        {R"({"format": "sawfly-build", "version": "1", "scenes": []})", "\"version\" must be 1"},
        {R"({"format": "sawfly-build", "version": 1})", "build.json: missing \"scenes\" list"},
    };
    for (const Case& c : cases) {
        // Each case has a folder object of its own, so the case without a file is not meant to
        // find a build.json from another. The root has to follow the folder each time.
        TempFolder folder("build-frame");
        if (c.text != nullptr)
            folder.Write("build.json", c.text);
        AssetRegistry::SetRoot(folder.path());
        try {
            LoadBuildList();
            ADD_FAILURE() << "accepted: " << (c.text ? c.text : "(no file)");
        } catch (const SceneFileError& e) {
            // The message is searched anywhere, because some cases give only its later part,
            // without the file name.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Cleared once after the loop, as each round sets the root anew before it loads.
    AssetRegistry::SetRoot({});
}

}  // namespace
}  // namespace sf::test
