#pragma once

#include "platform/render/Renderer.h"

namespace sf {

// Draws the mesh of the MeshFilter on its object; submesh 0 uses material slot 0 (the mesh has one
// triangle list, so further slots are drawn over the same triangles, as extra passes).
class MeshRenderer : public Renderer {
    SF_COMPONENT(MeshRenderer, Renderer)
};

}  // namespace sf
