#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace sawfly {

// Draws its object as a solid sphere in the debug view (path markers).
class GizmoDrawerScript : public sf::Component {
    SF_COMPONENT(GizmoDrawerScript, sf::Component)

    sf::Color32 GizmoColor = sf::Color32(255, 255, 255);
    // Radius in world units.
    float size = 1.0f;

    void GetGizmoColor(sf::Color32 _gizmoColor) { GizmoColor = _gizmoColor; }
    void OnDebugDraw(sf::DebugDraw& draw) override;
};

}  // namespace sawfly
