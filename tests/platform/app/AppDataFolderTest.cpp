#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/HostOptions.h"
#include "platform/base/ScratchFolder.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

// Restores an environment variable when the test ends.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Runs the program for one headless frame with content that saves a setting, as a game run does.
int RunSavingOneSetting(std::vector<std::string> flags, bool scratch) {
    std::vector<std::string> args{"sawfly", "--headless", "--frames", "1"};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    App::Game game;
    game.content = [](Scene&, const std::vector<std::string>&) {
        Engine::Current().settings().SetInt("CurrentLevel", 5);
        return App::ContentRun{};
    };
    game.usesScratchData = [scratch](const HostOptions&) { return scratch; };
    return App::Main(static_cast<int>(argv.size()), argv.data(), game);
}

// A run that must keep out of the player's save writes nowhere the player's data lives, unless a
// data folder is chosen on purpose.
TEST(AppDataFolder, ScratchRunsLeaveThePlayersSaveAlone) {
    const ScratchFolder home("sawfly-app-home");
    const ScopedEnvironment xdg("XDG_DATA_HOME", home.path().c_str());
    const ScopedEnvironment chosen("SAWFLY_DATA_DIR", nullptr);
    const fs::path playerSave = home.path() / "Sawfly" / "sawfly" / "settings.json";
    const fs::path chosenFolder = home.path() / "chosen";

    ASSERT_EQ(RunSavingOneSetting({}, /*scratch=*/true), 0);
    EXPECT_FALSE(fs::exists(playerSave));

    ASSERT_EQ(RunSavingOneSetting({"--data-dir", chosenFolder.string()}, /*scratch=*/true), 0);
    EXPECT_TRUE(fs::exists(chosenFolder / "settings.json"));
    EXPECT_FALSE(fs::exists(playerSave));

    ASSERT_EQ(RunSavingOneSetting({}, /*scratch=*/false), 0);
    EXPECT_TRUE(fs::exists(playerSave));
}

TEST(ScratchFolder, IsFreshAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        const ScratchFolder a("sawfly-scratch-test");
        const ScratchFolder b("sawfly-scratch-test");
        EXPECT_NE(a.path(), b.path());
        ASSERT_TRUE(fs::is_directory(a.path()));
        EXPECT_TRUE(fs::is_empty(a.path()));
        fs::create_directories(a.path() / "inner");
        kept = a.path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
}  // namespace sf
