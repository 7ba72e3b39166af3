/*
 * Exercises a deck of blocks that trade places under a roulette: single rotation steps, shuffles,
 * the timed routine, and what a touch, a cut or an accelerator does to the deck. Entries in Deck
 * keep their order while the blocks' positions change, so listing positions in Deck order shows
 * which block stands where. Ticking matters, because the first tick runs the start hook, which
 * shuffles; tests that need a known layout either avoid ticking or take their baseline afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FinaleTestSupport.h"
#include "actors/RopeControl.h"
#include "core/GameController.h"
#include "cutting/CutShapes.h"
#include "cutting/CutterMethod.h"
#include "cutting/Sliceable.h"
#include "finale/FinalBlock.h"
#include "finale/LastLevelController.h"
#include "finale/RouletteAccelarators.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace sawfly::test {
namespace {

// Orders points by x, then y, then z, reading the three floats as one run; std::sort needs such an
// order and glm vectors have none of their own.
bool Less(const glm::vec3& a, const glm::vec3& b) {
    return std::lexicographical_compare(&a.x, &a.x + 3, &b.x, &b.x + 3);
}

class RouletteTest : public FinaleTest {
protected:
    // `count` sliceable final blocks at x = 0, 2, 4, ... under a roulette; no start hook has run.
    LastLevelController& Deck(int count, int lives = 3) {
        // The blocks start on distinct places 2 apart, so a position identifies a place. With the
        // default lives, a touch is worth 3.
        sf::SceneObject& owner = Make("Roulette");
        LastLevelController& roulette = owner.AddComponent<LastLevelController>();
        for (int i = 0; i < count; ++i) {
            sf::SceneObject& block = Make("Block" + std::to_string(i));
            block.transform().SetPosition(Place(i));
            block.AddComponent<sf::MeshFilter>().mesh = CutShapes::Cube();
            block.AddComponent<sf::MeshRenderer>();
            block.AddComponent<sf::BoxCollider>();
            block.AddComponent<Sliceable>();
            FinalBlock& final = block.AddComponent<FinalBlock>();
            final.ParentScript = roulette;
            final.HowManyPropellersToFix = lives;
            final.energyAmount = 0.25f;
            roulette.Deck.emplace_back(block.transform());
        }
        return roulette;
    }
    static glm::vec3 Place(int i) { return glm::vec3(2.0f * float(i), 1.0f, 0.0f); }
    static std::vector<glm::vec3> Places(const LastLevelController& roulette) {
        std::vector<glm::vec3> out;
        for (const auto& block : roulette.Deck)
            out.push_back(block->position());
        return out;
    }
    // Drops the information about which block is where, leaving the set of places, which a shuffle
    // must preserve.
    static std::vector<glm::vec3> Sorted(std::vector<glm::vec3> places) {
        std::sort(places.begin(), places.end(), Less);
        return places;
    }
    // A frozen block has lost its script, its sliceability and its collider, while the object
    // itself remains.
    static bool Frozen(const sf::SceneObject& block) {
        return block.GetComponent<FinalBlock>() == nullptr && block.GetComponent<Sliceable>() == nullptr &&
               block.GetComponent<sf::BoxCollider>() == nullptr;
    }
};

TEST_F(RouletteTest, DeckOfOneStaysInPlace) {
    LastLevelController& roulette = Deck(1);
    Tick();  // start hook: a shuffle
    EXPECT_EQ(Places(roulette), std::vector<glm::vec3>{Place(0)});
    roulette.ShiftOneToLeftInArray();
    EXPECT_EQ(Places(roulette), std::vector<glm::vec3>{Place(0)});
}

TEST_F(RouletteTest, RotationStepMovesEachBlockToTheNextPlace) {
    LastLevelController& roulette = Deck(3);
    roulette.ShiftOneToLeftInArray();
    // Block 0 moves to place 1, block 1 to place 2, and the last block wraps round to place 0.
    EXPECT_EQ(Places(roulette), (std::vector<glm::vec3>{Place(1), Place(2), Place(0)}));
}

TEST_F(RouletteTest, EmptyDeckRotationDoesNothing) {
    LastLevelController& roulette = Deck(0);
    roulette.ShiftOneToLeftInArray();
    roulette.ShufflTheDeck();
    EXPECT_TRUE(roulette.Deck.empty());
}

// The shuffle against Fisher-Yates on indexes with the same draws.
TEST_F(RouletteTest, ShuffleSwapsPlacesLikeFisherYates) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
        LastLevelController& roulette = Deck(6);
        // slot[i] is the place of block i. If the first draw from 6 is 2, slots 2 and 5 are
        // swapped, giving 0 1 5 3 4 2: block 2 now stands on place 5 and block 5 on place 2.
        std::vector<int> slot = {0, 1, 2, 3, 4, 5};
        sf::TickSeededRandom reference(seed);
        // n is lowered between the draw and the swap, so the draw covers n values and the swap
        // partner is the last of them. Six blocks take five draws.
        for (int n = 6; n > 1;) {
            const int k = reference.Next(n);
            --n;
            std::swap(slot[static_cast<size_t>(k)], slot[static_cast<size_t>(n)]);
        }
        // A new generator from the same seed, since the reference has already used up its draws.
        sf::TickSeededRandom generator(seed);
        roulette.ShuffleWith(generator);
        const std::vector<glm::vec3> places = Places(roulette);
        for (size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(places[i], Place(slot[i])) << "seed " << seed << " block " << i;
        // Clears the scene for the next seed. The blocks go first, because the list naming them
        // belongs to the roulette.
        for (const auto& block : roulette.Deck)
            sf::SceneObject::DestroyImmediate(block->sceneObject());
        sf::SceneObject::DestroyImmediate(roulette.sceneObject());
    }
}

// Each shuffle seeds a new generator with the next of the engine's clock seeds: the clock in play,
// the recorded seeds in a replay.
TEST_F(RouletteTest, EachShuffleTakesTheNextOfTheEnginesClockSeeds) {
    engine().clockSeeds().Replay({12345u, 7u});
    LastLevelController& roulette = Deck(6);
    // Starts from the same layout as the first deck, and both are carried from one seed to the
    // next, so the second comparison covers two shuffles in a row. No tick runs, as the start
    // shuffles would disturb the layouts.
    LastLevelController& reference = Deck(6);
    for (uint32_t seed : {12345u, 7u}) {
        roulette.ShufflTheDeck();
        sf::TickSeededRandom generator(seed);
        reference.ShuffleWith(generator);
        EXPECT_EQ(Places(roulette), Places(reference)) << "seed " << seed;
    }
    EXPECT_EQ(engine().clockSeeds().drawn(), 2u);
}

TEST_F(RouletteTest, StartShufflesThePlacesAmongTheBlocks) {
    LastLevelController& roulette = Deck(5);
    const std::vector<glm::vec3> before = Sorted(Places(roulette));
    Tick();
    EXPECT_EQ(Sorted(Places(roulette)), before);
}

// Follows the routine through pause, play and game over. Three rotation steps bring a deck of
// three back to where it was, which is how the number of steps is checked.
TEST_F(RouletteTest, RouletteStepsOnlyWhilePlayingAndEndsAtGameOver) {
    LastLevelController& roulette = Deck(3);
    roulette.AccelarationTime = 0.5f;
    GameController& gc = GameController::Instance();
    gc.currentGameState = GameState::PAUSE;
    Tick();
    const std::vector<glm::vec3> shuffled = Places(roulette);
    roulette.DeckRoulette = roulette.StartRoutine(roulette.StartTheRoulette());
    // More than two step times of 0.5 s, so a routine that ignored the pause would have moved the
    // blocks.
    TickSeconds(1.2f);
    EXPECT_EQ(Places(roulette), shuffled) << "no step while paused";

    gc.currentGameState = GameState::PLAYING;
    TickSeconds(0.5f);
    // These two plus the routine's one make a full turn; with no step or two steps from the
    // routine the layout would differ.
    roulette.ShiftOneToLeftInArray();
    roulette.ShiftOneToLeftInArray();
    EXPECT_EQ(Places(roulette), shuffled) << "one step in half a second: three steps in all";

    gc.currentGameState = GameState::GAMEOVER;
    // Longer than one step time, so the routine gets to see the game over before play resumes.
    TickSeconds(0.6f);
    gc.currentGameState = GameState::PLAYING;
    // Time for about four steps if the routine were still alive, which would leave the deck one
    // step off.
    TickSeconds(2.0f);
    EXPECT_EQ(Places(roulette), shuffled) << "the routine ended at GAMEOVER";
}

TEST_F(RouletteTest, TouchGivesThreeLivesAndFreezesTheWholeDeck) {
    LastLevelController& roulette = Deck(3, 3);
    roulette.AccelarationTime = 0.1f;
    GameController::Instance().currentGameState = GameState::PLAYING;
    Tick();
    roulette.DeckRoulette = roulette.StartRoutine(roulette.StartTheRoulette());
    // Walks at y = 10, far above the blocks at y = 1, so the touch below is the one made by hand.
    sf::SceneObject& player = Mover("Player", glm::vec3(0.0f, 10.0f, 0.0f));
    StandInPlayer& state = player.AddComponent<StandInPlayer>();
    Tick();

    sf::SceneObject& first = roulette.Deck[0]->sceneObject();
    first.GetComponent<FinalBlock>()->OnOverlapBegin(*player.GetComponent<sf::Collider>());
    EXPECT_EQ(state.lives, 6);
    // The component outlives the call that removes it and goes with the frame, so the freeze is
    // checked only after the next tick.
    EXPECT_TRUE(first.GetComponent<FinalBlock>() != nullptr) << "removed at the end of the frame";
    Tick();
    for (const auto& block : roulette.Deck)
        EXPECT_TRUE(Frozen(block->sceneObject())) << block->sceneObject().name();
    EXPECT_TRUE(first.activeInHierarchy()) << "the block stays";

    const std::vector<glm::vec3> frozen = Places(roulette);
    // Five steps at 0.1 s each, had the roulette gone on; five is not a multiple of three, so the
    // layout would have changed.
    TickSeconds(0.5f);
    EXPECT_EQ(Places(roulette), frozen) << "the roulette was stopped";
}

TEST_F(RouletteTest, TouchWithoutRecoverableLeavesTheBlockArmed) {
    LastLevelController& roulette = Deck(2);
    Tick();
    sf::SceneObject& stranger = Mover("Stranger", glm::vec3(0.0f, 10.0f, 0.0f));
    sf::SceneObject& block = roulette.Deck[1]->sceneObject();
    // The mover has no component that can recover lives, so the call reports false and the block
    // keeps its parts.
    EXPECT_FALSE(block.GetComponent<FinalBlock>()->ExecuteCollectable(stranger));
    Tick();
    EXPECT_FALSE(Frozen(block));
}

TEST_F(RouletteTest, CutRefillsHealsFreezesAndStillSplits) {
    LastLevelController& roulette = Deck(2, 2);
    sf::SceneObject& player = Make("Player");
    StandInPlayer& state = player.AddComponent<StandInPlayer>();
    sf::SceneObject& tip = Make("Tip", &player);
    sf::SceneObject& base = Make("Base", &player);
    CutterMethod& cutter = player.AddComponent<CutterMethod>();
    cutter._tip = tip;
    cutter._base = base;
    Tick();
    sf::SceneObject& block = roulette.Deck[0]->sceneObject();
    // Name and position are copied now because the cut removes the block. The position is read
    // from the block, since the start shuffle may have put it on either place.
    const std::string name = block.name();
    const glm::vec3 centre = block.transform().position();
    sf::Collider& collider = *block.GetComponent<sf::Collider>();

    tip.transform().SetPosition(centre + glm::vec3(-1.0f, 0.2f, 0.0f));
    base.transform().SetPosition(centre + glm::vec3(-1.0f, -0.2f, 0.0f));
    cutter.OnOverlapBegin(collider);
    tip.transform().SetPosition(centre + glm::vec3(1.0f, 0.2f, 0.0f));
    cutter.OnOverlapEnd(collider);

    EXPECT_FLOAT_EQ(state.energy, 0.25f);
    // The 3 starting lives plus the 2 this deck was built with.
    EXPECT_EQ(state.lives, 5);
    sf::Scene& scene = engine().scenes().activeScene();
    EXPECT_NE(scene.Find(name + "_positive"), nullptr);
    EXPECT_NE(scene.Find(name + "_negative"), nullptr);
    Tick();
    EXPECT_TRUE(Frozen(roulette.Deck[1]->sceneObject()));
    EXPECT_FALSE(roulette.Deck[0]) << "the cut block itself is gone";
    // Deck still holds the entry of the cut block, now empty, and both operations have to cope
    // with it.
    roulette.ShiftOneToLeftInArray();
    roulette.ShufflTheDeck();
    EXPECT_EQ(log().errorCount(), 0u) << "the deck carries on without the cut block";
}

TEST_F(RouletteTest, OnlyTheRopeReshufflesAndUsesUpAnAccelerator) {
    LastLevelController& roulette = Deck(4);
    Tick();
    // A shuffle may happen to leave the layout unchanged, so the rope's effect is checked by the
    // accelerator being gone and the set of places being the same, not by a changed order.
    const std::vector<glm::vec3> sorted = Sorted(Places(roulette));
    sf::SceneObject& accelerator = TriggerBox("Accelerator", glm::vec3(0.0f, 5.0f, 0.0f));
    accelerator.AddComponent<RouletteAccelarators>().ParentScript = roulette;
    const sf::Ref<sf::SceneObject> acceleratorRef(accelerator);

    sf::SceneObject& stranger = Mover("Stranger", glm::vec3(0.0f, 10.0f, 0.0f));
    const std::vector<glm::vec3> before = Places(roulette);
    // Something without a RopeControl touches first and must neither use up the accelerator nor
    // move a block.
    accelerator.GetComponent<RouletteAccelarators>()->OnOverlapBegin(*stranger.GetComponent<sf::Collider>());
    Tick();
    EXPECT_TRUE(acceleratorRef);
    EXPECT_EQ(Places(roulette), before);

    sf::SceneObject& rope = Make("Rope");
    rope.SetActive(false);
    rope.AddComponent<RopeControl>();
    sf::BoxCollider& ropeCollider = rope.AddComponent<sf::BoxCollider>();
    // The same hook, now with a collider whose object carries RopeControl; the accelerator is gone
    // after the following tick.
    accelerator.GetComponent<RouletteAccelarators>()->OnOverlapBegin(ropeCollider);
    Tick();
    EXPECT_FALSE(acceleratorRef);
    EXPECT_EQ(Sorted(Places(roulette)), sorted);
}

}  // namespace
}  // namespace sawfly::test
