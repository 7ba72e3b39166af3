/*
 * Sends walking boxes through a finish line trigger and checks who is told and whether the tubes
 * slide in and jellies rain. The fixture builds the tube container, the line and a level, then
 * runs one frame before a test starts. With a 1-unit line and 0.5 boxes, contact lasts while the
 * walker's centre is within 0.75 of x = 0, and the tests choose their waiting times from that.
 */
#include <string>

#include <gtest/gtest.h>

#include "FinaleTestSupport.h"
#include "actors/FollowTheObject.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "core/ICrossTheLine.h"
#include "finale/FinishLineForNPC.h"
#include "finale/TubeContainerScript.h"
#include "levels/LevelGenerator.h"

namespace sawfly::test {
namespace {

class LineCrosser : public sf::Component, public ICrossTheLine {
    SF_COMPONENT(LineCrosser, sf::Component)
    int crossings = 0;
    void ExecuteAfterCrossingTheFinishLine() override { ++crossings; }
};
SF_REGISTER(LineCrosser, type) {}

// A finish line (a 1-unit-deep trigger at x = 0) wired to a container of tubes waiting at local
// y 5, with two jelly spawn points.
class FinishLineTest : public FinaleTest {
protected:
    FinishLineTest() {
        sf::SceneObject& tuning = Make("GlobalVariables");
        // Kept inactive until the borders and the level's ending type are set.
        tuning.SetActive(false);
        GlobalVariables& globals = tuning.AddComponent<GlobalVariables>();
        globals.SetBorders(nullptr, nullptr, true);
        globals.LevelDescriptions.assign(1, LevelInfo{EndingType::INTERACTIVE_DISTAND_CAMERA});
        tuning.SetActive(true);
        GameController::Instance().currentGameState = GameState::PAUSE;

        sf::SceneObject& owner = Make("EndGameTube");
        container = &Make("Container", &owner);
        container->transform().SetLocalPosition(glm::vec3(0.0f, 5.0f, 0.0f));
        sf::SceneObject& spawns = Make("Spawns", &owner);
        Make("Point0", &spawns);
        Make("Point1", &spawns);
        tubes = &owner.AddComponent<TubeContainerScript>();
        tubes->ParetnContainer = container->transform();
        // The source object is destroyed as it is stored, so it does not add to JellyCount.
        tubes->FallingJellyTemplate = StoreAsTemplate(Make("Jelly"));
        tubes->FallingJelliesContainer = spawns.transform();
        tubes->SpawnTime = 1.0f;

        sf::SceneObject& line = TriggerBox("FinishLine", glm::vec3(0.0f), 1.0f);
        line.AddComponent<FinishLineForNPC>().EndGameTube = *tubes;
        level = &Make("Level").AddComponent<LevelGenerator>();
        Tick();
    }

    // Counts jellies at the top level of the active scene and leaves out those already marked for
    // destruction.
    size_t JellyCount() const {
        size_t n = 0;
        for (const auto& root : engine_->scenes().activeScene().roots())
            n += root->name() == "Jelly" && !root->destroyPending() ? 1 : 0;
        return n;
    }

    sf::SceneObject* container = nullptr;
    TubeContainerScript* tubes = nullptr;
    LevelGenerator* level = nullptr;
};

TEST_F(FinishLineTest, EnemyIsToldButTheTubesStayAway) {
    LineCrosser& enemy = Mover("Enemy", glm::vec3(-1.0f, 0.0f, 0.0f)).AddComponent<LineCrosser>();
    Mover("Stranger", glm::vec3(-1.0f, 2.0f, 0.0f));
    // The enemy has moved 1.5 units to x = 0.5 and is still inside the line; it leaves after about
    // 0.36 s.
    TickSeconds(0.3f);
    EXPECT_EQ(enemy.crossings, 0) << "told when it leaves, not when it enters";
    TickSeconds(2.0f);
    EXPECT_EQ(enemy.crossings, 1);
    EXPECT_FLOAT_EQ(container->transform().localPosition().y, 5.0f);
    EXPECT_EQ(JellyCount(), 0u);
}

TEST_F(FinishLineTest, RigRootLeavingTwiceStartsTwoRains) {
    sf::SceneObject& rig = Mover("Rig", glm::vec3(-1.0f, 0.0f, 0.0f));
    FollowTheObject& follow = rig.AddComponent<FollowTheObject>();
    follow.LevelMaster = level;
    // The rig goes from x = -1 to about x = 1, out on the far side.
    TickSeconds(0.4f);
    ASSERT_EQ(GameController::Instance().GamePhase, GamePhase::END_GAME);
    // Walking back takes it through the line again, for a second exit at the near side.
    rig.GetComponent<Walker>()->step = glm::vec3(-0.1f, 0.0f, 0.0f);
    TickSeconds(0.4f);
    // Crossings at about 0.35 s and 0.75 s: both slides have ended, each rain dropped its first jelly.
    TickSeconds(1.5f);
    EXPECT_FLOAT_EQ(container->transform().localPosition().y, 0.0f);
    EXPECT_EQ(JellyCount(), 2u);
    TickSeconds(1.2f);
    // With a SpawnTime of 1 s, another 1.2 s gives each of the two rains one more jelly: 2 + 2 =
    // 4.
    EXPECT_EQ(JellyCount(), 4u);
}

}  // namespace
}  // namespace sawfly::test
