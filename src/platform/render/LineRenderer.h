#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace sf {

// A camera-facing strip through `positions` (world space, or the object's local space when
// useWorldSpace is false), its width going linearly from startWidth at the first point to endWidth
// at the last, with material slot 0 tinted from startColor to endColor. positionCount() is the
// number of points drawn.
class LineRenderer : public Renderer {
    SF_COMPONENT(LineRenderer, Renderer)

    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (or zeros), or cuts the list.
    void SetPositionCount(int count);
    // Throws std::out_of_range outside 0..positionCount()-1.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    // Width at fraction t in [0, 1] along the line.
    float WidthAt(float t) const;

private:
    size_t CheckedIndex(int index) const;
};

}  // namespace sf
