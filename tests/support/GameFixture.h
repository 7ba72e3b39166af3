#pragma once
// Test helper for game components: a fresh engine per test with the game events emptied before and
// after, and a loader of the stub build (menu scene and stub levels).

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "levels/StubScenes.h"
#include "support/EngineFixture.h"

namespace sawfly::test {

class GameTest : public sf::test::EngineTest {
protected:
    // Sets the stub build of `levelCount` levels, loads its menu scene and ticks until the first
    // batch of levels has registered.
    void StartStubGame(int levelCount, const MenuSceneOptions& options = {}) {
        engine().scenes().SetBuildList(MakeStubBuildList(levelCount, options));
        engine().scenes().LoadSceneAsync(0);
        Tick(3);
    }

    // Saved progress as a previous run left it.
    void SeedSave(float totalScore, int level) {
        engine().settings().SetFloat("CurrentScore", totalScore);
        engine().settings().SetInt("CurrentLevel", level);
        engine().settings().Flush();
    }
};

}  // namespace sawfly::test
