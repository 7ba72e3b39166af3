#pragma once

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace sawfly {

// The game's colours: a pale sky, mint ground, saturated props. Everything a level shows takes its
// colour from here, so one edit recolours the game.
struct ArtPalette {
    // Camera background and horizon fog.
    static constexpr sf::Color kSky{0.53f, 0.82f, 1.0f, 1.0f};
    // Ground: the two alternating bands of a tile's top and its sides.
    static constexpr sf::Color kGroundA{0.58f, 0.89f, 0.66f, 1.0f};
    static constexpr sf::Color kGroundB{0.52f, 0.84f, 0.62f, 1.0f};
    static constexpr sf::Color kGroundSide{0.33f, 0.62f, 0.55f, 1.0f};
    static constexpr sf::Color kPathActive{1.0f, 0.82f, 0.28f, 1.0f};
    static constexpr sf::Color kPathIdle{0.45f, 0.78f, 0.70f, 1.0f};
    static constexpr sf::Color kWall{0.80f, 0.74f, 1.0f, 1.0f};

    static constexpr sf::Color kEnemySkin{0.62f, 0.36f, 1.0f, 1.0f};
    static constexpr sf::Color kEnemyBelly{0.78f, 0.58f, 1.0f, 1.0f};
    static constexpr sf::Color kEnemyCut{1.0f, 0.48f, 0.12f, 1.0f};
    static constexpr sf::Color kEyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr sf::Color kEyePupil{0.10f, 0.08f, 0.20f, 1.0f};
    static constexpr sf::Color kCheek{1.0f, 0.55f, 0.75f, 1.0f};
    static constexpr sf::Color kCrystal{0.25f, 0.95f, 1.0f, 1.0f};

    static constexpr sf::Color kDroneShell{0.97f, 0.97f, 1.0f, 1.0f};
    static constexpr sf::Color kDroneAccent{1.0f, 0.50f, 0.18f, 1.0f};
    static constexpr sf::Color kDroneDark{0.22f, 0.24f, 0.32f, 1.0f};
    static constexpr sf::Color kPropeller{0.88f, 0.92f, 0.98f, 1.0f};
    static constexpr sf::Color kSteel{0.80f, 0.85f, 0.92f, 1.0f};
    static constexpr sf::Color kSawHub{1.0f, 0.27f, 0.30f, 1.0f};
    static constexpr sf::Color kRope{0.36f, 0.30f, 0.28f, 1.0f};

    static constexpr sf::Color kHeart{1.0f, 0.22f, 0.38f, 1.0f};
    static constexpr sf::Color kHeartCut{1.0f, 0.78f, 0.84f, 1.0f};
    static constexpr sf::Color kSpikeBall{0.30f, 0.20f, 0.40f, 1.0f};
    static constexpr sf::Color kSpikes{1.0f, 0.25f, 0.22f, 1.0f};
    static constexpr sf::Color kSpikeCut{0.12f, 0.06f, 0.14f, 1.0f};
    static constexpr sf::Color kJelly{1.0f, 0.40f, 0.70f, 1.0f};
    static constexpr sf::Color kJellyRim{1.0f, 0.85f, 0.95f, 1.0f};

    static constexpr sf::Color kFinishPost{1.0f, 0.26f, 0.30f, 1.0f};
    static constexpr sf::Color kChequerLight{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr sf::Color kChequerDark{0.14f, 0.14f, 0.20f, 1.0f};
    // Multiplier tubes, in the order they are met.
    static constexpr sf::Color kTubes[5] = {{1.0f, 0.30f, 0.35f, 1.0f},
                                            {1.0f, 0.60f, 0.20f, 1.0f},
                                            {1.0f, 0.90f, 0.25f, 1.0f},
                                            {0.35f, 0.90f, 0.45f, 1.0f},
                                            {0.30f, 0.65f, 1.0f, 1.0f}};
    static constexpr sf::Color kTrampolineFrame{0.20f, 0.55f, 1.0f, 1.0f};
    static constexpr sf::Color kTrampolinePad{1.0f, 0.35f, 0.40f, 1.0f};
    // Last level: the roulette blocks (one colour each) and the accelerator pads.
    static constexpr sf::Color kBlocks[4] = {{1.0f, 0.78f, 0.20f, 1.0f},
                                             {0.30f, 0.85f, 1.0f, 1.0f},
                                             {1.0f, 0.45f, 0.65f, 1.0f},
                                             {0.55f, 0.95f, 0.40f, 1.0f}};
    static constexpr sf::Color kBlockCut{1.0f, 1.0f, 0.95f, 1.0f};
    static constexpr sf::Color kAcceleratorPad{0.22f, 0.26f, 0.45f, 1.0f};
    static constexpr sf::Color kAcceleratorArrow{1.0f, 0.75f, 0.15f, 1.0f};

    // Sliceable art keeps its colours in a palette texture of kCells cells side by side, because
    // a cut keeps texture coordinates (not vertex colours) and gives its cap faces the coordinate
    // (0, 0): cell 0 is always the cut-face colour.
    static constexpr int kCells = 4;
    static glm::vec2 CellUv(int cell) {
        return {(static_cast<float>(cell) + 0.5f) / static_cast<float>(kCells), 0.5f};
    }

    static glm::vec4 Vec(const sf::Color& c) { return {c.r, c.g, c.b, c.a}; }
};

}  // namespace sawfly
