#pragma once

#include <glm/glm.hpp>

#include "platform/base/Asset.h"
#include "platform/render/Texture.h"

namespace sf {

// A picture for UI images: a rectangle of a texture. Scene files refer to sprites by asset name.
// Without a texture the sprite draws as a plain rectangle of the image's colour.
class Sprite : public Asset {
public:
    AssetRef<Texture> texture;
    // Normalised texture rectangle: x, y of the bottom-left corner, then width, height.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace sf
