/*
 * Turns a wanted steering position into a human-like finger position by adding aim error, a
 * reaction delay and a bounded slide. Decide queues positions, Goal releases them by age, and
 * Slide moves the finger towards a goal. Notice and Aim draw from one generator, so repeating a
 * run takes the same calls in the same order as well as the same seed.
 */
#include "content/autoplay/HumanHand.h"

#include <algorithm>
#include <cmath>

namespace sawfly {

namespace {

// An aim error is cut off at this many standard deviations: a person's line is off, never wild.
constexpr float kAimErrorLimit = 2.5f;

}  // namespace

void HumanHand::Reset(const SkillProfile& skill, uint32_t seed) {
    // Kept by pointer, so the profile must outlive its use here.
    skill_ = &skill;
    random_.Seed(seed);
    decisions_.clear();
    aimOffset_ = 0.0f;
    aimDrawnUntil_ = -1.0;
    finger_.reset();
    fingerAt_ = 0.0;
    seen_.clear();
}

// The level fills bits 0 to 7, the skill bits 8 to 15 and the run's seed the bits above, so the
// three do not overlap before mixing. A skill or level beyond 255 wraps.
uint32_t HumanHand::LevelSeed(uint32_t runSeed, int skill, int level) {
    // A splitmix64 step over the three: neighbouring seeds, skills and levels draw unrelated streams.
    uint64_t z = (static_cast<uint64_t>(runSeed) << 16) ^ (static_cast<uint64_t>(skill & 0xff) << 8) ^
                 static_cast<uint64_t>(level & 0xff);
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z ^ (z >> 32));
}

float HumanHand::Gaussian() {
    // The floor keeps the logarithm finite when the generator returns 0.
    const float u1 = std::max(random_.Value(), 1e-7f);
    const float u2 = random_.Value();
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
}

std::vector<bool> HumanHand::Notice(const std::vector<uint64_t>& inReach, double now) {
    std::map<uint64_t, double> kept;
    std::vector<bool> noticed;
    noticed.reserve(inReach.size());
    for (uint64_t key : inReach) {
        auto known = seen_.find(key);
        double at = now;
        if (known != seen_.end()) {
            at = known->second;
        } else if (skill_->lateDodgeChance > 0.0f && random_.Value() < skill_->lateDodgeChance) {
            at = now + skill_->lateDodgeSeconds;
        }
        kept[key] = at;
        noticed.push_back(now >= at);
    }
    seen_ = std::move(kept);
    return noticed;
}

float HumanHand::Aim(float target, float range, double now) {
    if (skill_->aimError > 0.0f && now >= aimDrawnUntil_) {
        // The error is a fraction of the full width, which is twice `range`: with aimError 0.08
        // and range 5, one deviation is 0.8 and the cut-off is 2.0.
        const float error = std::clamp(Gaussian(), -kAimErrorLimit, kAimErrorLimit) * skill_->aimError;
        aimOffset_ = error * 2.0f * range;
        aimDrawnUntil_ = now + static_cast<double>(random_.Range(static_cast<float>(skill_->aimHoldMin),
                                                                 static_cast<float>(skill_->aimHoldMax)));
    }
    return std::clamp(target + aimOffset_, -range, range);
}

void HumanHand::Decide(double now, float x) {
    decisions_.push_back(Decision{now, x});
}

std::optional<float> HumanHand::Goal(double now) {
    const double seenBy = now - skill_->reactionSeconds;
    // Decisions must be queued in time order. With a reaction of 0.25 s at now = 1.00, entries
    // made at 0.70, 0.74 and 0.80 leave 0.74 in front; it stays there as the goal until a newer
    // one is old enough.
    while (decisions_.size() > 1 && decisions_[1].at <= seenBy)
        decisions_.pop_front();
    if (decisions_.empty() || decisions_.front().at > seenBy)
        return std::nullopt;
    return decisions_.front().x;
}

float HumanHand::Slide(float goal, double now, float screenWidth) {
    if (!finger_ || skill_->fingerWidthsPerSecond <= 0.0f) {
        finger_ = goal;
    } else {
        // At 1.5 widths per second on 1000 pixels, 0.02 s allows 30 pixels. `now` must not run
        // backwards, as std::clamp needs a reach that is not negative.
        const float reach = skill_->fingerWidthsPerSecond * screenWidth * static_cast<float>(now - fingerAt_);
        *finger_ += std::clamp(goal - *finger_, -reach, reach);
    }
    fingerAt_ = now;
    return *finger_;
}

}  // namespace sawfly
