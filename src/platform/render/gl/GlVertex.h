#pragma once

#include <glm/glm.hpp>

namespace sf {

// The interleaved vertex layout of every GL draw: position, normal, uv, colour (attribute locations
// 0..3, see GlMeshCache::Attribute).
struct GlVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Points the bound vertex array's attributes 0..3 at GlVertex data in the bound array buffer.
void BindGlVertexLayout();

}  // namespace sf
