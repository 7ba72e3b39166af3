/*
 * Runs the authoring tool in-process on a private folder and judges it by exit code, printed text
 * and the files it leaves. A typical test copies or writes recipes, runs build, perhaps damages a
 * stored scene or the build list, and then runs check or asks for the problems directly. Exit code
 * 0 stands for success, 1 for a failed build or check, and 64 for wrong usage. The fixture's two
 * streams are shared by each run of a test, so they hold the text of the latest run only.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AuthorFixture.h"
#include "content/authoring/AuthorTool.h"

namespace sawfly::test {
namespace {

using nlohmann::ordered_json;

class AuthorToolTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> arguments) {
        // Emptied before each run, so an assertion sees only what the latest run printed and
        // cannot match a message left by an earlier one.
        out_.str({});
        err_.str({});
        AuthorTool tool(folder_.root(), out_, err_);
        return tool.Run(arguments);
    }
    // Skips the command line and returns the messages themselves, which lets a test compare count
    // and wording exactly.
    std::vector<std::string> Problems() const { return AuthorTool(folder_.root(), out_, err_).Problems(); }

    // Every file the tool wrote, by path relative to the folder.
    std::map<std::string, std::string> Outputs() const {
        std::map<std::string, std::string> files;
        for (const char* folder : {"scenes", "templates"}) {
            // Throws if the folder does not exist, so call Outputs only after a build that
            // succeeded. The iterator's order is unspecified; the map sorts the files by path.
            for (const auto& entry : std::filesystem::directory_iterator(folder_.root() / folder)) {
                const std::string relative = std::string(folder) + "/" + entry.path().filename().string();
                files[relative] = folder_.Read(relative);
            }
        }
        files["build.json"] = folder_.Read("build.json");
        return files;
    }

    // Applies `edit` to every object of a stored scene.
    template <class Edit>
    void EditObjects(const std::string& scene, Edit edit) {
        // ordered_json keeps the keys in their stored order, so the rewritten scene differs in
        // content only where the edit changed it.
        ordered_json document = ordered_json::parse(folder_.Read(scene));
        for (ordered_json& object : document["objects"]) {
            edit(object);
        }
        folder_.Write(scene, document.dump(1));
    }

    AuthorFolder folder_;
    // Mutable because Problems() is const, yet has to hand the tool streams it can write to.
    mutable std::ostringstream out_;
    mutable std::ostringstream err_;
};

TEST_F(AuthorToolTest, BuildWritesEveryLevelWithAProgressLineAndTheBuildList) {
    folder_.CopyRecipes(2);
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    const std::string progress = out_.str();
    EXPECT_NE(progress.find("menu: 2 level descriptions"), std::string::npos) << progress;
    EXPECT_NE(progress.find("level_01: "), std::string::npos) << progress;
    EXPECT_NE(progress.find("level_02: "), std::string::npos) << progress;
    const ordered_json build = ordered_json::parse(folder_.Read("build.json"));
    // The order counts here: JSON arrays compare element by element, so the menu must come first
    // and the levels must follow by number.
    EXPECT_EQ(build["scenes"], ordered_json::parse(R"(["scenes/menu.json", "scenes/level_01.json",
                                                       "scenes/level_02.json"])"));
    EXPECT_EQ(Run({"check"}), 0) << out_.str();
    EXPECT_EQ(out_.str(), "ok\n");
}

// Covers the four ways to state the count: true for one ball, a number for that many, and no field
// for none.
TEST_F(AuthorToolTest, ATileHoldsAsManySpikedBallsAsItsRecipeSays) {
    folder_.Write("levels/level_01.json", R"({"level": 1, "seed": 5, "ending": "NOT_INTERACTIVE",
        "walkTime": [40, 60], "tiles": [{"segment": 0, "enemies": [0, 0], "bad": true},
        {"segment": 1, "enemies": [1, 0], "bad": 3}, {"segment": 0, "enemies": [0, 0], "bad": 2},
        {"segment": 0, "enemies": [0, 0]}]})");
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    const ordered_json scene = ordered_json::parse(folder_.Read("scenes/level_01.json"));
    // Each spiked ball hangs under a place of its tile: count them per tile.
    std::map<int64_t, int64_t> parentOf;
    // Both maps are filled before any climb starts, so it does not matter whether a parent is
    // listed before or after its children.
    std::map<int64_t, std::string> nameOf;
    for (const ordered_json& object : scene["objects"]) {
        nameOf[object["id"]] = object["name"];
        if (object.contains("parent")) {
            parentOf[object["id"]] = object["parent"];
        }
    }
    std::map<std::string, int> spikesPerTile;
    for (const auto& [id, name] : nameOf) {
        if (name != "SpikedBall") {
            continue;
        }
        // Climbs from the ball through its parents until a name starts with "Tile". A ball outside
        // the tiles ends at its topmost object and is counted under that name, which makes the
        // comparison below fail.
        int64_t up = id;
        while (parentOf.count(up) != 0 && nameOf[up].rfind("Tile", 0) != 0) {
            up = parentOf[up];
        }
        ++spikesPerTile[nameOf[up]];
    }
    // Tile4 has no entry, because a tile enters the map only when a ball is found under it.
    EXPECT_EQ(spikesPerTile, (std::map<std::string, int>{{"Tile1", 1}, {"Tile2", 3}, {"Tile3", 2}}));
    EXPECT_EQ(Run({"check"}), 0) << out_.str();
}

TEST_F(AuthorToolTest, RebuildingFromTheSameRecipesChangesNoByte) {
    folder_.CopyRecipes(3);
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    const auto first = Outputs();
    // Three levels, the menu, seven templates and build.json make 12 files. The fixed count keeps
    // the comparison from passing on a build that wrote too little.
    ASSERT_EQ(first.size(), 3u + 1u + 7u + 1u);
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    const auto second = Outputs();
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [file, text] : first) {
        // With equal sizes, at() finding each first name in the second build proves the same set
        // of files. A plain EXPECT_TRUE prints the file's name on failure instead of two whole
        // scenes.
        EXPECT_TRUE(second.at(file) == text) << file << " changed";
    }
    // One level alone rebuilds to the same bytes too.
    ASSERT_EQ(Run({"build", "2"}), 0) << err_.str();
    EXPECT_TRUE(folder_.Read("scenes/level_02.json") == first.at("scenes/level_02.json"));
    EXPECT_EQ(out_.str().find("level_01"), std::string::npos) << "only the level asked for";
}

TEST_F(AuthorToolTest, AnotherSeedGivesAnotherLayout) {
    folder_.CopyRecipes(1);
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    const std::string before = folder_.Read("scenes/level_01.json");
    ordered_json recipe = ordered_json::parse(folder_.Read("levels/level_01.json"));
    // Only the seed moves, so a different scene can come from nothing else in the recipe.
    recipe["seed"] = recipe["seed"].get<int>() + 1;
    folder_.Write("levels/level_01.json", recipe.dump(2));
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    EXPECT_FALSE(folder_.Read("scenes/level_01.json") == before);
}

TEST_F(AuthorToolTest, ABadRecipeStopsTheBuildNamingItsFile) {
    folder_.CopyRecipes(2);
    // The text is valid JSON with a valid level, so the build gets as far as the missing seed.
    // Level 1 stays good, and the run must still end with 1.
    folder_.Write("levels/level_02.json", R"({"level": 2})");
    EXPECT_EQ(Run({"build"}), 1);
    EXPECT_NE(err_.str().find("level_02.json: seed: is missing"), std::string::npos) << err_.str();
}

TEST_F(AuthorToolTest, AFailedWriteLeavesTheStoredScenesAndTheBuildListAsTheyWere) {
    folder_.CopyRecipes(2);
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    const auto before = Outputs();
    // The second level's recipe changes, then its file cannot be written: the disk is full.
    ordered_json recipe = ordered_json::parse(folder_.Read("levels/level_02.json"));
    recipe["seed"] = recipe["seed"].get<int>() + 1;
    folder_.Write("levels/level_02.json", recipe.dump(2));
    // Removed on purpose: if the failed build put its new level 1 in place, the file would be back
    // and the check below would see it.
    std::filesystem::remove(folder_.root() / "scenes/level_01.json");
    // The tool writes a scene to its name plus ".tmp" first. Through this link those bytes go to
    // Linux's /dev/full, where writes fail with ENOSPC, so the error comes from a real write
    // without filling a disk.
    std::filesystem::create_symlink("/dev/full", folder_.root() / "scenes/level_02.json.tmp");

    EXPECT_EQ(Run({"build"}), 1);
    EXPECT_NE(err_.str().find("scenes/level_02.json.tmp': " + std::string(std::strerror(ENOSPC))),
              std::string::npos)
        << err_.str();
    // Level 1 was staged before level 2 failed; it is not left in place.
    EXPECT_FALSE(std::filesystem::exists(folder_.root() / "scenes/level_01.json"));
    for (const auto& [file, text] : before) {
        if (file != "scenes/level_01.json") {
            EXPECT_TRUE(folder_.Read(file) == text) << file << " changed";
        }
    }
    // The planted link counts too: its own name ends in .tmp, so the tool has to clear away the
    // temporary file that failed as well as those it had staged.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.root())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

TEST_F(AuthorToolTest, CheckFindsADanglingReference) {
    folder_.CopyRecipes(1);
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    EditObjects("scenes/level_01.json", [](ordered_json& object) {
        // Reading a missing key with [] on a non-const object would add it as null, so objects
        // without components are left before that can happen.
        if (!object.contains("components")) {
            return;
        }
        for (ordered_json& component : object["components"]) {
            if (component["type"] == "FollowTheObject") {
                // An id that no object of the scene is expected to have, so the reference points
                // nowhere.
                component["fields"]["TargetToFollow"] = 99999;
            }
        }
    });
    EXPECT_EQ(Run({"check"}), 1);
    EXPECT_NE(out_.str().find("level_01.json"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("TargetToFollow"), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("ok\n"), std::string::npos);
}

TEST_F(AuthorToolTest, CheckFindsATileWithoutAnActiveSegment) {
    folder_.CopyRecipes(1);
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    // Tile3's segments: every one switched off.
    std::set<int> tile3;
    // The first pass only looks up the tile's id, because children name their parent by id and may
    // be visited before it.
    EditObjects("scenes/level_01.json", [&](ordered_json& object) {
        if (object["name"] == "Tile3") {
            tile3.insert(object["id"].get<int>());
        }
    });
    ASSERT_EQ(tile3.size(), 1u);
    EditObjects("scenes/level_01.json", [&](ordered_json& object) {
        // Limits the edit to direct children of Tile3 whose name starts with "Segment", leaving
        // other tiles and Tile3's other children as built.
        if (object.contains("parent") && tile3.count(object["parent"].get<int>()) != 0 &&
            object["name"].get<std::string>().rfind("Segment", 0) == 0) {
            object["active"] = false;
        }
    });
    const std::vector<std::string> problems = Problems();
    // Exactly one problem: the other tiles must not be reported along with Tile3.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "scenes/level_01.json: tile 'Tile3' has no active segment");
}

TEST_F(AuthorToolTest, CheckFindsALevelWithoutDescription) {
    folder_.CopyRecipes(2);
    ASSERT_EQ(Run({"build"}), 0) << err_.str();
    ordered_json build = ordered_json::parse(folder_.Read("build.json"));
    // Lists level 2 a second time. The menu still describes 2 levels while the build list now has
    // 3 level scenes, and the check compares these two counts.
    build["scenes"].push_back("scenes/level_02.json");
    folder_.Write("build.json", build.dump());
    const std::vector<std::string> problems = Problems();
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], "scenes/menu.json: 2 level descriptions for 3 level scenes");
}

// Needs no recipes, since each call is wrong in its arguments: no command, a level that is no
// number, and an unknown command.
TEST_F(AuthorToolTest, UsageErrorsExitWith64) {
    EXPECT_EQ(Run({}), 64);
    EXPECT_EQ(Run({"build", "two"}), 64);
    EXPECT_NE(err_.str().find("'two' is not a level number"), std::string::npos);
    EXPECT_EQ(Run({"paint"}), 64);
}

}  // namespace
}  // namespace sawfly::test
