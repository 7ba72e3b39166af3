#include <gtest/gtest.h>

#include "FinaleTestSupport.h"
#include "actors/PlayerScript.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "finale/ScoreMultiplier.h"

namespace sawfly::test {
namespace {

class ScoreMultiplierTest : public FinaleTest {
protected:
    ScoreMultiplierTest() : gc(GameController::Instance()) {
        sf::SceneObject& tuning = Make("GlobalVariables");
        tuning.SetActive(false);
        tuning.AddComponent<GlobalVariables>().SetBorders(nullptr, nullptr, true);
        tuning.SetActive(true);
    }

    // Three tubes across the x axis at x = 1, 3 and 5.
    void ThreeTubes() {
        for (int i = 0; i < 3; ++i) {
            sf::SceneObject& tube =
                TriggerBox("Tube" + std::to_string(i), glm::vec3(1.0f + 2.0f * float(i), 0.0f, 0.0f));
            tube.AddComponent<ScoreMultiplier>();
        }
    }

    GameController& gc;
};

TEST_F(ScoreMultiplierTest, EachTubeThePlayerEntersAddsItsStep) {
    ThreeTubes();
    sf::SceneObject& player = Mover("Player", glm::vec3(-1.0f, 0.0f, 0.0f));
    player.AddComponent<PlayerScript>();
    TickSeconds(1.6f);
    EXPECT_FLOAT_EQ(gc.SCORE_MULTIPLIER, 0.6f);

    player.GetComponent<Walker>()->step = glm::vec3(-0.1f, 0.0f, 0.0f);
    TickSeconds(0.6f);
    EXPECT_FLOAT_EQ(gc.SCORE_MULTIPLIER, 0.8f) << "a tube stays and counts again";
}

TEST_F(ScoreMultiplierTest, TheStepComesFromTheTuningValues) {
    GlobalVariables::Instance().ScoreBonusMultiplierPerTube = 0.25f;
    ThreeTubes();
    Mover("Player", glm::vec3(-1.0f, 0.0f, 0.0f)).AddComponent<PlayerScript>();
    TickSeconds(1.6f);
    EXPECT_FLOAT_EQ(gc.SCORE_MULTIPLIER, 0.75f);
}

TEST_F(ScoreMultiplierTest, AnythingButThePlayerPassesWithoutEffect) {
    ThreeTubes();
    Mover("Enemy", glm::vec3(-1.0f, 0.0f, 0.0f)).AddComponent<StandInEnemy>();
    Mover("Stranger", glm::vec3(-1.0f, 1.0f, 0.0f));
    TickSeconds(1.6f);
    EXPECT_EQ(gc.SCORE_MULTIPLIER, 0.0f);
    EXPECT_EQ(log().errorCount(), 0u);
}

TEST_F(ScoreMultiplierTest, OffersItsPhysicsMaterialFromStart) {
    sf::SceneObject& tube = TriggerBox("Tube", glm::vec3(0.0f));
    ScoreMultiplier& multiplier = tube.AddComponent<ScoreMultiplier>();
    multiplier.specialPhysicsMaterial = std::make_shared<sf::PhysicsMaterial>();
    Tick();
    const IGetSpecialColliderMaterial* offer = tube.GetComponent<IGetSpecialColliderMaterial>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->SpecialPhysicsMaterial(), multiplier.specialPhysicsMaterial);
}

}  // namespace
}  // namespace sawfly::test
