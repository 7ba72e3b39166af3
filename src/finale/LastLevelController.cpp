/*
 * Moves a deck of blocks by exchanging their world positions, at random or one place at a time,
 * and strips the blocks of components when the deck is frozen. Shuffling, shifting and freezing
 * each start from the same filtered list of blocks that still exist, in Deck order. The rotation
 * routine reads the game state through GC and ends at once while that is null.
 */
#include "finale/LastLevelController.h"

#include <utility>

#include "core/GameController.h"
#include "cutting/Sliceable.h"
#include "finale/FinalBlock.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(LastLevelController, type) {
    type.Field("AccelarationTime", &LastLevelController::AccelarationTime)
        .Field("GC", &LastLevelController::GC)
        .Field("Deck", &LastLevelController::Deck)
        .Operation("ShufflTheDeck", &LastLevelController::ShufflTheDeck)
        .Operation("ShiftOneToLeftInArray", &LastLevelController::ShiftOneToLeftInArray)
        .Operation("IncreaseRouletteSpeedBy", &LastLevelController::IncreaseRouletteSpeedBy)
        .Operation("DisableTheDeckRotation", &LastLevelController::DisableTheDeckRotation);
}

void LastLevelController::OnStart() {
    GC = GameController::Instance();
    ShufflTheDeck();
}

// Collected anew for each operation, since a block can vanish between two of them.
std::vector<sf::Transform*> LastLevelController::LiveBlocks() const {
    std::vector<sf::Transform*> blocks;
    blocks.reserve(Deck.size());
    for (const sf::Ref<sf::Transform>& block : Deck) {
        if (sf::Transform* live = block.Get())
            blocks.push_back(live);
    }
    return blocks;
}

void LastLevelController::ShufflTheDeck() {
    // The engine's clock seeds: the clock in play, repeatable in seeded and replayed runs.
    sf::TickSeededRandom generator(engine().clockSeeds().Next());
    ShuffleWith(generator);
}

void LastLevelController::ShuffleWith(sf::TickSeededRandom& generator) {
    const std::vector<sf::Transform*> blocks = LiveBlocks();
    int n = static_cast<int>(blocks.size());
    // With three blocks, drawing k = 0 at n = 3 swaps the places of blocks 0 and 2; the next draw,
    // 0 or 1, settles block 1, and block 0 keeps what is left. When k equals the lowered n, a and
    // b are the same block and it stays put. Zero or one block takes no draw.
    while (n > 1) {
        const int k = generator.Next(n);
        --n;
        sf::Transform& a = *blocks[static_cast<size_t>(k)];
        sf::Transform& b = *blocks[static_cast<size_t>(n)];
        const glm::vec3 placeOfA = a.position();
        a.SetPosition(b.position());
        b.SetPosition(placeOfA);
    }
}

void LastLevelController::ShiftOneToLeftInArray() {
    const std::vector<sf::Transform*> blocks = LiveBlocks();
    if (blocks.empty())
        return;
    // Saved before the loop overwrites it. Places A, B, C become B, C, A; the loop has to ascend,
    // so that each block reads its neighbour's place before that neighbour moves.
    const glm::vec3 first = blocks.front()->position();
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        blocks[i]->SetPosition(blocks[i + 1]->position());
    blocks.back()->SetPosition(first);
}

sf::Routine LastLevelController::StartTheRoulette() {
    for (;;) {
        // Tested again after each wait, because the state can change meanwhile. Outside PLAYING
        // only the shift is skipped; the wait still runs, so missed steps are not made up.
        if (GC.Get() == nullptr || GC->currentGameState == GameState::GAMEOVER)
            co_return;
        if (GC->currentGameState == GameState::PLAYING)
            ShiftOneToLeftInArray();
        co_await sf::Wait(AccelarationTime);
    }
}

void LastLevelController::IncreaseRouletteSpeedBy(float accelerationTime) {
    AccelarationTime = accelerationTime;
}

void LastLevelController::DisableTheDeckRotation() {
    // An empty handle means no routine was recorded here; the blocks are stripped all the same.
    if (DeckRoulette)
        StopRoutine(DeckRoulette);
    for (sf::Transform* block : LiveBlocks()) {
        sf::SceneObject& object = block->sceneObject();
        if (FinalBlock* finalBlock = object.GetComponent<FinalBlock>())
            sf::SceneObject::Destroy(*finalBlock);
        if (Sliceable* marker = object.GetComponent<Sliceable>())
            sf::SceneObject::Destroy(*marker);
        if (sf::BoxCollider* collider = object.GetComponent<sf::BoxCollider>())
            sf::SceneObject::Destroy(*collider);
    }
}

}  // namespace sawfly
