#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace sawfly {

class StagedFiles;

// The level-authoring tool behind `sawfly-author`:
//   build [LEVEL...]   templates, the menu scene, the build list, and the level scenes of the given
//                      level numbers (all recipes when none is given), one progress line each
//   menu               templates, the menu scene and the build list only
//   check              loads every scene of the build list without playing it and validates it
// Recipes are <assets>/levels/level_NN.json; output goes to <assets>/templates, <assets>/scenes and
// <assets>/build.json. Same recipes and seeds give byte-identical files. A build writes all of its
// scenes and the build list or, when a level or a file fails, none of them.
class AuthorTool {
public:
    explicit AuthorTool(std::filesystem::path assets, std::ostream& out, std::ostream& err);

    // Exit status: 0 done, 1 problems found or a file failed, 64 bad usage.
    int Run(const std::vector<std::string>& arguments);

    int Build(const std::vector<int>& levels);
    int Menu();
    int Check();

    // Problems of the stored scenes listed by <assets>/build.json, one message each.
    std::vector<std::string> Problems() const;

private:
    // Adds the menu scene and then the build list to `files`; returns the progress line.
    std::string StageMenuAndBuildList(const std::vector<struct LevelRecipe>& recipes, StagedFiles& files);
    std::vector<LevelRecipe> LoadRecipes() const;

    std::filesystem::path assets_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace sawfly
