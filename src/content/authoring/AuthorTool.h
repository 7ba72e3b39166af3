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
//   balance [LEVEL...]  plays the levels headless with the autoplay bot at every skill, each game
//                      in a process of its own (the `sawfly` program next to this tool), and
//                      writes the figures (balance.csv) and a chart of them (balance.png)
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
    int Balance(const struct BalanceOptions& options);

    // The game program the balance command runs (default: `sawfly` in this program's folder).
    void SetGameProgram(std::filesystem::path program) { gameProgram_ = std::move(program); }
    // Whether the progress goes to a terminal, where one line is rewritten in place.
    void SetProgressOnTerminal(bool terminal) { terminal_ = terminal; }

    // Problems of the stored scenes listed by <assets>/build.json, one message each.
    std::vector<std::string> Problems() const;

private:
    // Adds the menu scene and then the build list to `files`; returns the progress line.
    std::string StageMenuAndBuildList(const std::vector<struct LevelRecipe>& recipes, StagedFiles& files);
    std::vector<LevelRecipe> LoadRecipes() const;

    // Levels in <assets>/build.json (its scenes after the menu). Throws naming the file.
    int StoredLevelCount() const;

    std::filesystem::path assets_;
    std::ostream& out_;
    std::ostream& err_;
    std::filesystem::path gameProgram_;
    bool terminal_ = false;
};

}  // namespace sawfly
