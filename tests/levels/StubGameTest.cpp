/*
 * Plays the stub game and checks what reaches the log, the journal and the demo's reports. One
 * test drives the HUD and the game controller by hand, while the other builds a registered demo
 * and lets it play by itself as time is ticked forward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "levels/SceneLoadingController.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/scene/Scene.h"
#include "support/GameFixture.h"
#include "ui/hudManager.h"

namespace sawfly::test {
namespace {

using StubGameTest = GameTest;

// Matches a part of a line, so callers can name an event without knowing what else the journal
// writes around it.
bool JournalHas(sf::Engine& engine, const std::string& text) {
    for (const std::string& line : engine.services().journal().lines()) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(StubGameTest, PlayThenLevelCompleteReachesTheJournal) {
    StartStubGame(2);
    EXPECT_TRUE(log().Contains("Level 1 registered as the current level"));
    EXPECT_TRUE(log().Contains("Level 2 registered and queued (1 waiting)"));
    hudManager::Instance().Play();
    GameController::Instance().LevelComplete();
    EXPECT_TRUE(JournalHas(engine(), "Level_1_STARTED"));
    EXPECT_TRUE(JournalHas(engine(), "Level_1_COMPLETE"));
    EXPECT_EQ(log().errorCount(), 0u);
}

TEST_F(StubGameTest, DemoPlaysTwoLevelsWithoutErrors) {
    const sf::DemoInfo* demo = sf::DemoRegistry::Find("stub-game");
    ASSERT_NE(demo, nullptr);
    std::vector<std::string> reports;
    // The callback stores into reports by reference while the demo runs, so the vector has to
    // outlive the ticks below.
    sf::DemoContext context{engine().scenes().activeScene(),
                            [&](const std::string& line) { reports.push_back(line); }};
    demo->build(context);
    TickSeconds(4.0f);
    EXPECT_EQ(log().errorCount(), 0u) << (log().messages().empty() ? "" : log().messages().back());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), "level 1, 1 queued; score 0 x0, total 0");
    // The score is back at 0 on level 2 while the total of 16 stays.
    EXPECT_EQ(reports.back(), "level 2, 0 queued; score 0 x0, total 16");
    EXPECT_TRUE(JournalHas(engine(), "Level_2_FAILED"));
    EXPECT_TRUE(hudManager::Instance().loadingScreen() != nullptr);
}

}  // namespace
}  // namespace sawfly::test
