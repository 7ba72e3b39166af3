/*
 * Counts how often a settings store calls its saved hook across flushes that write, have nothing
 * to write, fail, or belong to a store without a file. A replaceable rename step makes the failure
 * happen on demand, and a later flush with a working rename shows that the pending change is still
 * written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/DebugLog.h"
#include "platform/storage/SettingsStore.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

// Clears the folder before the test as well, so a settings file left by an interrupted run cannot
// be loaded.
class SettingsSavedHook : public ::testing::Test {
protected:
    SettingsSavedHook() {
        // CTest runs the tests at once: a folder per test.
        folder_ = fs::temp_directory_path() / "sawfly-tests" / "settings-saved-hook" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~SettingsSavedHook() override { fs::remove_all(folder_); }

    fs::path folder_;
    ScopedLogCapture capture_;
};

// The hook is what copies the data folder to the browser's IndexedDB: it must run after every
// write that reached the file, and only then.
TEST_F(SettingsSavedHook, RunsAfterEachWriteThatReachedTheFile) {
    SettingsStore store(folder_ / "settings.json");
    int saves = 0;
    bool fileWrittenBeforeHook = false;
    store.SetOnSaved([&] {
        ++saves;
        // Opens the file through a second store from within the hook. The two values match only if
        // the new file is already in place when the hook runs.
        fileWrittenBeforeHook = SettingsStore(store.file()).GetInt("Level") == store.GetInt("Level");
    });

    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(saves, 0) << "nothing changed, nothing written";

    store.SetInt("Level", 2);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(fileWrittenBeforeHook);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(saves, 1) << "a flush without a change writes nothing";

    store.SetRenameForTesting([](const fs::path&, const fs::path&) { return false; });
    store.SetInt("Level", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(saves, 1) << "a failed write keeps the previous file: nothing new to copy";

    store.SetRenameForTesting([](const fs::path& from, const fs::path& to) {
        std::error_code error;
        fs::rename(from, to, error);
        return !error;
    });
    // No value is set before this flush: the failed one left Level 3 pending, so this one writes
    // it and brings the count to 2.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(fileWrittenBeforeHook);
}

TEST_F(SettingsSavedHook, InMemoryStoreNeverCallsIt) {
    SettingsStore store;
    int saves = 0;
    store.SetOnSaved([&] { ++saves; });
    store.SetInt("Level", 2);
    // With no file behind the store, a flush still reports success.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace sf
