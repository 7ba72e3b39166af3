#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sawfly {

// An RGBA picture drawn on the CPU (top row first, as the PNG writer takes it): rectangles, thick
// lines, dots and TinyFont text, clipped to the picture. Coordinates are pixels from the top-left.
class ChartCanvas {
public:
    struct Colour {
        uint8_t r = 0, g = 0, b = 0, a = 255;
        friend bool operator==(const Colour&, const Colour&) = default;
    };

    ChartCanvas(int width, int height, Colour background);

    void FillRect(int x, int y, int width, int height, Colour colour);
    // A disc of `radius` pixels around (x, y).
    void Dot(float x, float y, float radius, Colour colour);
    // A line `thickness` pixels wide with round ends.
    void Line(float x0, float y0, float x1, float y1, float thickness, Colour colour);
    // Text with its top-left corner at (x, y), each font pixel `scale` pixels square.
    void Text(int x, int y, std::string_view text, int scale, Colour colour);
    static int TextWidth(std::string_view text, int scale);
    static int TextHeight(int scale);

    Colour At(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }

private:
    void Set(int x, int y, Colour colour);

    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
};

}  // namespace sawfly
