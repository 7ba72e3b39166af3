#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"

namespace sf {

class SceneManager;

// Shapes drawn for debugging, gathered afresh each frame from every live component's OnDebugDraw
// (tick step 9, before rendering) and drawn over the scene. Each shape takes the colour current
// when it was added (default white). World units.
class DebugDraw {
public:
    enum class Kind { Sphere, WireSphere, Line, WireCube };
    struct Shape {
        Kind kind = Kind::Line;
        Color color = Color::White();
        glm::vec3 a{0.0f};  // centre, or line start
        glm::vec3 b{0.0f};  // line end, or cube size
        float radius = 0.0f;
    };

    Color color = Color::White();

    void DrawSphere(const glm::vec3& center, float radius);
    void DrawWireSphere(const glm::vec3& center, float radius);
    void DrawLine(const glm::vec3& from, const glm::vec3& to);
    void DrawWireCube(const glm::vec3& center, const glm::vec3& size);
    const std::vector<Shape>& shapes() const { return shapes_; }
    void Clear();

    // Clears, then calls OnDebugDraw of every enabled component on an active object of every loaded
    // scene (each call guarded: an exception is logged and the rest still draw).
    void Gather(SceneManager& scenes);

private:
    std::vector<Shape> shapes_;
};

}  // namespace sf
