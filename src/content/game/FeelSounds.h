#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/base/Asset.h"

namespace sawfly {

// The game's sound effects, synthesised at 22 050 Hz mono (a few kilobytes each) and registered
// as audio-clip assets "sfx:NAME", so a scene can name them too. Names: "buzz" (a loop of whole
// cycles, for the saw while flying), "cut", "good", "harmful", "propeller", "tube", "complete",
// "gameover", "tap", and "star1", "star2", "star3" (the stars screen's count-in, each a step
// higher). An unknown name throws sf::AssetError naming it.
class FeelSounds {
public:
    // Registers the builder (idempotent).
    static void Register();
    static sf::AssetRef<sf::AudioClip> Get(const std::string& name);
    static sf::AssetRef<sf::AudioClip> Build(const std::string& name);

    static constexpr int kSampleRate = 22050;
};

}  // namespace sawfly
