/*
 * Collects debug shapes into one list. Gather empties the list, then lets each enabled component
 * append to it through the Draw calls. The current colour is shared state: one set by a component
 * stays for the components after it until Clear resets it.
 */
#include "platform/render/DebugDraw.h"

#include "platform/base/Errors.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

namespace sf {

void DebugDraw::DrawSphere(const glm::vec3& center, float radius) {
    shapes_.push_back({Kind::Sphere, color, center, glm::vec3(0.0f), radius});
}

void DebugDraw::DrawWireSphere(const glm::vec3& center, float radius) {
    shapes_.push_back({Kind::WireSphere, color, center, glm::vec3(0.0f), radius});
}

void DebugDraw::DrawLine(const glm::vec3& from, const glm::vec3& to) {
    shapes_.push_back({Kind::Line, color, from, to, 0.0f});
}

void DebugDraw::DrawWireCube(const glm::vec3& center, const glm::vec3& size) {
    shapes_.push_back({Kind::WireCube, color, center, size, 0.0f});
}

void DebugDraw::Clear() {
    shapes_.clear();
    color = Color::White();
}

void DebugDraw::Gather(SceneManager& scenes) {
    Clear();
    for (Component* component : scenes.FindActiveComponents<Component>()) {
        if (!component->isActiveAndEnabled())
            continue;
        // Shapes added before a hook throws stay in the list.
        CallGuarded("debug-draw hook", [&] { component->OnDebugDraw(*this); });
    }
}

}  // namespace sf
