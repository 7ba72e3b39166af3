#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace sf {

class Engine;
class GlResources;
class ShaderProgram;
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
    // Quads go into the stream buffer in drawing order; consecutive ones that share a program and
    // texture are drawn in one call.
    void Begin(int width, int height);
    // The next quads need the flat program `features` with `texture`: draws what is batched first
    // when either differs.
    void Batch(unsigned features, unsigned texture);
    void Flush();
    void End();
    void DrawImage(const Image& image);
    void DrawText(const Text& text, float scale);

    GlResources& gl_;
    glm::mat4 projection_{1.0f};
    ShaderProgram* program_ = nullptr;
    unsigned programsSetUp_ = 0;
    unsigned features_ = 0;
    unsigned texture_ = 0;
};

}  // namespace sf
