#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "levels/LevelActivationUnit.h"
#include "levels/LevelLayout.h"
#include "levels/SceneLoadingController.h"
#include "levels/construction/LayoutFixture.h"
#include "ui/hudManager.h"

namespace sawfly::test {
namespace {

// Authors a three-tile level through the layout operations, stores it as a scene file, loads it as
// level 1 of a build, starts the game and watches every enemy walk its stored path.
class AuthoredLevelTest : public LayoutTest {
protected:
    AuthoredLevelTest()
        : path_(std::filesystem::temp_directory_path() /
                ("sawfly-authored-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".json")) {}
    ~AuthoredLevelTest() override { std::filesystem::remove(path_); }

    // Tiles of three waypoints (local z 0, 4, 8) and one side of two enemies; enemies stand at
    // local height 0.25 under their (2, 2, -2) spawn points and walk for 3 to 5 seconds.
    void MakeTemplates() {
        sf::SceneObject& enemy = BuildEnemy({0.0f, 0.25f, 0.0f});
        PathGeneration& path = *enemy.GetComponent<PathGeneration>();
        path.WaypointDispersionFromCenterHardcoded = true;
        path.Movement_X_AxisBiasMinMax = 1.5f;
        enemy.GetComponent<EnemyMovement>()->RandomMovementTime = true;
        const sf::TemplateRef enemyTemplate = StoreTemplate("test/authored-enemy", enemy);
        tile_ = StoreTemplate("test/authored-tile", BuildTile("Tile", 3, nullptr, enemyTemplate, 2));
        marker_ = MarkerTemplate();
    }

    // The level scene as an authoring tool builds it: an inactive root with the generator and its
    // containers, and the registering unit beside it.
    std::string Author() {
        sf::Scene& scene = engine().scenes().CreateScene("authoring");
        engine().scenes().SetActiveScene(scene);
        Globals(1, {3.0f, 5.0f});
        sf::SceneObject& root = scene.CreateObject("Level 1");
        root.SetActive(false);
        LevelGenerator& generator = root.AddComponent<LevelGenerator>();
        generator.SceneId = 1;
        generator.BaseTemplateObject = tile_;
        generator.WayPointObject = marker_;
        generator.BLOCKS_CONTAINER = &sf::SceneObject::Create("BLOCKS_CONTAINER", &root);
        generator.WAY_POINTS_CONTAINER = &sf::SceneObject::Create("WAY_POINTS_CONTAINER", &root);
        scene.CreateObject("LevelActivationUnit").AddComponent<LevelActivationUnit>().Level = &root;

        {
            LevelLayout layout(root);
            // The first tile closes the level: it is moved to the end before the others go in front.
            layout.Run("InstantiateATIle");
            generator.BLOCKS_CONTAINER->child(0).transform().SetPosition(
                {0.0f, 0.0f, 2.0f * generator.Padding});
            layout.Run("InstantiateATIle");
            layout.Run("InstantiateATIle");
            layout.Run("TileRebuildThemselvesFromScratch");
            for (PathGeneration* path : root.GetComponentsInChildren<PathGeneration>(true)) {
                authoredPaths_.push_back(path->WayPoints);
            }
            layout.Save(path_);
        }
        EXPECT_FALSE(root.activeSelf()) << "the session gives the root its flag back";
        std::ifstream in(path_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void LoadAsLevelOne() {
        // A fresh world: nothing of the authoring session survives but the stored file and templates.
        StartWithLevelFile(path_.string(), [this] { Globals(1, {3.0f, 5.0f}); });
    }

    std::filesystem::path path_;
    sf::TemplateRef tile_;
    sf::TemplateRef marker_;
    std::vector<std::vector<glm::vec3>> authoredPaths_;
};

TEST_F(AuthoredLevelTest, EveryEnemyWalksItsStoredPathAndArrivesAfterItsWalkTime) {
    MakeTemplates();
    const std::string text = Author();
    ASSERT_EQ(authoredPaths_.size(), 6u);
    EXPECT_EQ(text.find("hudManager"), std::string::npos) << "the session's shared instances stay out";
    EXPECT_EQ(text.find("\"GlobalVariables\""), std::string::npos);
    // Tiles at 0, 12 and 24: 9 markers; enemies of tile k start at marker 3 (k + 1).
    std::map<size_t, int> pathLengths;
    for (const auto& path : authoredPaths_) {
        ++pathLengths[path.size()];
    }
    EXPECT_EQ(pathLengths, (std::map<size_t, int>{{0, 2}, {3, 2}, {6, 2}}));

    LoadAsLevelOne();
    ASSERT_NE(SceneLoadingController::Instance().currentLevelRoot(), nullptr);
    LevelGenerator* generator = engine().scenes().FindActiveComponent<LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    ASSERT_EQ(generator->WAY_POINTS_CONTAINER->childCount(), 9u);
    EXPECT_EQ(generator->BLOCKS_CONTAINER->child(2).transform().position().z, 24.0f);

    std::vector<EnemyMovement*> walkers = engine().scenes().FindActiveComponents<EnemyMovement>();
    ASSERT_EQ(walkers.size(), 6u);
    std::vector<std::vector<glm::vec3>> loadedPaths;
    std::vector<glm::vec3> starts;
    for (EnemyMovement* walker : walkers) {
        loadedPaths.push_back(walker->WayPoints());
        starts.push_back(walker->transform().position());
        EXPECT_GE(walker->AnimationTime, 3.0f);
        EXPECT_LE(walker->AnimationTime, 5.0f);
        EXPECT_NEAR(walker->transform().position().y, 0.5f, 1e-5f) << "local 0.25 under a scale of 2";
        EXPECT_EQ(walker->transform().lossyScale(), glm::vec3(2.0f, 2.0f, -2.0f));
    }
    // Markers are stored in their parents' (mirrored, scaled) space: positions come back to float rounding.
    const auto samePath = [](const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (glm::length(a[i] - b[i]) > 1e-4f) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(std::is_permutation(loadedPaths.begin(), loadedPaths.end(), authoredPaths_.begin(), samePath))
        << "every stored path comes back";
    for (const sf::Ref<EnemyScript>& enemy :
         generator->BLOCKS_CONTAINER->child(0).GetComponent<EnemyGeneration>()->EnemiesFromThisSegment) {
        EXPECT_TRUE(enemy) << "registered at the start hook";
    }

    TickSeconds(1.0f);
    for (size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_EQ(walkers[i]->transform().position(), starts[i]) << "nobody moves before the start";
    }

    GameController::Instance().StartTheGame(hudManager::Instance());
    std::vector<float> arrival(walkers.size(), -1.0f);
    float clock = 0.0f;
    while (clock < 5.5f) {
        Tick();
        clock += sf::Engine::kHeadlessFrameTime;
        for (size_t i = 0; i < walkers.size(); ++i) {
            const std::vector<glm::vec3>& path = walkers[i]->WayPoints();
            const glm::vec3 at = walkers[i]->transform().position();
            ASSERT_NEAR(at.y, 0.5f, 1e-4f);
            if (!path.empty() && arrival[i] < 0.0f && std::fabs(at.x - path.back().x) < 1e-3f &&
                std::fabs(at.z - path.back().z) < 1e-3f) {
                arrival[i] = clock;
            }
        }
    }
    for (size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(i);
        if (walkers[i]->WayPoints().empty()) {
            EXPECT_EQ(walkers[i]->transform().position(), starts[i]) << "no path: stands still";
            continue;
        }
        EXPECT_NEAR(arrival[i], walkers[i]->AnimationTime, 2.0f * sf::Engine::kHeadlessFrameTime);
    }
    EXPECT_EQ(log().errorCount(), 0u);
}

}  // namespace
}  // namespace sawfly::test
