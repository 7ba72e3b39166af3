#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sawfly {

// How well the autoplay bot plays: the limits of a person at the controls, applied by HumanHand to
// what SteeringPlanner wants. `expert` is the planner itself, acting at once with an exact finger;
// `casual` and `novice` react later, aim worse, slide the finger slower and now and then notice a
// spiked ball late. The figures and where they come from are listed in the README.
struct SkillProfile {
    std::string_view name;
    // Seconds from a look at the level to the finger acting on what was seen.
    double reactionSeconds = 0.0;
    // Standard deviation of the aim's error, as a fraction of the track's width (the steering range).
    float aimError = 0.0f;
    // An aim error is kept for a while and then drawn again: seconds, uniform in min..max.
    double aimHoldMin = 0.0;
    double aimHoldMax = 0.0;
    // Fastest slide of the finger, in screen widths per second; 0: no limit.
    float fingerWidthsPerSecond = 0.0f;
    // Chance that a spiked ball coming into reach is noticed late, and by how many seconds.
    float lateDodgeChance = 0.0f;
    double lateDodgeSeconds = 0.0;

    // True when nothing is added to the planner: the finger goes where it says, in the same frame.
    bool exact() const;
    // Index in All(): 0 novice, 1 casual, 2 expert.
    int index() const;

    static const std::array<SkillProfile, 3>& All();
    static const SkillProfile& Expert();
    // Throws std::invalid_argument naming the value and the skills there are.
    static const SkillProfile& Named(std::string_view name);
    // "novice|casual|expert"
    static std::string Names();
};

}  // namespace sawfly
