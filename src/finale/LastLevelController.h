#pragma once

#include <vector>

#include "platform/base/Random.h"
#include "platform/base/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace sawfly {

class GameController;

// The last level's roulette: a deck of blocks whose world positions are shuffled at start and by
// each accelerator the rope touches, optionally rotated one place at a time by a routine, and frozen
// for good by the first final block taken. Only the blocks' positions move; Deck keeps its order.
// Blocks that no longer exist (cut through) are left out of shuffles and rotation steps.
class LastLevelController : public sf::Component {
    SF_COMPONENT(LastLevelController, sf::Component)

    // Seconds between two rotation steps of StartTheRoulette, read anew on every pass (scene).
    float AccelarationTime = 1.0f;
    // Taken at start.
    sf::Ref<GameController> GC;
    // The blocks, in a fixed order (scene).
    std::vector<sf::Ref<sf::Transform>> Deck;
    // The roulette routine, when whoever started it recorded it here; stopped by the freeze.
    sf::RoutineHandle DeckRoulette;

    // GC, then ShufflTheDeck().
    void OnStart() override;

    // Fisher-Yates shuffle of the blocks' world positions on a new generator seeded from the clock
    // (through the engine's SeedSource, which a seeded or replayed run fixes).
    void ShufflTheDeck();
    // The same shuffle drawing from `generator`: for n from the block count down to 2, k uniform in
    // [0, n), then the places of blocks k and n - 1 swap.
    void ShuffleWith(sf::TickSeededRandom& generator);
    // Every block moves to the place of the next one in Deck, the first block to the last place.
    // An empty deck stays as it is.
    void ShiftOneToLeftInArray();
    // Repeats until GAMEOVER: one rotation step while PLAYING (none while paused), then a wait of
    // AccelarationTime seconds. Nothing starts it by itself.
    sf::Routine StartTheRoulette();
    // AccelarationTime := accelerationTime (seconds; smaller turns faster).
    void IncreaseRouletteSpeedBy(float accelerationTime);
    // Stops DeckRoulette, then destroys every block's FinalBlock, Sliceable and box collider at the
    // end of the frame (a block being cut in this hook is still cut). The blocks stay where they are.
    void DisableTheDeckRotation();

private:
    // The live blocks, in Deck order.
    std::vector<sf::Transform*> LiveBlocks() const;
};

}  // namespace sawfly
