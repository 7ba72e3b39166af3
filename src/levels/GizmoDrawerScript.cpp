/*
 * Draws a sphere at the object's world position; the radius is size alone, so scaling the object
 * does not change it.
 */
#include "levels/GizmoDrawerScript.h"

#include "platform/render/DebugDraw.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(GizmoDrawerScript, type) {
    type.Field("GizmoColor", &GizmoDrawerScript::GizmoColor).Field("size", &GizmoDrawerScript::size);
}

void GizmoDrawerScript::OnDebugDraw(sf::DebugDraw& draw) {
    draw.color = GizmoColor.ToColor();
    draw.DrawSphere(transform().position(), size);
}

}  // namespace sawfly
