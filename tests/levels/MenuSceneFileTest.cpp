// The shipped menu scene survives a scene file: read and written again, it gives the stored bytes,
// runs its creation hooks without an error, and the file checker accepts it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/game/GameNames.h"
#include "platform/base/AssetRegistry.h"
#include "platform/base/FileIo.h"
#include "platform/engine/SceneFileCheck.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/SceneDocument.h"
#include "platform/serialize/SceneFile.h"
#include "support/GameFixture.h"

namespace sawfly::test {
namespace {

using MenuSceneFileTest = GameTest;

TEST_F(MenuSceneFileTest, ReadWriteGivesTheStoredBytes) {
    const std::string path = (sf::AssetRegistry::root() / std::string(names::kMenuSceneFile)).string();
    const std::optional<std::string> stored = sf::ReadTextFile(path);
    ASSERT_TRUE(stored.has_value()) << path;

    auto document = sf::SceneDocument::Parse(*stored, path, sf::SceneFileKind::Scene);
    sf::SceneManager& scenes = engine().scenes();
    scenes.SetBuildList(MakeStubBuildList(1));
    sf::Scene& loaded = scenes.CreateScene("loaded");
    scenes.lifecycle().BeginBatch();
    document->Instantiate(loaded);
    // Before the creation hooks, which take the shared instances out of the scene.
    EXPECT_EQ(sf::SceneWriter::WriteScene(loaded), *stored);
    scenes.lifecycle().EndBatch();
    Tick(2);
    EXPECT_EQ(log().errorCount(), 0u) << log().messages().back();

    engine_.reset();
    EXPECT_TRUE(sf::CheckSceneFile(path).empty());
    engine_ = std::make_unique<sf::Engine>();
}

}  // namespace
}  // namespace sawfly::test
