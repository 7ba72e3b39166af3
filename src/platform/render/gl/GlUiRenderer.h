#pragma once

#include <string_view>

namespace sf {

class Engine;
class GlResources;
class Image;
class Text;

// Draws every active canvas over the frame, canvases in increasing sorting order and their elements
// in hierarchy order (later siblings on top): images (sprite or plain, tinted, filled by amount) and
// texts (laid out at the pixel size they appear at, so they stay crisp). Reads the scene only.
class GlUiRenderer {
public:
    explicit GlUiRenderer(GlResources& resources) : gl_(resources) {}

    void Draw(Engine& engine, int width, int height);
    // One line of white debug text on a dark band across the top of the frame, in the default font,
    // sized to the frame's height; over everything else.
    void DrawOverlay(std::string_view line, int width, int height);

private:
    void SetUp(int width, int height);
    void DrawImage(const Image& image);
    void DrawText(const Text& text, float scale);
    GlResources& gl_;
};

}  // namespace sf
