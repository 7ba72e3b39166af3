#pragma once

#include <array>
#include <cstdint>

namespace sawfly {

// A 5x7 pixel font for charts drawn without a renderer: capital letters (small ones are drawn as
// capitals), digits and the marks a chart's labels need. Each glyph is seven rows, top first; bit
// 4 of a row is its leftmost pixel.
class TinyFont {
public:
    static constexpr int kWidth = 5;
    static constexpr int kHeight = 7;
    using Glyph = std::array<uint8_t, kHeight>;

    // The glyph of `c`; '?' for a character the font does not have.
    static const Glyph& Of(char c);
};

}  // namespace sawfly
