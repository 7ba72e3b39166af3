#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace sf {

// A TrueType font rasterised with stb_truetype into one single-channel GL texture per pixel size,
// so text is drawn 1:1 and stays crisp at any screen size (sizes are baked on first use). Covers
// printable ASCII, Latin-1 and a few typographic marks; other characters draw as '?'.
class FontAtlas {
public:
    // One glyph quad in pixels, origin at the start of its line's baseline, y growing down;
    // texture coordinates in 0..1.
    struct Quad {
        glm::vec2 min, max;
        glm::vec2 uvMin, uvMax;
        int line = 0;
    };
    struct Layout {
        std::vector<Quad> quads;
        // Width of each line in pixels.
        std::vector<float> lineWidths;
        float lineHeight = 0.0f;
        float ascent = 0.0f;
    };

    // Throws std::runtime_error naming the file when it cannot be read or is no TrueType font.
    explicit FontAtlas(const std::filesystem::path& file);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Lines split at '\n' (UTF-8) laid out at `pixelHeight` (1..512); binds nothing.
    Layout LayOut(std::string_view text, int pixelHeight);
    // GL texture of that size's atlas (baked on first use).
    unsigned Texture(int pixelHeight);

private:
    struct Baked;
    Baked& At(int pixelHeight);
    std::vector<unsigned char> data_;
    std::map<int, std::unique_ptr<Baked>> baked_;
};

}  // namespace sf
