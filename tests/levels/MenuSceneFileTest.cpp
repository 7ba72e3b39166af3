// The stub menu scene survives a scene file: written, read into a fresh engine and written again, it
// gives the same bytes, and the file checker accepts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "levels/StubScenes.h"
#include "platform/engine/SceneFileCheck.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/SceneDocument.h"
#include "platform/serialize/SceneFile.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

using MenuSceneFileTest = GameTest;

TEST_F(MenuSceneFileTest, WriteReadWriteGivesIdenticalBytes) {
    // Built as a scene load builds it: creation hooks after every object exists.
    sf::Scene& built = engine().scenes().CreateScene("menu");
    engine().scenes().lifecycle().BeginBatch();
    BuildMinimalMenuScene(built);
    engine().scenes().lifecycle().EndBatch();
    const std::string first = sf::SceneWriter::WriteScene(built);
    ASSERT_EQ(log().errorCount(), 0u) << log().messages().back();

    // The menu holds the game's single instances: read it into an engine of its own.
    engine_.reset();
    engine_ = std::make_unique<sf::Engine>();
    auto document = sf::SceneDocument::Parse(first, "menu.json", sf::SceneFileKind::Scene);
    sf::SceneManager& scenes = engine().scenes();
    scenes.SetBuildList(MakeStubBuildList(1));
    sf::Scene& loaded = scenes.CreateScene("loaded");
    scenes.lifecycle().BeginBatch();
    document->Instantiate(loaded);
    scenes.lifecycle().EndBatch();
    EXPECT_EQ(sf::SceneWriter::WriteScene(loaded), first);
    Tick(2);
    EXPECT_EQ(log().errorCount(), 0u) << log().messages().back();

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sawfly-menu-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary) << first;
    engine_.reset();
    EXPECT_TRUE(sf::CheckSceneFile(file.string()).empty());
    std::filesystem::remove(file);
    engine_ = std::make_unique<sf::Engine>();
}

}  // namespace
}  // namespace sawfly::test
