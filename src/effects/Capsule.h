#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace sawfly {

// Debug view of a mesh: each vertex drawn as a small sphere, coloured yellow, red, green in turn,
// at the object's world position plus the vertex scaled by the object's local scale (no rotation).
class Capsule : public sf::Component {
    SF_COMPONENT(Capsule, sf::Component)

    // Taken from the object's mesh holder at start.
    sf::AssetRef<sf::Mesh> _mesh;
    std::vector<glm::vec3> _vertices;
    std::vector<int32_t> _triangles;
    // Only _maxYVertex is set: the first vertex, or zero without vertices.
    glm::vec3 _maxYVertex{0.0f};
    glm::vec3 _minYVertex{0.0f};
    glm::vec3 _maxXVertex{0.0f};
    glm::vec3 _minXVertex{0.0f};

    static constexpr float kDotRadius = 0.01f;

    void OnStart() override;
    void OnDebugDraw(sf::DebugDraw& draw) override;
};

}  // namespace sawfly
