// `sawfly --check-scene FILE`: a good file prints "ok", a bad one its error naming the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/app/App.h"
#include "platform/app/HostOptions.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/serialize/SceneWriter.h"

namespace sf {
namespace {

struct CheckResult {
    int code = 0;
    std::string output;
};

// Runs the check against a temporary stream in place of the console and reads back what it
// printed.
CheckResult Check(const std::filesystem::path& file) {
    // The temporary file vanishes when closed, and the deleter closes it on every way out.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), &std::fclose);
    CheckResult result;
    result.code = App::CheckScene(file.string(), out.get());
    // The position stands behind the written text, and a stream must be repositioned before it
    // changes from writing to reading.
    std::rewind(out.get());
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, out.get())) > 0)
        result.output.append(buffer, n);
    return result;
}

class CheckSceneTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run side by side from deleting
    // each other's files.
    CheckSceneTest()
        : folder_(std::filesystem::temp_directory_path() / ("sawfly-check-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        // The engine lives only while the sample scene is built and written; the tests keep just
        // its text.
        Engine engine;
        SceneObject& root = SceneObject::Create("Root");
        SceneObject::Create("Child", &root).SetActive(false);
        good_ = SceneWriter::WriteScene(engine.scenes().activeScene());
    }
    ~CheckSceneTest() override { std::filesystem::remove_all(folder_); }
    // The stream is a temporary, so the file is flushed and closed before its path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }
    std::filesystem::path folder_;
    std::string good_;
};

TEST_F(CheckSceneTest, AGoodFilePrintsOk) {
    const CheckResult result = Check(Write("good.json", good_));
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.output, "ok\n");
}

TEST_F(CheckSceneTest, ABadFilePrintsItsErrorAndFails) {
    std::string unknownType = good_;
    const size_t at = unknownType.find("\"Child\"");
    ASSERT_NE(at, std::string::npos);
    // The 7 characters are the name with its two quotes. The name is put back with a components
    // list behind it, so the JSON stays valid and only the type is unknown.
    unknownType.replace(at, 7, "\"Child\", \"components\": [{\"type\": \"NoSuchThing\"}]");
    // The unreadable files must be named in the error, while the unknown component must be named
    // by its type.
    struct Case {
        std::filesystem::path file;
        const char* expected;
    } cases[] = {
        {Write("truncated.json", good_.substr(0, good_.size() / 2)), "truncated.json"},
        {folder_ / "missing.json", "missing.json"},
        {Write("unknown.json", unknownType), "NoSuchThing"},
    };
    for (const Case& c : cases) {
        const CheckResult result = Check(c.file);
        EXPECT_EQ(result.code, 1) << c.file;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
        // A failed check must not print the success line as well.
        EXPECT_EQ(result.output.find("ok\n"), std::string::npos) << result.output;
    }
}

// The flag needs a value; as the last word it is an error.
TEST(CheckSceneOption, TakesTheFileName) {
    EXPECT_EQ(HostOptions::Parse({"--check-scene", "level1.json"}).checkScene, "level1.json");
    EXPECT_THROW(HostOptions::Parse({"--check-scene"}), std::invalid_argument);
}

}  // namespace
}  // namespace sf
