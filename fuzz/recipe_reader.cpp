/*
 * libFuzzer target for level recipes: parse, and build the level scene of every recipe accepted.
 * Build and run as described in scene_reader.cpp, with
 *   build/fuzz/fuzz_recipe_reader build/fuzz/corpus-recipe fuzz/corpus/recipe_reader \
 *         -dict=fuzz/recipe.dict -max_total_time=600 -rss_limit_mb=2048
 * A recipe the reader refuses must fail with a RecipeError; one it accepts must hold values inside
 * the documented ranges and build into a scene file that reads back.
 */

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/authoring/LevelRecipe.h"
#include "content/authoring/LevelSceneBuilder.h"
#include "platform/base/AssetRegistry.h"
#include "platform/base/DebugLog.h"
#include "platform/serialize/SceneDocument.h"

namespace fuzzing {

bool InRange(const sawfly::LevelRecipe& recipe) {
    if (recipe.level < 1 || recipe.level > 99 || recipe.tubes < 1 || recipe.tubes > 12)
        return false;
    if (!(recipe.walkTime[0] >= 0.5f && recipe.walkTime[0] <= recipe.walkTime[1] &&
          recipe.walkTime[1] <= 120.0f))
        return false;
    if (!(recipe.scatter >= 0.0f && recipe.scatter <= 3.0f) ||
        !(recipe.carrotSpeed >= 1.0f && recipe.carrotSpeed <= 10.0f))
        return false;
    if (recipe.tiles.size() < 2 || recipe.tiles.size() > 40)
        return false;
    for (const sawfly::TileRecipe& tile : recipe.tiles) {
        if (tile.segment < 0 || tile.segment >= sawfly::LevelRecipe::kSegmentsPerTile)
            return false;
        for (int32_t enemies : tile.enemies) {
            if (enemies < 0 || enemies > 4)
                return false;
        }
    }
    return true;
}

}  // namespace fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sf::DebugLog::ClearSinks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sawfly::LevelRecipe recipe;
    try {
        recipe = sawfly::LevelRecipe::Parse(text, "fuzz.json");
    } catch (const sawfly::RecipeError&) {
        return 0;
    }
    if (!fuzzing::InRange(recipe))
        std::abort();
    const std::filesystem::path assets = std::filesystem::path(SAWFLY_SOURCE_DIR) / "assets";
    sf::AssetRegistry::SetRoot(assets);
    sf::AssetRegistry::ClearCache();
    const std::string scene = sawfly::LevelSceneBuilder::Build(recipe, assets);
    sf::SceneDocument::Parse(scene, recipe.SceneName() + ".json", sf::SceneFileKind::Scene);
    sf::AssetRegistry::ClearCache();
    return 0;
}
