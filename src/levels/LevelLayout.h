#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

class LevelGenerator;

// An authoring session on one level scene: the entry point of level-building tools. While it lasts
// the level root is active, so the layout operations find the level's LevelGenerator (the one
// active generator) and the clones they make get their creation hooks; the stored scene keeps the
// root inactive, as the level loader expects. No tick is needed and none should run meanwhile (the
// level's start hooks would run).
//
//   LevelLayout layout(levelRoot);
//   layout.Run("InstantiateATIle");
//   layout.Run("TileRebuildThemselvesFromScratch");
//   layout.RunOnEach("YummiesGenerator", "GenerateCollectable");
//   layout.Save("assets/scenes/level3.json");
//
// The operations callable by name are those registered on the component types: LevelGenerator
// (InstantiateATIle, RegisterTilesAndGenerateWayPoints, RefreshTheLists, RefreshAllWaypoints,
// RemoveAllTiles, DestroyEverything, TileRebuildThemselvesFromScratch), EnemyGeneration
// (GenerateEnemies(bool), RemoveAllEnemies, RemoveClearGenerateEnemiesBasedOnCount), PathGeneration
// (GeneratePathBasedOnWorldWaypoints, ClearWaypoints, Recalculate), YummiesGenerator and
// DamagableGenerator (GenerateCollectable, RemoveAllCollectables). A failing operation throws; the
// message names the object and the field at fault.
class LevelLayout {
public:
    // `levelRoot` holds the LevelGenerator in its subtree; it is activated here. Throws
    // std::runtime_error when it holds none.
    explicit LevelLayout(sf::SceneObject& levelRoot);
    // Gives the root its own active flag back.
    ~LevelLayout();
    LevelLayout(const LevelLayout&) = delete;
    LevelLayout& operator=(const LevelLayout&) = delete;

    LevelGenerator& generator() const;
    // A registered operation of the level's LevelGenerator, by name.
    void Run(std::string_view operation, const sf::OperationArg& arg = {});
    // The operation on every component of type `typeName` (or a type deriving from it) in the
    // level root's subtree, inactive objects included, in depth-first order. Returns how many ran.
    int RunOnEach(std::string_view typeName, std::string_view operation, const sf::OperationArg& arg = {});

    // The level root's whole scene as a scene file, with the root stored inactive.
    std::string Write() const;
    // Write() into `path` through a temporary file renamed over it, so a failed save never leaves a
    // half-written scene. Throws std::runtime_error naming the file.
    void Save(const std::filesystem::path& path) const;

private:
    sf::Ref<sf::SceneObject> root_;
    sf::Ref<LevelGenerator> generator_;
    bool wasActive_ = false;
};

}  // namespace sawfly
