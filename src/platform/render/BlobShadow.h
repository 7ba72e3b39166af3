#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace sf {

class Renderer;

// The soft shadow a renderer asks for (Renderer::blobShadow): an ellipse on the ground under the
// object, fitted to its footprint (the ellipsoid in its mesh bounds, as placed, seen from above)
// with a margin, wider and fainter the higher the object is. Round objects cast round shadows; a
// long wall a long thin one along its foot.
struct BlobShadow {
    // On the ground plane, under the object's origin.
    glm::vec3 centre{0.0f};
    // Half axes of the ellipse in the ground plane (x, z), perpendicular, in world units.
    glm::vec2 axisU{0.0f};
    glm::vec2 axisW{0.0f};
    // Opacity at the centre, 0..1.
    float alpha = 0.0f;

    // The shadow of `renderer` on the ground at height `groundHeight`; none for an object more than
    // half a unit below the ground. Without a mesh the footprint is a circle of half a unit.
    static std::optional<BlobShadow> Of(const Renderer& renderer, float groundHeight);
    // The ellipse's footprint for world half axes `axes` (columns: the placed bounds' x, y and z half
    // extents), before margin and spread: the half axes of its outline seen from above.
    static void Footprint(const glm::mat3& axes, glm::vec2& axisU, glm::vec2& axisW);
    // Opacity relative to the centre at `r` (0 centre, 1 the rim): falls smoothly to 0 at the rim.
    static float Falloff(float r);
};

}  // namespace sf
