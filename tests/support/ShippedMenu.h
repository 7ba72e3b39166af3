#pragma once
// Build lists for game tests around the shipped menu scene: the stored file with its shared
// instances, level loader and HUD, followed by levels with nothing to play (an inactive root and
// the unit that registers it), so a test can run the loader over any number of levels. A test that
// needs the menu a little different edits the stored file as it is read, never a copy of it.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/game/GameNames.h"
#include "levels/LevelActivationUnit.h"
#include "platform/base/AssetRegistry.h"
#include "platform/base/FileIo.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneSource.h"
#include "platform/serialize/Json.h"
#include "platform/serialize/SceneDocument.h"

namespace sawfly::test {

struct MenuEdits {
    // Batch size of the level loader (the stored menu has 3).
    int scenesLimitInMemeory = 3;
    // Moves the loader's object to the front of the file, so it is created before the others.
    bool loaderFirst = false;
};

// The stored menu scene with `edits` applied, read and checked now, instantiated at its load.
inline sf::SceneSource ShippedMenuSource(const MenuEdits& edits = {}) {
    const std::string path = (sf::AssetRegistry::root() / std::string(names::kMenuSceneFile)).string();
    const std::optional<std::string> text = sf::ReadTextFile(path);
    if (!text)
        throw std::runtime_error("cannot read " + path);
    sf::Json json = sf::Json::parse(*text);
    sf::Json& objects = json.at("objects");
    for (auto object = objects.begin(); object != objects.end(); ++object) {
        const auto components = object->find("components");
        if (components == object->end())
            continue;
        for (sf::Json& component : *components) {
            if (component.at("type") != "SceneLoadingController")
                continue;
            component["fields"]["scenesLimitInMemeory"] = edits.scenesLimitInMemeory;
            if (edits.loaderFirst) {
                sf::Json loader = *object;
                objects.erase(object);
                objects.insert(objects.begin(), std::move(loader));
            }
            std::shared_ptr<const sf::SceneDocument> document =
                sf::SceneDocument::Parse(json.dump(), path, sf::SceneFileKind::Scene);
            return sf::MakeBuilderSource([document](sf::Scene& scene) { document->Instantiate(scene); });
        }
    }
    throw std::runtime_error(path + " holds no SceneLoadingController");
}

// An inactive root named "Level <sceneId>" and an object holding its LevelActivationUnit.
inline void BuildStubLevelScene(sf::Scene& scene, int sceneId) {
    sf::SceneObject& root = scene.CreateObject("Level " + std::to_string(sceneId));
    root.SetActive(false);
    scene.CreateObject("LevelActivationUnit").AddComponent<LevelActivationUnit>().Level = &root;
}

// Build index 0: the shipped menu scene; 1 .. levelCount: stub levels.
inline std::vector<sf::BuildEntry> MakeStubBuildList(int levelCount, const MenuEdits& edits = {}) {
    std::vector<sf::BuildEntry> entries;
    entries.push_back({"menu", ShippedMenuSource(edits)});
    for (int level = 1; level <= levelCount; ++level) {
        entries.push_back({"Level" + std::to_string(level), sf::MakeBuilderSource([level](sf::Scene& scene) {
                               BuildStubLevelScene(scene, level);
                           })});
    }
    return entries;
}

}  // namespace sawfly::test
