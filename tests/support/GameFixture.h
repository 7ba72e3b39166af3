#pragma once
// Test helper for game components: a fresh engine per test with the game events emptied before and
// after, and a loader of the stub build (the shipped menu scene and stub levels).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameController.h"
#include "levels/SceneLoadingController.h"
#include "platform/base/AssetRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/serialize/SceneFile.h"
#include "support/EngineFixture.h"
#include "support/ShippedMenu.h"

namespace sawfly::test {

class GameTest : public sf::test::EngineTest {
protected:
    // Sets the stub build of `levelCount` levels, loads its menu scene and ticks until the first
    // batch of levels has registered.
    void StartStubGame(int levelCount, const MenuEdits& edits = {}) {
        engine().scenes().SetBuildList(MakeStubBuildList(levelCount, edits));
        engine().scenes().LoadSceneAsync(0);
        Tick(3);
    }

    // A fresh engine with the shipped menu scene and `levelFile` as level 1: the menu loads, `setUp`
    // adjusts its shared instances, then ticks run until the level has registered.
    template <typename SetUp>
    void StartWithLevelFile(const std::string& levelFile, SetUp setUp) {
        engine_.reset();
        engine_ = std::make_unique<sf::Engine>();
        engine().scenes().SetBuildList(
            {{"menu", ShippedMenuSource()}, {"Level1", sf::MakeSceneFileSource(levelFile)}});
        engine().scenes().LoadSceneAsync(0);
        Tick();
        setUp();
        for (int i = 0; i < 10 && SceneLoadingController::Instance().currentLevelRoot() == nullptr; ++i) {
            Tick();
        }
        Tick();
    }

    // Writes `root` as a template registered under `name`, then destroys `root` at once.
    static sf::TemplateRef StoreTemplate(const std::string& name, sf::SceneObject& root) {
        auto document =
            sf::SceneDocument::Parse(sf::SceneWriter::WriteTemplate(root), name, sf::SceneFileKind::Template);
        auto stored = std::make_shared<sf::Template>(document);
        sf::AssetRegistry::Add<sf::Template>(name, stored);
        sf::SceneObject::DestroyImmediate(root);
        return stored;
    }

    // Saved progress as a previous run left it.
    void SeedSave(float totalScore, int level) {
        engine().settings().SetFloat("CurrentScore", totalScore);
        engine().settings().SetInt("CurrentLevel", level);
        engine().settings().Flush();
    }
};

}  // namespace sawfly::test
