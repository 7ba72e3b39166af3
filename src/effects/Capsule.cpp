/*
 * Copies the vertices and triangles out of the object's mesh at start, then draws from that copy
 * on each debug draw. The mesh is looked up once, so a mesh swapped on the MeshFilter afterwards
 * does not change the picture, while moving or scaling the object does.
 */
#include "effects/Capsule.h"

#include <stdexcept>
#include <string>

#include "platform/render/DebugDraw.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(Capsule, type) {
    type.Field("_vertices", &Capsule::_vertices)
        .Field("_triangles", &Capsule::_triangles)
        .Field("_maxYVertex", &Capsule::_maxYVertex)
        .Field("_minYVertex", &Capsule::_minYVertex)
        .Field("_maxXVertex", &Capsule::_maxXVertex)
        .Field("_minXVertex", &Capsule::_minXVertex);
}

void Capsule::OnStart() {
    const sf::MeshFilter* holder = GetComponent<sf::MeshFilter>();
    if (holder == nullptr || !holder->mesh)
        throw std::runtime_error("Capsule on '" + sceneObject().name() +
                                 "': no mesh on the object's MeshFilter");
    _mesh = holder->mesh;
    _vertices = _mesh->vertices();
    _triangles = _mesh->triangles();
    // front() is undefined on an empty vector, so a mesh without vertices needs the zero.
    _maxYVertex = _vertices.empty() ? glm::vec3(0.0f) : _vertices.front();
}

void Capsule::OnDebugDraw(sf::DebugDraw& draw) {
    static constexpr sf::Color kColours[3] = {sf::Color::Yellow(), sf::Color::Red(), sf::Color::Green()};
    const glm::vec3 origin = transform().position();
    const glm::vec3 scale = transform().localScale();
    for (size_t i = 0; i < _vertices.size(); ++i) {
        // The colour follows the vertex index: 0 and 3 are yellow, 1 and 4 red, 2 and 5 green.
        draw.color = kColours[i % 3];
        draw.DrawSphere(origin + _vertices[i] * scale, kDotRadius);
    }
}

}  // namespace sawfly
