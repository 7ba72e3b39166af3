/*
 * Animates a row of stars by scaling them from an accumulated clock. Start records each rest size
 * and hides the star, Advance works out every scale afresh from elapsed_, and Finish restores the
 * sizes. A non-empty stars_ means that a count is running.
 */
#include "ui/StarsCountIn.h"

#include "platform/scene/Transform.h"

namespace sawfly {

float StarsCountIn::PopScale(float sinceTurn) {
    if (sinceTurn <= 0.0f)
        return 0.0f;
    if (sinceTurn >= kPopSeconds)
        return 1.0f;
    // Ease-out with a back swing: 0 at the start, about 1.1 at two thirds, 1 at the end.
    constexpr float kBack = 1.70158f;
    const float u = sinceTurn / kPopSeconds - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}

void StarsCountIn::Start(const std::vector<sf::SceneObject*>& stars) {
    // Must come before the scales are read: a star caught mid-pop would otherwise have its
    // shrunken or zero size recorded as its rest size.
    Finish();
    for (sf::SceneObject* object : stars) {
        if (object == nullptr)
            continue;
        const glm::vec3 scale = object->transform().localScale();
        Star star{sf::Ref<sf::SceneObject>(object), glm::vec2(scale.x, scale.y)};
        Show(star, 0.0f);
        stars_.push_back(star);
    }
    elapsed_ = 0.0f;
    counted_ = 0;
}

void StarsCountIn::Advance(float seconds, const std::function<void(int32_t)>& popped) {
    if (stars_.empty())
        return;
    elapsed_ += seconds;
    bool settled = true;
    for (size_t i = 0; i < stars_.size(); ++i) {
        const float sinceTurn = elapsed_ - (kFirstDelay + kInterval * static_cast<float>(i));
        // Matching counted_ reports each star once, even when one long step passes several turns:
        // a first step of 0.7 s reports stars 0 (0.3 s) and 1 (0.65 s).
        if (sinceTurn >= 0.0f && static_cast<int32_t>(i) == counted_) {
            ++counted_;
            if (popped)
                popped(static_cast<int32_t>(i));
        }
        Show(stars_[i], PopScale(sinceTurn));
        settled = settled && sinceTurn >= kPopSeconds;
    }
    if (settled)
        stars_.clear();
}

void StarsCountIn::Finish() {
    for (const Star& star : stars_)
        Show(star, 1.0f);
    stars_.clear();
}

void StarsCountIn::Show(const Star& star, float factor) const {
    sf::SceneObject* object = star.object.Get();
    if (object == nullptr)
        return;
    sf::Transform& transform = object->transform();
    glm::vec3 scale = transform.localScale();
    scale.x = star.restScale.x * factor;
    scale.y = star.restScale.y * factor;
    transform.SetLocalScale(scale);
}

}  // namespace sawfly
