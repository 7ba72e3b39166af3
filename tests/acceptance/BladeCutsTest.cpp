#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/EnemyScript.h"
#include "actors/FollowTheObject.h"
#include "actors/SpecialSawControls.h"
#include "content/game/GameNames.h"
#include "core/GameController.h"
#include "core/GlobalVariables.h"
#include "finale/ScoreMultiplier.h"
#include "finale/TubeContainerScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "support/ShippedGame.h"

namespace sawfly::test {
namespace {

// Counts the player's entries into one tube, as the physics world reports them to the tube.
class RingEntryRecorder : public sf::Component {
    SF_COMPONENT(RingEntryRecorder, sf::Component)
    int entries = 0;
    void OnOverlapBegin(sf::Collider& other) override {
        entries += other.sceneObject().GetComponent<PlayerScript>() != nullptr ? 1 : 0;
    }
};
SF_REGISTER(RingEntryRecorder, type) {}

// World height of the lowest corner of a half's box collider.
float LowestPoint(const sf::SceneObject& half) {
    const sf::BoxCollider* box = half.GetComponent<sf::BoxCollider>();
    if (box == nullptr) {
        return half.transform().position().y;
    }
    float lowest = 1e9f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        lowest = std::min(lowest, half.transform().TransformPoint(box->center + 0.5f * sign * box->size).y);
    }
    return lowest;
}

// One cut as the player sees it: the two halves that appeared in place of an object.
struct SeenCut {
    std::string source;
    sf::Ref<sf::SceneObject> positive;
    sf::Ref<sf::SceneObject> negative;
    // Where the cut ran: the bottom of the upper (positive) half when it appeared.
    float cutHeight = 0.0f;
    double time = 0.0;
};

// The shipped levels played with a finger that steers the saw at the enemies ahead.
class BladeCutsTest : public ShippedGameTest {
protected:
    FollowTheObject* rig() { return engine().scenes().FindActiveComponent<FollowTheObject>(); }
    SpecialSawControls* saw() { return engine().scenes().FindActiveComponent<SpecialSawControls>(); }

    // Slides the steering finger towards the nearest enemy ahead of the saw, in the rig root's frame.
    void SteerAtNearestEnemy() {
        FollowTheObject* root = rig();
        SpecialSawControls* blade = saw();
        if (root == nullptr || blade == nullptr || movement() == nullptr) {
            return;
        }
        const sf::Transform& frame = root->transform();
        const float sawZ = frame.InverseTransformPoint(blade->transform().position()).z;
        float bestZ = 1e9f;
        float steerX = 0.0f;
        for (EnemyScript* enemy : engine().scenes().FindActiveComponents<EnemyScript>()) {
            const glm::vec3 local = frame.InverseTransformPoint(enemy->transform().position());
            if (local.z > sawZ + 0.3f && local.z < bestZ) {
                bestZ = local.z;
                steerX = local.x;
            }
        }
        const float range = movement()->HorizontalDragRange;
        SteerTo(std::clamp(steerX, -range, range), 0.05);
    }

    // Halves that appeared since the last call, as cuts (the halves are the active scene's roots on
    // the halves layer, named after what was cut).
    std::vector<SeenCut> NewCuts() {
        std::vector<SeenCut> cuts;
        for (sf::SceneObject* root : engine().scenes().activeScene().rootObjects()) {
            const std::string& name = root->name();
            const std::string suffix = "_positive";
            if (root->layer() != 7 || name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
                continue;
            }
            if (std::find(seen_.begin(), seen_.end(), root->id()) != seen_.end()) {
                continue;
            }
            seen_.push_back(root->id());
            SeenCut cut;
            cut.source = name.substr(0, name.size() - suffix.size());
            cut.positive = root;
            cut.negative = NegativeOf(cut.source);
            cut.cutHeight = LowestPoint(*root);
            cut.time = engine().time().time();
            cuts.push_back(cut);
        }
        return cuts;
    }

    sf::SceneObject* NegativeOf(const std::string& source) {
        sf::SceneObject* found = nullptr;
        for (sf::SceneObject* root : engine().scenes().activeScene().rootObjects()) {
            if (root->name() == source + "_negative" &&
                std::find(seen_.begin(), seen_.end(), root->id()) == seen_.end()) {
                found = root;
            }
        }
        if (found != nullptr) {
            seen_.push_back(found->id());
        }
        return found;
    }

    // Plays with the enemy-seeking finger until the first enemy is cut or `seconds` pass.
    std::vector<SeenCut> PlayUntilAnEnemyIsCut(float seconds) {
        for (float t = 0.0f; t < seconds; t += sf::Engine::kHeadlessFrameTime) {
            SteerAtNearestEnemy();
            const float scoreBefore = controller().GAME_SCORE;
            Tick();
            std::vector<SeenCut> cuts = NewCuts();
            const long enemies =
                std::count_if(cuts.begin(), cuts.end(), [](const SeenCut& c) { return c.source == "Jelly"; });
            if (enemies > 0) {
                scoreDeltaAtCut_ = controller().GAME_SCORE - scoreBefore;
                enemiesInThatFrame_ = static_cast<int>(enemies);
                return cuts;
            }
        }
        return {};
    }

    std::vector<sf::ObjectId> seen_;
    float scoreDeltaAtCut_ = 0.0f;
    int enemiesInThatFrame_ = 0;
};

TEST_F(BladeCutsTest, TheBladeSweepingThroughAnEnemyCutsItInTwoAndAwardsTheKill) {
    StartShippedGame(1);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    std::vector<sf::Ref<EnemyScript>> enemies;
    for (EnemyScript* enemy : engine().scenes().FindActiveComponents<EnemyScript>()) {
        enemies.emplace_back(enemy);
    }
    ASSERT_FALSE(enemies.empty());

    const std::vector<SeenCut> cuts = PlayUntilAnEnemyIsCut(30.0f);

    ASSERT_FALSE(cuts.empty()) << "no enemy was cut in 30 s of steering at them";
    const SeenCut& cut = cuts.front();
    ASSERT_TRUE(cut.positive);
    ASSERT_TRUE(cut.negative);
    EXPECT_TRUE(cut.positive->GetComponent<sf::RigidBody>() != nullptr);
    const long gone =
        std::count_if(enemies.begin(), enemies.end(), [](const sf::Ref<EnemyScript>& e) { return !e; });
    EXPECT_EQ(gone, enemiesInThatFrame_) << "each cut enemy was replaced by its halves";
    const GlobalVariables& tuning = GlobalVariables::Instance();
    EXPECT_FLOAT_EQ(scoreDeltaAtCut_, static_cast<float>(enemiesInThatFrame_) *
                                          (tuning.EnemyCuttingScore + tuning.CrystalScore));
    EXPECT_EQ(log().errorCount(), 0u);
}

// The halves fall under gravity with the cut's push, land on the floor, and are cleared away once
// they lie still, so nothing piles up.
TEST_F(BladeCutsTest, CutHalvesFallBelowTheirCutHeightAndAreClearedAway) {
    StartShippedGame(1);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    const std::vector<SeenCut> cuts = PlayUntilAnEnemyIsCut(30.0f);
    ASSERT_FALSE(cuts.empty());
    const SeenCut cut = cuts.front();
    ASSERT_TRUE(cut.positive && cut.negative);
    const glm::quat startTurn = cut.negative->transform().rotation();

    const float startHeight = cut.negative->transform().position().y;
    float highest = startHeight;
    for (int i = 0; i < 30; ++i) {
        Tick();
        highest = std::max(highest, cut.negative->transform().position().y);
    }
    EXPECT_GT(highest, startHeight + 0.1f) << "the cut knocks the negative half up";
    TickSeconds(0.5f);
    ASSERT_TRUE(cut.positive && cut.negative) << "halves still there one second later";
    for (const sf::SceneObject* half : {cut.positive.Get(), cut.negative.Get()}) {
        SCOPED_TRACE(half->name());
        const float lowest = LowestPoint(*half);
        EXPECT_LT(lowest, cut.cutHeight) << "fallen below the cut";
        EXPECT_NEAR(lowest, 0.0f, 0.1f) << "lying on the floor";
    }

    float turned = 0.0f;
    for (int i = 0; i < 50 && cut.negative; ++i) {
        Tick();
        const glm::quat now = cut.negative->transform().rotation();
        turned = std::max(turned, 1.0f - std::abs(glm::dot(now, startTurn)));
    }
    EXPECT_GT(turned, 1e-4f) << "the pushed half tumbles";

    TickSeconds(10.0f);
    EXPECT_FALSE(cut.positive) << "a half lying still is removed";
    EXPECT_FALSE(cut.negative);
    EXPECT_EQ(log().errorCount(), 0u);
}

// The player's body flies through every tube of the level: each entry adds exactly the tube step,
// nothing cuts a ring, and the rings stay.
TEST_F(BladeCutsTest, EachTubeEntryAddsExactlyOneStepAndTheRingsStayWhole) {
    StartShippedGame(1);
    TubeContainerScript* tubes = engine().scenes().FindActiveComponent<TubeContainerScript>();
    ASSERT_NE(tubes, nullptr);
    ASSERT_TRUE(Tap(names::hud::kPlayButton));
    Tick();
    std::vector<sf::Ref<RingEntryRecorder>> counters;
    for (ScoreMultiplier* ring : engine().scenes().FindActiveComponents<ScoreMultiplier>()) {
        counters.emplace_back(ring->sceneObject().AddComponent<RingEntryRecorder>());
    }
    ASSERT_EQ(static_cast<int>(counters.size()), tubes->TubeCount);

    PlayUntilOver(120.0f);

    ASSERT_EQ(controller().currentGameState, GameState::GAMEOVER);
    EXPECT_EQ(controller().GamePhase, GamePhase::END_GAME);
    int entries = 0;
    for (const sf::Ref<RingEntryRecorder>& counter : counters) {
        ASSERT_TRUE(counter) << "a ring was destroyed";
        EXPECT_EQ(counter->entries, 1) << "the rig flies through each ring once";
        entries += counter->entries;
    }
    EXPECT_EQ(entries, tubes->TubeCount);
    const float step = GlobalVariables::Instance().ScoreBonusMultiplierPerTube;
    EXPECT_NEAR(controller().SCORE_MULTIPLIER, step * static_cast<float>(entries), 1e-4f);
    EXPECT_EQ(log().errorCount(), 0u) << "nothing tried to cut a ring";
}

}  // namespace
}  // namespace sawfly::test
