#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace sf {

class Camera;
class Light;
class MeshRenderer;
class Scene;
class SceneObject;

// Building blocks of the sandbox scenes: a camera, a sun, the ground and lit shapes, with the
// palette the demos share (bright, saturated, a pale-blue sky).
namespace demo_kit {

inline constexpr Color kSky{0.56f, 0.80f, 0.97f, 1.0f};

// The main camera at `position` looking at `target`.
Camera& AddCamera(Scene& scene, const glm::vec3& position, const glm::vec3& target, Color background = kSky);
// A warm sun shining down at `pitch` degrees from `yaw` degrees.
Light& AddSun(Scene& scene, float pitch = 50.0f, float yaw = -35.0f);
// A standard material of colour `color` (shader "Standard" unless named).
std::shared_ptr<Material> Paint(const Color& color, const std::string& shader = "Standard");
// An object drawing `mesh` with `material`, optionally under a parent.
MeshRenderer& AddShape(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material, const glm::vec3& position,
                       const glm::vec3& scale = glm::vec3(1.0f), bool blobShadow = true);
// A tiled ground of `size` world units centred on the origin.
MeshRenderer& AddGround(Scene& scene, float size = 160.0f);

}  // namespace demo_kit
}  // namespace sf
