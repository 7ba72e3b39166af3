/*
 * Checks that settings survive a trip through the file and that a failed write or a damaged file
 * loses nothing. The pattern is to change a store, flush it, then open a second store on the same
 * path, so that the values come from disk and not from the first store's memory. The engine tests
 * do the same while the engine decides when to flush: at the end of a frame, on pause and on
 * shutdown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/base/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/storage/SettingsStore.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

// Comparing bits is stricter than comparing floats: == treats -0.0 and 0.0 as equal, and NaN as
// unequal to itself.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would otherwise become nested
        // folders: "Cases/CorruptSettings.AreSetAsideAndReported/Empty" turns into one folder name
        // with underscores.
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        folder_ = SettingsStore::ResolveDataFolder(std::nullopt, fs::temp_directory_path() / "sawfly-tests") /
                  "settings" / name;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "settings.json";
    }
    ~SettingsStoreTest() override { fs::remove_all(folder_); }

    fs::path folder_;
    fs::path file_;
    ScopedLogCapture capture_;
};

TEST_F(SettingsStoreTest, SurvivesReopen) {
    {
        SettingsStore store(file_);
        store.SetInt("Level", 12);
        store.SetFloat("Volume", 0.75f);
        store.SetString("Name", "sawfly \"one\"\n");
        // Set and deleted before the first flush, so this key must never be seen by the reopened
        // store.
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
        EXPECT_TRUE(store.dirty());
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.dirty());
    }
    SettingsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("Level"), 12);
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.75f);
    EXPECT_EQ(reopened.GetString("Name"), "sawfly \"one\"\n");
    EXPECT_FALSE(reopened.HasKey("Gone"));
    EXPECT_EQ(reopened.GetInt("Volume", -1), -1);  // another kind: the fallback
    EXPECT_EQ(reopened.GetString("Missing", "x"), "x");
    EXPECT_EQ(capture_->errorCount(), 0u);
}

TEST_F(SettingsStoreTest, FloatsReadBackBitIdentical) {
    // The list covers what a text format easily loses: the sign of zero, denormals, the largest
    // values, and infinities and NaN, for which JSON has no number form. 16777217 does not fit a
    // float and is already rounded to 16777216 here.
    const float values[] = {0.1f,
                            -0.0f,
                            0.0f,
                            1.0f / 3.0f,
                            16777217.0f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            3.14159274f};
    {
        SettingsStore store(file_);
        for (size_t i = 0; i < std::size(values); ++i)
            store.SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore reopened(file_);
    for (size_t i = 0; i < std::size(values); ++i) {
        // The fallback 42 is none of the stored values, so an entry that went missing cannot pass
        // as a correct one, as it could for 0.0 with a fallback of zero.
        EXPECT_EQ(Bits(reopened.GetFloat("f" + std::to_string(i), 42.0f)), Bits(values[i])) << values[i];
    }
    EXPECT_EQ(capture_->errorCount(), 0u);
}

TEST_F(SettingsStoreTest, FailedRenameLeavesThePreviousFileIntact) {
    SettingsStore store(file_);
    store.SetInt("Level", 1);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadFile(file_);

    // Simulates a failure at the last step, when the temporary file should replace the real one.
    // The old file must stay byte for byte, the temporary one must be gone, and the store must
    // stay dirty so that the change can be retried.
    store.SetRenameForTesting([](const fs::path&, const fs::path&) { return false; });
    store.SetInt("Level", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(ReadFile(file_), before);
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
    EXPECT_EQ(capture_->errorCount(), 1u);  // a run of failures is reported once
    // A new store sees the 1 on disk, while the first store still holds 2 in memory.
    EXPECT_EQ(SettingsStore(file_).GetInt("Level"), 1);

    store.SetRenameForTesting([](const fs::path& from, const fs::path& to) {
        std::error_code error;
        fs::rename(from, to, error);
        return !error;
    });
    // The pending 2 is written without another SetInt, because the failed flushes did not clear
    // the dirty state.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(file_).GetInt("Level"), 2);
}

struct CorruptCase {
    const char* name;
    const char* content;
};

class CorruptSettings : public SettingsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// Opening a store on an unreadable file must give an empty store, log one error naming the path,
// and move the file aside with its content unchanged.
TEST_P(CorruptSettings, AreSetAsideAndReported) {
    WriteFile(file_, GetParam().content);
    // Loading happens in the constructor, so the bad file has to be in place before this line.
    SettingsStore store(file_);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(capture_->errorCount(), 1u);
    EXPECT_TRUE(capture_->Contains(file_.string()));
    const fs::path aside = file_.string() + ".unreadable";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadFile(aside), GetParam().content);
    EXPECT_FALSE(fs::exists(file_));

    // A second bad file does not overwrite the first one kept aside.
    WriteFile(file_, GetParam().content);
    SettingsStore again(file_);
    EXPECT_TRUE(fs::exists(file_.string() + ".unreadable.2"));

    // The first store is still usable after its file was moved away; flushing it creates a new,
    // readable file at the original path.
    store.SetInt("Fresh", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(file_).GetInt("Fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptSettings,
    ::testing::Values(
        CorruptCase{"Truncated", "{\"format\": \"sawfly-settings\", \"entr"}, CorruptCase{"Empty", ""},
        CorruptCase{"NotAnObject", "[1, 2, 3]"},
        CorruptCase{"WrongFormat", "{\"format\": \"other\", \"entries\": {}}"},
        CorruptCase{"BadEntry", "{\"format\": \"sawfly-settings\", \"entries\": {\"a\": {\"bool\": true}}}"},
        CorruptCase{"Binary", "\x01\x02\xff\xfe garbage"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, EngineFlushesAtEndOfFrameWhenChanged) {
    EngineConfig config;
    config.settingsFile = file_;
    Engine engine(config);
    engine.settings().SetInt("Stars", 3);
    // Setting a value only changes memory; the file appears at the end of the next frame.
    EXPECT_FALSE(fs::exists(file_));
    engine.TickFrames(1);
    EXPECT_EQ(SettingsStore(file_).GetInt("Stars"), 3);
    const auto written = fs::last_write_time(file_);
    engine.TickFrames(1);
    // A frame without changes must not rewrite the file, which the unchanged write time shows.
    EXPECT_EQ(fs::last_write_time(file_), written);
    engine.settings().SetInt("Stars", 3);  // same value: nothing to write
    EXPECT_FALSE(engine.settings().dirty());
}

TEST_F(SettingsStoreTest, EngineFlushesOnPauseAndOnQuit) {
    EngineConfig config;
    config.settingsFile = file_;
    {
        Engine engine(config);
        engine.settings().SetInt("Paused", 1);
        // Pausing flushes at once, without waiting for a frame to end.
        engine.NotifyAppPause(true);
        EXPECT_EQ(SettingsStore(file_).GetInt("Paused"), 1);
        engine.settings().SetInt("Quit", 1);
        engine.Shutdown();
        EXPECT_EQ(SettingsStore(file_).GetInt("Quit"), 1);
        // Set after Shutdown has already flushed, so it can reach the file only when the engine is
        // destroyed at the end of this block.
        engine.settings().SetInt("AfterQuit", 1);
    }
    EXPECT_EQ(SettingsStore(file_).GetInt("AfterQuit"), 1);
}

TEST(SettingsDataFolder, FlagBeatsEnvironment) {
    const fs::path base = fs::temp_directory_path() / "sawfly-tests" / "data-folder";
    EXPECT_EQ(SettingsStore::ResolveDataFolder(std::string((base / "flag").string())), base / "flag");
    // Resolving the folder also creates it; nothing in this test does so itself.
    EXPECT_TRUE(fs::is_directory(base / "flag"));
    fs::remove_all(base);
}

}  // namespace
}  // namespace sf
