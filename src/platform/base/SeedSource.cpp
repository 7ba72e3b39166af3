/*
 * Picks each seed by the current origin, counts it and passes it to the observer if one is set.
 * The count runs on across changes of origin, and it feeds both derived seeds and those that
 * follow an exhausted replay.
 */
#include "platform/base/SeedSource.h"

#include <utility>

#include "platform/base/Random.h"

namespace sf {
namespace {

// SplitMix64's finaliser: neighbouring inputs give unrelated seeds.
uint32_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((x ^ (x >> 31)) >> 16);
}

}  // namespace

uint32_t SeedSource::Next() {
    uint32_t seed = 0;
    switch (origin_) {
        case Origin::Clock:
            seed = TickSeededRandom::MillisecondsSinceStart();
            break;
        case Origin::Derived:
            // The base fills the high half and the count's low 32 bits the low half: base 7 with
            // count 0 mixes 0x700000000.
            seed = Mix((static_cast<uint64_t>(base_) << 32) | (drawn_ & 0xffffffffull));
            break;
        case Origin::Replayed:
            if (replayNext_ < replayed_.size()) {
                seed = replayed_[replayNext_++];
            } else {
                overrun_ = true;
                seed = Mix(drawn_);
            }
            break;
    }
    ++drawn_;
    if (observer_)
        observer_(seed);
    return seed;
}

void SeedSource::UseClock() {
    origin_ = Origin::Clock;
}

void SeedSource::DeriveFrom(uint32_t seed) {
    origin_ = Origin::Derived;
    base_ = seed;
}

void SeedSource::Replay(std::vector<uint32_t> seeds) {
    origin_ = Origin::Replayed;
    replayed_ = std::move(seeds);
    replayNext_ = 0;
    overrun_ = false;
}

}  // namespace sf
