/*
 * Replaces a texture's pixels once their byte count is known to fit the size.
 */
#include "platform/render/Texture.h"

#include <stdexcept>
#include <string>

namespace sf {

void Texture::SetPixels(int w, int h, std::vector<uint8_t> rgba) {
    // Checked before any member changes, so a throw leaves the old image intact; 2 x 2 needs 16
    // bytes.
    if (w < 0 || h < 0 || rgba.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4u) {
        throw std::invalid_argument("texture '" + assetName() + "': " + std::to_string(rgba.size()) +
                                    " bytes do not make a " + std::to_string(w) + " x " + std::to_string(h) +
                                    " RGBA image");
    }
    width = w;
    height = h;
    pixels = std::move(rgba);
    ++revision_;
}

}  // namespace sf
