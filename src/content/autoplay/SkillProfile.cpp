#include "content/autoplay/SkillProfile.h"

#include <stdexcept>

namespace sawfly {

namespace {

// Reaction: a novice's choice reaction to a moving target ~0.4 s, a casual player's ~0.25 s, a
// practised one's ~0.15 s (the expert's look-ahead already covers that). Aim: a thumb's touch
// error on a ~65 mm wide phone is a few millimetres and grows on a moving target: ~5 mm (0.08 of
// the width) for a novice, ~3 mm (0.05) for a casual player, held for about a second, as a person
// holds a slightly wrong line rather than trembling. Finger: a controlled drag of a thumb across
// the screen takes ~0.65 s (novice) or ~0.4 s (casual). Late: lapses of attention while watching
// the jellies, about one spiked ball in four (novice) or in ten (casual).
const std::array<SkillProfile, 3> kSkills = {{
    {"novice", 0.40, 0.08f, 0.6, 1.4, 1.5f, 0.25f, 2.0},
    {"casual", 0.25, 0.05f, 0.8, 1.8, 2.5f, 0.10f, 1.6},
    {"expert", 0.0, 0.0f, 0.0, 0.0, 0.0f, 0.0f, 0.0},
}};

}  // namespace

bool SkillProfile::exact() const {
    return reactionSeconds <= 0.0 && aimError <= 0.0f && fingerWidthsPerSecond <= 0.0f &&
           lateDodgeChance <= 0.0f;
}

int SkillProfile::index() const {
    for (size_t i = 0; i < kSkills.size(); ++i) {
        if (kSkills[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

const std::array<SkillProfile, 3>& SkillProfile::All() {
    return kSkills;
}

const SkillProfile& SkillProfile::Expert() {
    return kSkills[2];
}

const SkillProfile& SkillProfile::Named(std::string_view name) {
    for (const SkillProfile& skill : kSkills) {
        if (skill.name == name)
            return skill;
    }
    throw std::invalid_argument("--skill: '" + std::string(name) + "' is not one of " + Names());
}

std::string SkillProfile::Names() {
    std::string names;
    for (const SkillProfile& skill : kSkills) {
        names += (names.empty() ? "" : "|") + std::string(skill.name);
    }
    return names;
}

}  // namespace sawfly
