/*
 * Checks the file helpers on real files: replacing a file through a temporary named after it with
 * .tmp added, errors that name the path, and reads that tell a missing file from an empty one.
 * SetUp gives each test an empty folder named after the process id, and TearDown deletes it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/base/FileIo.h"

namespace fs = std::filesystem;
using namespace sf;

namespace {

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("sawfly-file-io-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(FileIoTest, WriteFileAtomicallyReplacesTheFileAndLeavesNoTemporary) {
    const fs::path file = folder_ / "a.json";
    WriteFileAtomically(file, "old");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "new".
    const std::string bytes("new\0text\n", 9);
    WriteFileAtomically(file, bytes);
    EXPECT_EQ(ReadTextFile(file), bytes);
    EXPECT_FALSE(fs::exists(folder_ / "a.json.tmp"));
}

TEST_F(FileIoTest, FailedWritesNameTheFileAndKeepTheOldOne) {
    const fs::path file = folder_ / "kept.json";
    WriteFileAtomically(file, "old");
    // The temporary cannot be created where a folder of its name stands.
    fs::create_directory(folder_ / "kept.json.tmp");
    try {
        WriteFileAtomically(file, "new");
        FAIL() << "the write should have failed";
    } catch (const std::system_error& e) {
        // The error names the temporary, since that is the file that could not be opened. The
        // target has not been touched at that point.
        EXPECT_NE(std::string(e.what()).find("kept.json.tmp"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadTextFile(file), "old");

    struct Case {
        fs::path path;
    };
    // One path lies in a folder that does not exist, which the writer does not create; the other
    // is itself a folder.
    for (const Case& c : {Case{folder_ / "absent" / "b.json"}, Case{folder_}}) {
        try {
            WriteFileSynced(c.path, "x");
            ADD_FAILURE() << c.path << " should not be writable";
        } catch (const std::system_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
        }
    }
}

TEST_F(FileIoTest, ReadTextFileGivesNothingForWhatCannotBeRead) {
    EXPECT_EQ(ReadTextFile(folder_ / "absent.json"), std::nullopt);
    WriteFileSynced(folder_ / "empty.json", "");
    // An empty file gives an empty string, so callers must test for a value and not for text.
    EXPECT_EQ(ReadTextFile(folder_ / "empty.json"), std::string());
}

}  // namespace
