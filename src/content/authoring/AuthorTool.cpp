/*
 * Runs the authoring commands and returns an exit code: 0 for success, 1 for failure, 64 for bad
 * usage. Building goes from recipes through templates to scene texts held in memory, which reach
 * the stored scenes by way of StagedFiles. Checking goes the other way, loading the stored scenes
 * and collecting problems as text. The build list joins the two and also tells the balance command
 * which levels exist. The asset registry's root and cache are shared by these steps, so the cache
 * is cleared between them.
 */
#include "content/authoring/AuthorTool.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "actors/CameraFollow.h"
#include "actors/Drone.h"
#include "actors/EnemyMovement.h"
#include "actors/FollowTheObject.h"
#include "actors/PlayerScript.h"
#include "actors/RopeControl.h"
#include "content/authoring/BalanceChart.h"
#include "content/authoring/BalanceOptions.h"
#include "content/authoring/BalanceRunner.h"
#include "content/authoring/BalanceTable.h"
#include "content/authoring/ContentTemplates.h"
#include "content/authoring/LevelRecipe.h"
#include "content/authoring/LevelSceneBuilder.h"
#include "content/authoring/MenuSceneBuilder.h"
#include "content/authoring/StagedFiles.h"
#include "content/game/CarrotMover.h"
#include "content/game/GameNames.h"
#include "core/GlobalVariables.h"
#include "cutting/CutterMethod.h"
#include "finale/FinishLineForNPC.h"
#include "finale/TubeContainerScript.h"
#include "levels/LevelGenerator.h"
#include "levels/PathGeneration.h"
#include "levels/TileScript.h"
#include "platform/base/AssetRegistry.h"
#include "platform/base/DebugLog.h"
#include "platform/base/FileIo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFileCheck.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/JsonFile.h"
#include "platform/serialize/SceneFile.h"

namespace sawfly {

namespace {

const std::string kMenuFile(names::kMenuSceneFile);

// Relative to the asset folder. The same string goes into build.json and is joined to assets_ for
// writing, so the list and the files on disk agree.
std::string SceneFileName(const LevelRecipe& recipe) {
    return "scenes/" + recipe.SceneName() + ".json";
}

// Writes the templates inside a throwaway engine (they are built from objects).
void WriteTemplates(const std::filesystem::path& assets) {
    // The cache is emptied first, so nothing loaded earlier is reused, and again while the engine
    // is still alive, so later builds load the templates just written instead of older copies.
    sf::Engine engine;
    sf::AssetRegistry::SetRoot(assets);
    sf::AssetRegistry::ClearCache();
    ContentTemplates::WriteAll(assets);
    sf::AssetRegistry::ClearCache();
}

template <class T>
std::vector<T*> AllOf(const sf::Scene& scene) {
    // Passing true takes in inactive objects, which the level checks depend on because a level's
    // root is stored inactive. The pointers belong to the scene and hold for as long as it lives.
    std::vector<T*> found;
    for (sf::SceneObject* root : scene.rootObjects()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) {
            found.push_back(component);
        }
    }
    return found;
}

// Semantic checks of one level scene, made without any tick: the root is stored inactive, so
// nothing under it has run a hook.
void CheckLevel(const sf::Scene& scene, const std::string& file, size_t descriptions,
                std::vector<std::string>& problems) {
    // Problems are collected, not thrown, so one pass reports everything it finds in the level.
    const auto problem = [&](const std::string& text) { problems.push_back(file + ": " + text); };
    const std::vector<LevelGenerator*> generators = AllOf<LevelGenerator>(scene);
    if (generators.size() != 1) {
        problem("holds " + std::to_string(generators.size()) + " LevelGenerators, not one");
    }
    for (const LevelGenerator* generator : generators) {
        // SceneId counts from 1. Testing for less than 1 first keeps a negative id from becoming a
        // huge size_t in the second test. With 10 descriptions, 1 to 10 pass and 11 is reported.
        if (generator->SceneId < 1 || static_cast<size_t>(generator->SceneId) > descriptions) {
            problem("SceneId " + std::to_string(generator->SceneId) +
                    " has no level description (the menu has " + std::to_string(descriptions) + ")");
        }
        // The reference is tested before it is followed, so an unset container is reported in the
        // same way as an empty one.
        if (!generator->WAY_POINTS_CONTAINER || generator->WAY_POINTS_CONTAINER->childCount() == 0) {
            problem("the level has no waypoint chain");
        }
    }
    for (const TileScript* tile : AllOf<TileScript>(scene)) {
        if (tile->ReturnActivePathSegment() == nullptr) {
            problem("tile '" + tile->sceneObject().name() + "' has no active segment");
        }
    }
    for (const EnemyMovement* enemy : AllOf<EnemyMovement>(scene)) {
        const PathGeneration* path = enemy->GetComponent<PathGeneration>();
        if (path == nullptr || !path->MyLocalWayPointsContainer ||
            path->MyLocalWayPointsContainer->sceneObject().childCount() == 0) {
            problem("enemy '" + enemy->sceneObject().name() + "' has no path");
        }
    }
    const std::vector<FollowTheObject*> rigs = AllOf<FollowTheObject>(scene);
    if (rigs.size() != 1) {
        problem("holds " + std::to_string(rigs.size()) + " rigs (FollowTheObject), not one");
    }
    for (const FollowTheObject* rig : rigs) {
        // Pairs a field's name with whether it is set, so one loop can name what is missing. A new
        // required reference of the rig needs a row here to be checked.
        const std::pair<const char*, bool> fields[] = {
            {"LevelMaster", bool(rig->LevelMaster)},
            {"PS", bool(rig->PS)},
            {"SawNose", bool(rig->SawNose)},
            {"SawItself", bool(rig->SawItself)},
            {"TargetToFollow", bool(rig->TargetToFollow)},
            {"FinalStopPosition", bool(rig->FinalStopPosition)},
            {"CameraFinalStopPosition", bool(rig->CameraFinalStopPosition)},
            {"FinalCloseUpStopPosition", bool(rig->FinalCloseUpStopPosition)}};
        for (const auto& [name, set] : fields) {
            if (!set) {
                problem(std::string("the rig's FollowTheObject.") + name + " is not set");
            }
        }
    }
    for (const PlayerScript* player : AllOf<PlayerScript>(scene)) {
        if (!player->DroneScript || !player->DroneTile) {
            problem("the player's DroneScript or DroneTile is not set");
        }
    }
    for (const CutterMethod* cutter : AllOf<CutterMethod>(scene)) {
        if (!cutter->_blade || !cutter->_tip || !cutter->_base) {
            problem("the CutterMethod's _blade, _tip or _base is not set");
        }
    }
    for (const RopeControl* rope : AllOf<RopeControl>(scene)) {
        if (!rope->whatTheRopeIsConnectedTo || !rope->whatIsHangingFromTheRope) {
            problem("the rope's anchor or hanging object is not set");
        }
    }
    for (const CarrotMover* carrot : AllOf<CarrotMover>(scene)) {
        if (!carrot->Waypoints) {
            problem("the CarrotMover's Waypoints is not set");
        }
    }
    for (const FinishLineForNPC* finish : AllOf<FinishLineForNPC>(scene)) {
        if (!finish->EndGameTube) {
            problem("the finish line's EndGameTube is not set");
        }
    }
    // The loop above has nothing to visit when there is no finish line, so its absence needs a
    // test of its own.
    if (AllOf<FinishLineForNPC>(scene).empty()) {
        problem("the level has no finish line");
    }
}

}  // namespace

AuthorTool::AuthorTool(std::filesystem::path assets, std::ostream& out, std::ostream& err)
    : assets_(std::move(assets)), out_(out), err_(err) {
    std::error_code unknown;
    // On Linux this link leads to the running program, and the game is expected beside it under
    // the name sawfly. The overload with an error code does not throw; if the link cannot be read,
    // the path becomes ./sawfly, relative to the working directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", unknown);
    gameProgram_ = (unknown ? std::filesystem::path(".") : self.parent_path()) / "sawfly";
}

// The first argument chooses the command and the rest belong to it. menu and check take no more,
// so check 3 matches no branch and ends at the usage text with 64.
int AuthorTool::Run(const std::vector<std::string>& arguments) {
    const std::string usage =
        std::string(
            "usage: sawfly-author build [LEVEL...] | menu | check | balance ...\n"
            "  build   writes templates, the menu scene, the build list and the level scenes\n"
            "          (all recipes in assets/levels, or only the given level numbers)\n"
            "  menu    writes templates, the menu scene and the build list\n"
            "  check   validates every scene of the build list; prints ok or the problems\n") +
        BalanceOptions::Usage();
    if (arguments.empty()) {
        err_ << usage;
        return 64;
    }
    const std::string& command = arguments[0];
    if (command == "build") {
        std::vector<int> levels;
        for (size_t i = 1; i < arguments.size(); ++i) {
            try {
                size_t used = 0;
                const int level = std::stoi(arguments[i], &used);
                // stoi stops at the first character it cannot use, so the count it reports must
                // equal the length: 3x is refused although stoi reads a 3. The throw shares the
                // handler below with stoi's own failures.
                if (used != arguments[i].size() || level < 1) {
                    throw std::invalid_argument("not a level");
                }
                levels.push_back(level);
            } catch (const std::exception&) {
                err_ << "sawfly-author: '" << arguments[i] << "' is not a level number\n" << usage;
                return 64;
            }
        }
        return Build(levels);
    }
    if (command == "menu" && arguments.size() == 1) {
        return Menu();
    }
    if (command == "check" && arguments.size() == 1) {
        return Check();
    }
    if (command == "balance") {
        BalanceOptions options;
        try {
            options = BalanceOptions::Parse(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
        } catch (const std::invalid_argument& e) {
            err_ << "sawfly-author: balance: " << e.what() << "\n" << usage;
            return 64;
        }
        return Balance(options);
    }
    err_ << usage;
    return 64;
}

// Returns the recipes so that index i holds level i + 1, or throws RecipeError. Build relies on
// this when it compares a level number with the size, and the build list takes its order from it.
std::vector<LevelRecipe> AuthorTool::LoadRecipes() const {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = assets_ / "levels";
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
    }
    // Directory iteration has no fixed order. Sorting makes the duplicate check below blame the
    // same file on repeated runs.
    std::sort(files.begin(), files.end());
    std::vector<LevelRecipe> recipes;
    std::set<int> seen;
    for (const auto& file : files) {
        LevelRecipe recipe = LevelRecipe::Load(file);
        if (!seen.insert(recipe.level).second) {
            throw RecipeError(file.string() + ": level: " + std::to_string(recipe.level) +
                              " is already the level of another recipe");
        }
        recipes.push_back(std::move(recipe));
    }
    std::sort(recipes.begin(), recipes.end(),
              [](const LevelRecipe& a, const LevelRecipe& b) { return a.level < b.level; });
    // The levels are sorted and distinct here, so the first index that does not match marks the
    // gap: with 1, 2, 4, index 2 holds 4 instead of 3, and level 3 is reported. An empty list
    // passes this loop, hence the separate test after it.
    for (size_t i = 0; i < recipes.size(); ++i) {
        if (recipes[i].level != static_cast<int>(i) + 1) {
            throw RecipeError(recipes[i].file + ": level: levels must run 1.." +
                              std::to_string(recipes.size()) + " without a gap; level " +
                              std::to_string(i + 1) + " has no recipe");
        }
    }
    if (recipes.empty()) {
        throw RecipeError(folder.string() + ": no level recipes (level_NN.json)");
    }
    return recipes;
}

// Builds the menu and the build list in memory and adds them to files; they are not stored until
// the caller commits. The callers print the returned progress text after Commit, so it appears for
// finished work.
std::string AuthorTool::StageMenuAndBuildList(const std::vector<LevelRecipe>& recipes, StagedFiles& files) {
    std::vector<LevelInfo> descriptions;
    nlohmann::ordered_json build;
    build["format"] = "sawfly-build";
    build["version"] = 1;
    // The menu must stay the first entry: Problems treats index 0 as the menu, and
    // StoredLevelCount subtracts one for it.
    build["scenes"] = nlohmann::ordered_json::array({kMenuFile});
    for (const LevelRecipe& recipe : recipes) {
        descriptions.push_back(LevelSceneBuilder::Describe(recipe));
        build["scenes"].push_back(SceneFileName(recipe));
    }
    std::string menu;
    {
        sf::Engine engine;
        sf::AssetRegistry::SetRoot(assets_);
        sf::Scene& scene = engine.scenes().CreateScene("menu");
        engine.scenes().SetActiveScene(scene);
        // Built inside an activation batch that is dropped: no shared instance registers (and leaves
        // the scene as persistent) while the scene is written.
        engine.scenes().lifecycle().BeginBatch();
        BuildMenuScene(scene, descriptions);
        menu = sf::SceneWriter::WriteScene(scene);
        // Dropped once the text has been taken from the scene, and before the end of the block
        // destroys the engine.
        engine.scenes().lifecycle().AbandonBatch();
    }
    files.Add(assets_ / kMenuFile, menu);
    files.Add(assets_ / "build.json", build.dump(2) + "\n");
    return "menu: " + std::to_string(descriptions.size()) + " level descriptions -> " + kMenuFile +
           ", build.json\n";
}

// Reads every recipe although it writes no level, because the menu describes them all. The
// templates are written directly; the menu and the build list wait for Commit.
int AuthorTool::Menu() {
    try {
        const std::vector<LevelRecipe> recipes = LoadRecipes();
        WriteTemplates(assets_);
        StagedFiles files;
        const std::string progress = StageMenuAndBuildList(recipes, files);
        files.Commit();
        out_ << progress;
        return 0;
    } catch (const std::exception& e) {
        err_ << "sawfly-author: " << e.what() << "\n";
        return 1;
    }
}

// All or nothing: every level is built in memory first; then the levels, the menu and last the
// build list are written to temporaries and renamed into place. A level that fails to build or a
// file that cannot be written leaves every stored scene and the build list as they were.
int AuthorTool::Build(const std::vector<int>& levels) {
    std::vector<LevelRecipe> recipes;
    try {
        recipes = LoadRecipes();
        // An upper bound is enough: LoadRecipes guarantees levels 1 to size without a gap, and Run
        // has already refused numbers below 1.
        for (int level : levels) {
            if (level > static_cast<int>(recipes.size())) {
                err_ << "sawfly-author: no recipe for level " << level << "\n";
                return 1;
            }
        }
        WriteTemplates(assets_);
    } catch (const std::exception& e) {
        err_ << "sawfly-author: " << e.what() << "\n";
        return 1;
    }
    // recipe points into the recipes vector, which must not be resized while a Built is in use.
    struct Built {
        const LevelRecipe* recipe;
        std::string text;
    };
    std::vector<Built> built;
    int failures = 0;
    // A failing level is reported and counted and the loop goes on, so one run shows the errors of
    // all chosen levels. An empty levels list chooses every recipe.
    for (const LevelRecipe& recipe : recipes) {
        if (!levels.empty() && std::find(levels.begin(), levels.end(), recipe.level) == levels.end()) {
            continue;
        }
        try {
            sf::AssetRegistry::ClearCache();
            // The layout's own plain messages (tile and waypoint counts) are not the tool's output;
            // an error entry means the level is not sound.
            sf::ScopedLogCapture capture;
            std::string text = LevelSceneBuilder::Build(recipe, assets_);
            if (capture->errorCount() > 0) {
                std::string errors;
                for (const sf::LogEntry& entry : capture->entries()) {
                    if (entry.level == sf::LogLevel::Error) {
                        errors += "\n  " + entry.message;
                    }
                }
                throw std::runtime_error(recipe.file + ": the layout reported errors:" + errors);
            }
            built.push_back({&recipe, std::move(text)});
        } catch (const std::exception& e) {
            err_ << "sawfly-author: " << e.what() << "\n";
            ++failures;
        }
    }
    sf::AssetRegistry::ClearCache();
    // Returns before anything is staged, so one bad level also holds back the good ones, the menu
    // and the build list.
    if (failures > 0) {
        err_ << "sawfly-author: nothing was written (" << failures << " level" << (failures == 1 ? "" : "s")
             << " failed)\n";
        return 1;
    }
    std::string progress;
    try {
        StagedFiles files;
        for (const Built& level : built) {
            files.Add(assets_ / SceneFileName(*level.recipe), level.text);
        }
        // Gets all recipes, not just the chosen levels: the menu and the build list cover the
        // whole game even when a single level is rebuilt.
        progress = StageMenuAndBuildList(recipes, files);
        files.Commit();
    } catch (const std::exception& e) {
        err_ << "sawfly-author: " << e.what() << "; the stored scenes and the build list are unchanged\n";
        sf::AssetRegistry::ClearCache();
        return 1;
    }
    sf::AssetRegistry::ClearCache();
    out_ << progress;
    for (const Built& level : built) {
        const LevelRecipe& recipe = *level.recipe;
        int enemies = 0;
        for (const TileRecipe& tile : recipe.tiles) {
            // A tile carries two enemy counts; the summary shows their total over the level.
            enemies += tile.enemies[0] + tile.enemies[1];
        }
        out_ << recipe.SceneName() << ": " << recipe.tiles.size() << " tiles, " << enemies << " enemies, "
             << EndingTypeName(recipe.ending) << ", " << recipe.tubes << " tubes -> " << SceneFileName(recipe)
             << "\n";
    }
    return 0;
}

// Walks the scenes in the order of the build list; an empty result means that no problem was
// found. The menu has to come first, because its number of level descriptions is what the level
// scenes are checked against. A build list that cannot be read ends the walk at once.
std::vector<std::string> AuthorTool::Problems() const {
    std::vector<std::string> problems;
    sf::AssetRegistry::SetRoot(assets_);
    sf::AssetRegistry::ClearCache();
    std::vector<std::string> files;
    try {
        const sf::Json build = sf::ReadJsonFile(assets_ / "build.json", "sawfly-build");
        for (const auto& entry : build.at("scenes")) {
            files.push_back(entry.get<std::string>());
        }
    } catch (const std::exception& e) {
        problems.push_back((assets_ / "build.json").string() + ": " + e.what());
        return problems;
    }
    if (files.empty()) {
        problems.push_back("build.json lists no scenes");
        return problems;
    }
    size_t descriptions = 0;
    for (size_t index = 0; index < files.size(); ++index) {
        const std::string path = (assets_ / files[index]).string();
        // The file is checked before it is instantiated, and a scene with errors goes no further.
        // If that is the menu, descriptions stays 0 and the SceneIds of the levels are reported as
        // well.
        std::vector<std::string> errors = sf::CheckSceneFile(path);
        if (!errors.empty()) {
            problems.insert(problems.end(), errors.begin(), errors.end());
            continue;
        }
        // A new engine per scene keeps the objects of one scene out of the next. The batch opens
        // before Instantiate and is dropped below the handler, so it is abandoned whether or not
        // loading threw.
        sf::Engine engine;
        sf::Scene& scene = engine.scenes().CreateScene(files[index]);
        engine.scenes().lifecycle().BeginBatch();
        try {
            sf::SceneDocument::Load(path, sf::SceneFileKind::Scene)->Instantiate(scene);
            if (index == 0) {
                const std::vector<GlobalVariables*> globals = AllOf<GlobalVariables>(scene);
                if (globals.size() != 1) {
                    problems.push_back(files[index] + ": the menu holds " + std::to_string(globals.size()) +
                                       " GlobalVariables, not one");
                } else {
                    descriptions = globals[0]->LevelDescriptions.size();
                    // The menu takes one entry itself, so 10 descriptions go with 11 files.
                    if (descriptions + 1 != files.size()) {
                        problems.push_back(files[index] + ": " + std::to_string(descriptions) +
                                           " level descriptions for " + std::to_string(files.size() - 1) +
                                           " level scenes");
                    }
                }
            } else {
                CheckLevel(scene, files[index], descriptions, problems);
            }
        } catch (const std::exception& e) {
            problems.push_back(files[index] + ": " + e.what());
        }
        engine.scenes().lifecycle().AbandonBatch();
    }
    sf::AssetRegistry::ClearCache();
    return problems;
}

// Counts from the build list alone, without looking at the scene files: 11 scenes mean 10 levels,
// and a list with just the menu is an error. That error is thrown inside the try so that the
// handler puts the file's path in front of it too.
int AuthorTool::StoredLevelCount() const {
    const std::filesystem::path file = assets_ / "build.json";
    try {
        const sf::Json build = sf::ReadJsonFile(file, "sawfly-build");
        const size_t scenes = build.at("scenes").size();
        if (scenes < 2)
            throw std::runtime_error("lists no level scene");
        return static_cast<int>(scenes - 1);
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// Expands the options into a flat list of runs, has BalanceRunner play them, then writes a table
// and a chart. No chosen level means every stored one. A level beyond the build list returns 64
// like other bad arguments, while an unreadable list or an exception from playing or writing
// returns 1.
int AuthorTool::Balance(const BalanceOptions& options) {
    std::vector<int> levels = options.levels;
    int stored = 0;
    try {
        stored = StoredLevelCount();
    } catch (const std::exception& e) {
        err_ << "sawfly-author: balance: " << e.what() << "\n";
        return 1;
    }
    for (int level : levels) {
        if (level > stored) {
            err_ << "sawfly-author: balance: level " << level << " is not in the build list (levels 1.."
                 << stored << ")\n";
            return 64;
        }
    }
    if (levels.empty()) {
        for (int level = 1; level <= stored; ++level)
            levels.push_back(level);
    }
    std::vector<BalanceRun> runs;
    // The total is levels x skills x runs: 2 levels, 3 skills and 5 runs would make 30. SeedFor
    // receives just these three coordinates, so a run's seed does not depend on which other levels
    // were chosen.
    for (int level : levels) {
        for (const SkillProfile& skill : SkillProfile::All()) {
            for (int index = 0; index < options.runs; ++index) {
                BalanceRun run;
                run.level = level;
                run.skill = &skill;
                run.index = index;
                run.seed = BalanceRun::SeedFor(level, skill.index(), index);
                runs.push_back(run);
            }
        }
    }
    // Without an output option the results go next to the asset folder: for game/assets that is
    // game/build/balance.
    const std::filesystem::path out =
        options.out.empty() ? assets_.parent_path() / "build" / "balance" : options.out;
    BalanceRunner::Settings settings;
    settings.game = gameProgram_;
    settings.assets = assets_;
    // hardware_concurrency may return 0 when the number is not known, so at least one job is kept.
    settings.jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    settings.terminal = terminal_;
    const auto started = std::chrono::steady_clock::now();
    try {
        BalanceRunner(settings, out_).PlayAll(runs);
        // Summarise takes the same runs that were handed to PlayAll and has to come after it. The
        // folder must exist before the two files are written.
        const std::vector<BalanceRow> rows = BalanceTable::Summarise(runs);
        std::filesystem::create_directories(out);
        sf::WriteFileAtomically(out / "balance.csv", BalanceTable::Csv(rows));
        BalanceChart::Write(out / "balance.png", rows, options.runs);
    } catch (const std::exception& e) {
        err_ << "sawfly-author: balance: " << e.what() << "\n";
        return 1;
    }
    // The steady clock is not moved by changes to the system time. Adding 0.5 before the cast
    // below rounds to whole seconds, so 12.6 is shown as 13.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out_ << "balance: " << runs.size() << " runs (" << levels.size() << " level"
         << (levels.size() == 1 ? "" : "s") << " x " << SkillProfile::All().size() << " skills x "
         << options.runs << ") in " << static_cast<long>(seconds + 0.5) << " s on " << settings.jobs
         << " jobs -> " << (out / "balance.csv").string() << ", " << (out / "balance.png").string() << "\n"
         << BalanceTable::Overview(BalanceTable::Summarise(runs));
    return 0;
}

// The problems go to out_, not err_, because they are the result of the command; the exit code
// tells a calling script whether there were any.
int AuthorTool::Check() {
    const std::vector<std::string> problems = Problems();
    if (problems.empty()) {
        out_ << "ok\n";
        return 0;
    }
    for (const std::string& problem : problems) {
        out_ << problem << "\n";
    }
    out_ << problems.size() << " problem" << (problems.size() == 1 ? "" : "s") << "\n";
    return 1;
}

}  // namespace sawfly
