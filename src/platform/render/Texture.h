#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Asset.h"

namespace sf {

// An RGBA image: either a file under assets/ (`file`, loaded by the renderer) or pixels made in code
// (`pixels`, row-major from the bottom row, 4 bytes per pixel, width * height * 4 bytes).
class Texture : public Asset {
public:
    enum class Wrap { Repeat, Clamp };
    enum class Filter { Linear, Point };

    std::string file;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    Wrap wrap = Wrap::Repeat;
    Filter filter = Filter::Linear;

    // Changes with every edit of `pixels` through SetPixels, so GPU copies know when to refresh.
    uint64_t revision() const { return revision_; }
    // Throws std::invalid_argument when the size does not match width * height * 4.
    void SetPixels(int w, int h, std::vector<uint8_t> rgba);

private:
    uint64_t revision_ = 0;
};

}  // namespace sf
