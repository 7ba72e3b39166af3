#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "content/autoplay/SkillProfile.h"
#include "platform/base/Random.h"

namespace sawfly {

// A person's limits between what the autoplay bot's planner wants and where its steering finger
// goes, for one SkillProfile: decisions take effect a reaction time after they are made, the aim is
// off by an error that is drawn again now and then, the finger slides at a bounded speed, and a
// spiked ball coming into reach may be noticed late. Times are real seconds (a person's clock, not
// the game's scaled one). Every draw comes from the hand's own generator, so a seed repeats a run
// and the game's shared generator is left alone. With the expert's profile the hand adds nothing:
// the finger is where the planner said, in the same frame.
class HumanHand {
public:
    // Starts afresh (a level's start): no decision, no finger on the screen, no ball seen.
    void Reset(const SkillProfile& skill, uint32_t seed);

    // Of the spiked balls in reach (one key each, in any order), whether each is noticed at `now`.
    // A ball first seen is late with the skill's chance; a ball left out of the list is forgotten
    // and counts as first seen when it comes back.
    std::vector<bool> Notice(const std::vector<uint64_t>& inReach, double now);
    // The planner's `target` (-range..range) with the aim error of `now`, clamped to the range.
    float Aim(float target, float range, double now);
    // A decision made at `now`: the finger should go to screen x `x`.
    void Decide(double now, float x);
    // The decision the finger acts on at `now`: the newest one made at least the reaction time ago;
    // none before the first one is that old.
    std::optional<float> Goal(double now);
    // Moves the finger towards `goal` by what its speed allows since the last call, on a screen
    // `screenWidth` pixels wide, and returns where it is; the first call puts it down at `goal`.
    float Slide(float goal, double now, float screenWidth);

    // The aim error now, in the steering range's units (for tests and reports).
    float aimOffset() const { return aimOffset_; }
    const SkillProfile& skill() const { return *skill_; }

    // A seed for one level of a run: mixes the run's seed, the skill and the level.
    static uint32_t LevelSeed(uint32_t runSeed, int skill, int level);

private:
    // Standard normal draw (Box-Muller over the generator's own uniform values).
    float Gaussian();

    const SkillProfile* skill_ = &SkillProfile::Expert();
    sf::Random random_;
    struct Decision {
        double at;
        float x;
    };
    std::deque<Decision> decisions_;
    float aimOffset_ = 0.0f;
    double aimDrawnUntil_ = -1.0;
    std::optional<float> finger_;
    double fingerAt_ = 0.0;
    // Ball key -> the time it is noticed.
    std::map<uint64_t, double> seen_;
};

}  // namespace sawfly
