// The table of bad inputs: every damaged, hostile or misleading file the game has been found to
// mishandle, with what it must do instead. A new finding gets a row here.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/authoring/LevelRecipe.h"
#include "core/DataManager.h"
#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RecordingFile.h"
#include "platform/engine/SceneFileCheck.h"
#include "platform/scene/SceneObject.h"
#include "platform/serialize/FieldCodec.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/SceneDocument.h"
#include "platform/serialize/SceneFile.h"
#include "platform/services/EventJournal.h"
#include "platform/storage/SettingsStore.h"

namespace sawfly::test {
namespace {

namespace fs = std::filesystem;

// A scratch directory for one test. The process id and the test's name are part of the path, so
// test programs running side by side do not share one.
class Folder {
public:
    Folder()
        : path_(fs::temp_directory_path() /
                ("sawfly-bad-inputs-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Clears what an earlier run with the same id may have left, so each Folder starts empty.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() {
        // The overload with an error code does not throw for a failed removal, which matters in a
        // destructor: an exception leaving it would end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the path is returned. Truncating lets one name serve for case after
        // case.
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << text;
        return path_ / name;
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// Reads in binary, so the bytes come back as they are. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every entry of `capture`, one per line, for failure messages.
std::string Logged(const sf::ScopedLogCapture& capture) {
    std::string text;
    for (const sf::LogEntry& entry : capture->entries()) {
        text += entry.message + "\n";
    }
    return text;
}

// Wraps a list of objects, given as JSON text, in a valid scene header, so the only fault is the
// one the caller puts into the objects.
std::string Scene(const std::string& objects) {
    return R"({"format": "sawfly-scene", "version": 1, "objects": [)" + objects + "]}";
}

// `count` objects, each the child of the one before.
std::string Chain(int count) {
    // Chain(3) gives object 1, then 2 with parent 1, then 3 with parent 2. An object's id is
    // therefore also its depth, which is how the expected messages can be worked out.
    std::string objects = R"({"id": 1})";
    for (int id = 2; id <= count; ++id) {
        objects += ", {\"id\": " + std::to_string(id) + ", \"parent\": " + std::to_string(id - 1) + "}";
    }
    return Scene(objects);
}

std::string Roots(int count) {
    std::string objects;
    for (int id = 1; id <= count; ++id) {
        // The separator goes before each object but the first, so the list stays valid JSON at any
        // count.
        objects += (id > 1 ? ", {\"id\": " : "{\"id\": ") + std::to_string(id) + "}";
    }
    return Scene(objects);
}

// One object whose list field refers to the object itself `count` times. Each reference resolves,
// so the length is the only thing to object to.
std::string References(size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) {
        list += i == 0 ? "1" : ",1";
    }
    return Scene(R"({"id": 1, "components": [{"type": "TubeContainerScript", "fields":
                     {"FallingJelliesTransformList": [)" +
                 list + "]}}]}");
}

// --- scene files, through the same check as `sawfly --check-scene` -------------------------------

struct SceneCase {
    const char* fault;
    // A function rather than a string, so the large scenes are built one at a time when their case
    // runs.
    std::function<std::string()> text;
    std::vector<std::string> expected;  // parts of the one message; none: the file is sound
};

TEST(BadInputTable, SceneFiles) {
    // One entry above the limit, in decimal, to match the number the message prints.
    const std::string tooLarge = std::to_string(sf::kMaxListLength + 1);
    // Chain(60000) must be refused at object 1001, the first below the limit of 1000, with a
    // single message and not one for each deeper object. The sound cases next to the refused ones
    // pin the limits from the other side.
    const SceneCase cases[] = {
        {"a parent chain deeper than any scene: refused, not a stack overflow",
         [] { return Chain(60000); },
         {"bad.json: object 1001 \"SceneObject\": the object is nested 1001 levels deep, more than the "
          "1000"}},
        {"a chain at the depth limit is sound", [] { return Chain(1000); }, {}},
        {"many roots are created and destroyed again", [] { return Roots(200000); }, {}},
        {"a reference list longer than any field needs",
         [] { return References(sf::kMaxListLength + 1); },
         {"bad.json: object 1 \"SceneObject\": component 1 (TubeContainerScript): field "
          "FallingJelliesTransformList: a list of " +
          tooLarge + " entries, more than the 65536 a field may hold"}},
        {"a count the game cannot survive",
         [] {
             // Each tube is an object of its own, so the count has to be refused while the file is
             // checked, before anything is built from it.
             return Scene(R"({"id": 4, "name": "Tubes", "components": [{"type": "TubeContainerScript",
                              "fields": {"TubeCount": 2000000000}}]})");
         },
         {"bad.json: object 4 \"Tubes\": component 1 (TubeContainerScript): field TubeCount: 2000000000 is "
          "outside 0..1000"}},
        {"a count inside its range is sound",
         [] {
             return Scene(R"({"id": 4, "components": [{"type": "TubeContainerScript",
                              "fields": {"TubeCount": 12}}]})");
         },
         {}},
        {"a range applies inside records and lists",
         [] {
             // The first record is sound and the second is not, so the message must carry the
             // index [1] as well as the field's name. This field's range limits the upper end at
             // 10000 and leaves the lower end at the smallest 32-bit int.
             return Scene(R"({"id": 2, "name": "Spawner", "components": [{"type": "EnemyGeneration",
                              "fields": {"EnemySpawnCountPerSegment": [{"EnemyCount": 1},
                                                                       {"EnemyCount": 50000}]}}]})");
         },
         {"field EnemySpawnCountPerSegment[1].EnemyCount: 50000 is outside -2147483648..10000"}},
        {"control characters and stray bytes in a name are escaped",
         [] { return Scene("{\"id\": 5, \"name\": \"A\\u001b[2J\", \"colour\": 1}"); },
         {"object 5 \"A\\x1B[2J\": unknown object key \"colour\""}},
    };
    Folder folder;
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.fault);
        const fs::path file = folder.Write("bad.json", c.text());
        std::vector<std::string> errors = sf::CheckSceneFile(file.string());
        if (c.expected.empty()) {
            // The message is put together only if the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        // An assertion, because the checks below read errors[0].
        ASSERT_EQ(errors.size(), 1u);
        for (const std::string& part : c.expected) {
            EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
        }
        // A raw escape byte followed by "[2J" would clear the terminal that prints the message, so
        // the name has to appear with the byte written out as \x1B.
        EXPECT_EQ(errors[0].find('\x1b'), std::string::npos) << "raw control character in the message";
    }
}

TEST(BadInputTable, SceneFilesThatAreNotFiles) {
    Folder folder;
    fs::create_directories(folder / "folder.json");
    // Compared whole: a directory must give this one message and nothing from a later attempt to
    // read or parse it.
    EXPECT_EQ(
        sf::CheckSceneFile((folder / "folder.json").string()),
        std::vector<std::string>{(folder / "folder.json").string() + ": is a directory, not a scene file"});

    // One byte over the limit of 32 MiB (33554432). Blank text is not valid JSON either, so the
    // message shows which check came first: it must name the size, not the syntax.
    const std::string huge(sf::SceneDocument::kMaxFileBytes + 1, ' ');
    try {
        sf::SceneDocument::Parse(huge, "huge.json", sf::SceneFileKind::Scene);
        // Reached only if Parse returned, which means that the bad text was taken. The later tests
        // with a try block use the same pattern.
        ADD_FAILURE() << "accepted";
    } catch (const sf::SceneFileError& e) {
        EXPECT_NE(
            std::string(e.what()).find("huge.json: the text holds 33554433 bytes, more than the 33554432"),
            std::string::npos)
            << e.what();
    }
}

// --- saved progress, read through the settings file at start-up -----------------------------------

struct ProgressCase {
    const char* fault;
    const char* entries;   // the "entries" object of the settings file
    const char* reported;  // part of the one error entry
    // True where a number does not fit its stored type, which makes the whole file unreadable.
    // False where the file reads well but DataManager finds an entry of the wrong kind or out of
    // range.
    bool setAside;         // the file is kept aside as unreadable
};

TEST(BadInputTable, SavedProgress) {
    // 4294967301 is 2^32 + 5, so keeping only the low 32 bits would turn it into a believable
    // level 5; 99999999999 would become 1215752191. JSON has no way to write NaN, so that score is
    // given by its bit pattern: 2143289344 is 0x7FC00000, a quiet NaN. It needs a case of its own
    // because a plain "less than 0" test is false for NaN.
    const ProgressCase cases[] = {
        {"a level beyond 32 bits must not wrap to level 5",
         R"("CurrentScore": {"float": 10}, "CurrentLevel": {"int": 4294967301})",
         "entry 'CurrentLevel': 4294967301 does not fit a 32-bit int", true},
        {"a level beyond 32 bits must not wrap to another level",
         R"("CurrentScore": {"float": 10}, "CurrentLevel": {"int": 99999999999})",
         "entry 'CurrentLevel': 99999999999 does not fit a 32-bit int", true},
        {"a score beyond the float range must not become infinite",
         R"("CurrentScore": {"float": 1e300}, "CurrentLevel": {"int": 3})",
         "entry 'CurrentScore': 1e+300 is beyond the float range", true},
        {"a string where the level belongs",
         R"("CurrentScore": {"float": 10}, "CurrentLevel": {"string": "5"})",
         "settings entry 'CurrentLevel' holds a string, not an int", false},
        {"a float where the level belongs",
         R"("CurrentScore": {"float": 10}, "CurrentLevel": {"float": 3.5})",
         "settings entry 'CurrentLevel' holds a float, not an int", false},
        {"a NaN score", R"("CurrentScore": {"floatBits": 2143289344}, "CurrentLevel": {"int": 3})",
         "settings entry 'CurrentScore' holds nan, outside 0..", false},
        {"a negative score", R"("CurrentScore": {"float": -5}, "CurrentLevel": {"int": 3})",
         "settings entry 'CurrentScore' holds -5, outside 0..", false},
        {"a negative level", R"("CurrentScore": {"float": 10}, "CurrentLevel": {"int": -2})",
         "settings entry 'CurrentLevel' holds -2, outside 0..", false},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.fault);
        // Made anew for each case, so a file set aside by one case cannot satisfy the check on the
        // next.
        Folder folder;
        const fs::path file = folder.Write(
            "settings.json",
            std::string(R"({"format": "sawfly-settings", "version": 1, "entries": {)") + c.entries + "}}");
        // Started before the engine, which reads the settings file as it is constructed.
        sf::ScopedLogCapture capture;
        {
            // The engine lives in this inner block so that it has shut down before the errors are
            // counted; one logged while closing would show up too.
            sf::EngineConfig config;
            config.settingsFile = file;
            sf::Engine engine(config);
            sf::SceneObject& holder = sf::SceneObject::Create("DataManager");
            DataManager& manager = holder.AddComponent<DataManager>();
            // Damaged progress falls back to a first run's record, which is written over it.
            EXPECT_EQ(manager.data.TotalScore, 0.0f);
            // One bad entry resets the pair: a sound score of 10 is dropped with a bad level, and
            // a sound level 3 with a bad score.
            EXPECT_EQ(manager.data.CurrentLevel, 1);
            EXPECT_EQ(engine.settings().GetInt("CurrentLevel"), 1);
            // The default of -1 tells a score stored as 0 from an entry that is missing.
            EXPECT_EQ(engine.settings().GetFloat("CurrentScore", -1.0f), 0.0f);
            // The object goes while its engine still exists.
            sf::SceneObject::DestroyImmediate(holder);
        }
        EXPECT_EQ(capture->errorCount(), 1u);
        EXPECT_TRUE(capture->Contains(c.reported)) << Logged(capture);
        EXPECT_EQ(fs::exists(file.string() + ".unreadable"), c.setAside);
    }
}

// --- settings files that are not plain files ------------------------------------------------------

struct SettingsFileCase {
    const char* fault;
    // Puts something at the given path that is not an ordinary settings file. The replay test
    // further down uses the same type for its own table.
    std::function<void(const fs::path&)> make;
    const char* reported;
};

TEST(BadInputTable, SettingsFilesThatAreNotPlainFiles) {
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never reaches an end,
    // so the kind of file has to be known before it is read. An ASSERT_EQ inside a lambda leaves
    // just that lambda, not the test.
    const SettingsFileCase cases[] = {
        {"a FIFO must not hang the start", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "it is not a regular file"},
        {"a link to an endless device must not be read until memory runs out",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "it is not a regular file"},
        {"a directory", [](const fs::path& p) { fs::create_directories(p); },
         "it is a directory, not a file"},
        {"a file far larger than any settings",
         [](const fs::path& p) {
             // Valid JSON throughout: the string alone fills the limit of 1048576 bytes and the
             // text around it goes over, so the size is the only reason to refuse it.
             std::ofstream(p, std::ios::binary)
                 << R"({"format": "sawfly-settings", "version": 1, "entries": {"Name": {"string": ")"
                 << std::string(sf::SettingsStore::kMaxFileBytes, 'x') << R"("}}})";
         },
         "more than the 1048576 a settings file may hold"},
    };
    for (const SettingsFileCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Folder folder;
        const fs::path file = folder / "settings.json";
        c.make(file);
        sf::ScopedLogCapture capture;
        sf::SettingsStore store(file);
        EXPECT_TRUE(store.entries().empty());
        // One error for each bad file, and the store is still usable afterwards, with no entries.
        EXPECT_EQ(capture->errorCount(), 1u);
        EXPECT_TRUE(capture->Contains(c.reported)) << Logged(capture);
        // Kept aside, so the next save writes a fresh file in its place.
        std::error_code error;
        // is_symlink looks at the link itself, whereas exists follows it to its target. The
        // overloads with an error code report a failure as false instead of throwing.
        EXPECT_TRUE(fs::is_symlink(file.string() + ".unreadable", error) ||
                    fs::exists(file.string() + ".unreadable", error));
        store.SetInt("Fresh", 1);
        EXPECT_TRUE(store.Flush());
        // A second store reads the file from disk, so the value cannot come from the first one's
        // memory.
        EXPECT_EQ(sf::SettingsStore(file).GetInt("Fresh"), 1);
    }
}

TEST(BadInputTable, ATemporaryLeftByACrashIsRemovedAtTheNextStart) {
    Folder folder;
    const fs::path file = folder / "settings.json";
    {
        sf::SettingsStore store(file);
        store.SetInt("CurrentLevel", 4);
        // A complete file must be on disk first, so the test can tell whether it survives the
        // leftover beside it.
        ASSERT_TRUE(store.Flush());
    }
    // Text that breaks off in the middle of a key, as an interrupted write would leave it.
    folder.Write("settings.json.tmp", R"({"format": "sawfly-settings", "entr)");
    sf::ScopedLogCapture capture;
    sf::SettingsStore store(file);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 4);
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
    // Clearing the leftover is ordinary start-up work and must not be logged as an error.
    EXPECT_EQ(capture->errorCount(), 0u);
}

// --- the service events file on a full disk -------------------------------------------------------

TEST(BadInputTable, EventsOnAFullDiskAreReportedOnceKeptAndWrittenLater) {
    Folder folder;
    const fs::path file = folder / sf::EventJournal::kFileName;
    // On Linux each write to /dev/full fails with ENOSPC, so the link stands in for a full disk
    // without filling one.
    fs::create_symlink("/dev/full", file);
    sf::ScopedLogCapture capture;
    sf::EventJournal journal(folder / "");
    journal.Append("analytics", "LevelStart", {{"level", 1}});
    journal.Append("analytics", "LevelEnd", {{"level", 1}});
    // Two appends failed but one error is logged; otherwise a full disk would add an entry to the
    // log with each event.
    EXPECT_EQ(capture->errorCount(), 1u);
    EXPECT_TRUE(capture->Contains(std::strerror(ENOSPC)));
    // Both events stay in memory, ready for a later attempt.
    EXPECT_EQ(journal.lines().size(), 2u);

    // Space again: the kept events are written first, in order, and the recovery is noted.
    fs::remove(file);
    // This append has to write three lines: the two kept ones, then its own.
    journal.Append("analytics", "LevelStart", {{"level", 2}});
    std::istringstream written(ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);) {
        lines.push_back(line);
    }
    // Comparing whole lists catches a lost event, a repeated one and a wrong order alike.
    EXPECT_EQ(lines, journal.lines());
    // Still the one error from before: the recovery is logged, but not as an error.
    EXPECT_EQ(capture->errorCount(), 1u);
    EXPECT_TRUE(capture->Contains("written to"));
}

// --- level recipes --------------------------------------------------------------------------------

struct RecipeCase {
    const char* fault;
    // A plain string is enough here, as these texts are small.
    std::string text;
    std::string expected;  // part of the message
};

// The arguments are pasted in as raw JSON, so a case can pass a number no integer type holds or a
// string with escapes. The defaults are sound, which leaves each case with one fault.
std::string Recipe(const std::string& level, const std::string& walkTime = "[6, 9]",
                   const std::string& ending = "\"NOT_INTERACTIVE\"") {
    return R"({"level": )" + level + R"(, "seed": 1, "ending": )" + ending + R"(, "walkTime": )" + walkTime +
           R"(, "tiles": [{"segment": 0, "enemies": [1, 0]}, {"segment": 0, "enemies": [0, 0]}]})";
}

TEST(BadInputTable, LevelRecipes) {
    // 18446744073709551615 has all 64 bits set and would print as -1 if it passed through a signed
    // type. 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    const RecipeCase cases[] = {
        {"a level of 2^64-1 is shown as written, not as -1", Recipe("18446744073709551615"),
         "r.json: level: 18446744073709551615 is out of range 1..99"},
        {"a time beyond the float range", Recipe("1", "[1e300, 2]"),
         "r.json: walkTime[0]: 1e+300 is out of range"},
        {"control characters in a value are escaped", Recipe("1", "[6, 9]", "\"\\u0001\\u001b\""),
         "r.json: ending: '\\x01\\x1B' is not one of"},
    };
    for (const RecipeCase& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            LevelRecipe::Parse(c.text, "r.json");
            ADD_FAILURE() << "accepted";
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // The message must show the control characters as text and hold no raw escape byte.
            EXPECT_EQ(std::string(e.what()).find('\x1b'), std::string::npos);
        }
    }
    Folder folder;
    fs::create_directories(folder / "level_01.json");
    try {
        LevelRecipe::Load(folder / "level_01.json");
        ADD_FAILURE() << "accepted";
    } catch (const RecipeError& e) {
        // The whole message is compared, so the path must appear just as it was passed in.
        EXPECT_EQ(std::string(e.what()),
                  (folder / "level_01.json").string() + ": is a directory, not a recipe file");
    }
}

// --- replay files (sawfly --replay) ---------------------------------------------------------------

// A sound replay of 3 steps, with `touches` as its touch list and `tail` after it.
std::string ReplayText(
    const std::string& touches = R"([[1, "down", -300, 540, 576], [3, "up", -300, 540, 576]])",
    const std::string& steps = "3", const std::string& frames = "[[3, 0.016666668]]") {
    // The pieces passed in are raw JSON, so one part can be damaged while the rest stays sound. An
    // entry of `frames` is a step count and a duration: [[3, 0.016666668]] stands for three steps
    // of a sixtieth of a second, which agrees with the default `steps` of 3. A caller that changes
    // one of the two must keep the sum right unless the mismatch is the point.
    return R"({"format": "sawfly-replay", "version": 1, "build": "r1-0", "randomSeed": 7, "gameArgs": [],
              "startSettings": {"CurrentLevel": {"int": 1}}, "steps": )" +
           steps + R"(, "frames": )" + frames + R"(, "screens": [[1, 1080, 1920]], "pauses": [],
              "clockSeeds": [], "touches": )" +
           touches + "}";
}

struct ReplayCase {
    const char* fault;
    std::string text;
    const char* expected;  // part of the message, after the file's name
};

TEST(BadInputTable, ReplayFiles) {
    // Cut in half for the first case and parsed whole after the loop.
    const std::string sound = ReplayText();
    // Cases that change the steps or frames pass an empty touch list, so no touch can fail first.
    // The run of no frames sets both counts to 0, so the sum agrees and only the entry itself can
    // be refused. In an unsigned type -1 would become a huge tick, so the message must show it as
    // written. 99999999999999999999 is above 2^64, and the check there stops at the field's name.
    const ReplayCase cases[] = {
        {"a file cut in the middle", sound.substr(0, sound.size() / 2),
         "run.json: bad JSON (a damaged or cut file)"},
        {"another kind of file", R"({"format": "sawfly-scene", "version": 1})",
         "run.json: not a replay: \"format\" must be \"sawfly-replay\""},
        {"a later version", R"({"format": "sawfly-replay", "version": 2})",
         "run.json: \"version\" must be 1"},
        {"steps that the frames do not add up to", ReplayText("[]", "4"),
         "run.json: steps: 4 steps, but the frames add up to 3 (a damaged or cut file)"},
        {"a touch of no known kind", ReplayText(R"([[1, "dwn", -300, 540, 576]])"),
         "run.json: touches[0][1]: \"dwn\" is not down, move, up or cancel"},
        {"a touch after the last step", ReplayText(R"([[4, "down", -300, 540, 576]])"),
         "run.json: touches[0][0]: tick 4 is outside the recorded steps 1..3"},
        {"touches out of order", ReplayText(R"([[2, "down", -300, 540, 576], [1, "up", -300, 540, 576]])"),
         "run.json: touches[1][0]: tick 1 comes before the previous entry's 2"},
        {"a touch missing its position", ReplayText(R"([[1, "down", -300, 540]])"),
         "run.json: touches[0]: must be a list of 5 items"},
        {"a position beyond the float range", ReplayText(R"([[1, "down", -300, 1e300, 576]])"),
         "run.json: touches[0][3]: 1e+300 is out of float range"},
        {"a negative tick must not wrap to a huge one", ReplayText(R"([[-1, "down", -300, 540, 576]])"),
         "run.json: touches[0][0]: -1 is not a whole number"},
        {"a frame longer than the engine ever ticks", ReplayText("[]", "3", "[[3, 50]]"),
         "run.json: frames[0][1]: 50 is outside 0..1"},
        {"a run of no frames", ReplayText("[]", "0", "[[0, 0.016]]"),
         "run.json: frames[0][0]: 0 is outside 1.."},
        {"a step count beyond any run", ReplayText("[]", "99999999999999999999"), "run.json: steps: "},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            sf::RecordingFile::Parse(c.text, "run.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // Another exception type is not caught here and fails the test by itself, so a raw
            // error from the JSON parser has to be turned into a runtime_error that names the
            // file.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Shows that the unchanged text is accepted, so the refusals above come from what each case
    // altered.
    EXPECT_NO_THROW(sf::RecordingFile::Parse(sound, "run.json"));
}

TEST(BadInputTable, ReplayFilesThatAreNotPlainFiles) {
    // Unlike the settings test, a directory gets the same "not a regular file" message here as a
    // FIFO or a device link, and a missing file is an error of its own.
    const SettingsFileCase cases[] = {
        {"a FIFO must not hang the replay",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"a link to an endless device must not be read until memory runs out",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"a directory", [](const fs::path& p) { fs::create_directories(p); }, "not a regular file"},
        {"a file far larger than any replay",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary).close();
             // Extends the empty file to one byte over the limit without writing that much data
             // from the test.
             fs::resize_file(p, sf::RecordingFile::kMaxFileBytes + 1);
         },
         "larger than any replay"},
        {"no file at all", [](const fs::path&) {}, "no such file"},
    };
    for (const SettingsFileCase& c : cases) {
        SCOPED_TRACE(c.fault);
        Folder folder;
        const fs::path file = folder / "run.json";
        c.make(file);
        try {
            sf::RecordingFile::Read(file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // rfind with a start of 0 can match only at the beginning, so the message has to open
            // with the path and the reason; more text may follow.
            EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": " + c.reported, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace sawfly::test
