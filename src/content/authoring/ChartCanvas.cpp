/*
 * Draws shapes and text into a block of RGBA bytes, four per pixel, row after row. Line is made of
 * Dots and Text of FillRects, and all of them end in Set, the one place that writes pixels and
 * drops those outside the picture. Colours replace what was there, alpha included, without
 * blending, so later drawing covers earlier drawing.
 */
#include "content/authoring/ChartCanvas.h"

#include <algorithm>
#include <cmath>

#include "content/authoring/TinyFont.h"

namespace sawfly {

// Sizes below 1 become 1, so there is always a pixel. The buffer's size is computed from width_
// and height_, which must therefore stay declared before rgba_.
ChartCanvas::ChartCanvas(int width, int height, Colour background)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u) {
    FillRect(0, 0, width_, height_, background);
}

void ChartCanvas::Set(int x, int y, Colour colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    uint8_t* pixel =
        &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
    pixel[0] = colour.r;
    pixel[1] = colour.g;
    pixel[2] = colour.b;
    pixel[3] = colour.a;
}

// Outside the picture this gives the default colour, opaque black, which a caller cannot tell from
// a black pixel.
ChartCanvas::Colour ChartCanvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    const uint8_t* pixel =
        &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4u];
    return Colour{pixel[0], pixel[1], pixel[2], pixel[3]};
}

void ChartCanvas::FillRect(int x, int y, int width, int height, Colour colour) {
    // Limiting the ranges first avoids walking over pixels that Set would drop; a width or height
    // of 0 or less draws nothing.
    for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + width, width_); ++column)
            Set(column, row, colour);
    }
}

void ChartCanvas::Dot(float x, float y, float radius, Colour colour) {
    const int left = static_cast<int>(std::floor(x - radius));
    const int right = static_cast<int>(std::ceil(x + radius));
    const int top = static_cast<int>(std::floor(y - radius));
    const int bottom = static_cast<int>(std::ceil(y + radius));
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            // Measures from the pixel's centre, hence the half: radius 0.5 around (2.5, 2.5)
            // colours just pixel (2, 2).
            const float dx = static_cast<float>(column) + 0.5f - x;
            const float dy = static_cast<float>(row) + 0.5f - y;
            if (dx * dx + dy * dy <= radius * radius)
                Set(column, row, colour);
        }
    }
}

void ChartCanvas::Line(float x0, float y0, float x1, float y1, float thickness, Colour colour) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // Two steps per pixel of length keep neighbouring dots at most half a pixel apart: length 10
    // gives 20 steps and 21 dots. At least one step avoids dividing by zero when both ends
    // coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2.0f)));
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        Dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness * 0.5f, colour);
    }
}

int ChartCanvas::TextWidth(std::string_view text, int scale) {
    // Every character advances by its width plus one font pixel, but the gap after the last is not
    // counted. Empty text is handled apart, as it would come out as minus `scale`.
    return text.empty() ? 0 : static_cast<int>(text.size()) * (TinyFont::kWidth + 1) * scale - scale;
}

int ChartCanvas::TextHeight(int scale) {
    return TinyFont::kHeight * scale;
}

void ChartCanvas::Text(int x, int y, std::string_view text, int scale, Colour colour) {
    // Goes byte by byte, as TextWidth counts, so a character of several bytes takes several
    // places.
    for (char c : text) {
        const TinyFont::Glyph& glyph = TinyFont::Of(c);
        for (int row = 0; row < TinyFont::kHeight; ++row) {
            for (int column = 0; column < TinyFont::kWidth; ++column) {
                // The highest of a row's kWidth bits is its leftmost pixel.
                if ((glyph[static_cast<size_t>(row)] >> (TinyFont::kWidth - 1 - column)) & 1)
                    FillRect(x + column * scale, y + row * scale, scale, scale, colour);
            }
        }
        x += (TinyFont::kWidth + 1) * scale;
    }
}

}  // namespace sawfly
