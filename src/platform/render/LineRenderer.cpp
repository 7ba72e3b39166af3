/*
 * Edits a line's point list, with indexed access going through one range check, and computes the
 * width along the line.
 */
#include "platform/render/LineRenderer.h"

#include <stdexcept>
#include <string>

namespace sf {

SF_REGISTER(LineRenderer, type) {
    type.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0)
        count = 0;
    // Copied before the resize, which may drop the last point; going from 2 points to 4 adds two
    // copies of the second.
    const glm::vec3 fill = positions.empty() ? glm::vec3(0.0f) : positions.back();
    positions.resize(static_cast<size_t>(count), fill);
}

size_t LineRenderer::CheckedIndex(int index) const {
    // Checked while still signed, since a negative index would become a huge size_t.
    if (index < 0 || index >= positionCount()) {
        throw std::out_of_range("line renderer on '" + sceneObject().name() + "': point " +
                                std::to_string(index) + " of " + std::to_string(positionCount()));
    }
    return static_cast<size_t>(index);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    positions[CheckedIndex(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return positions[CheckedIndex(index)];
}

float LineRenderer::WidthAt(float t) const {
    // Outside 0..1 the end widths hold; widths 0.1 and 0.5 at t 0.25 give 0.2.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return startWidth + (endWidth - startWidth) * t;
}

}  // namespace sf
