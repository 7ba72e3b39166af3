#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace sf {

class Texture;

// GPU copies of textures, refreshed when a texture's pixels change. Textures with a `file` are read
// (PNG, JPEG) relative to the assets folder on first use; one that cannot be read is reported once
// and drawn white.
class GlTextureCache {
public:
    explicit GlTextureCache(std::filesystem::path assetsFolder);
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture's GL name, or white() for nullptr.
    unsigned Get(const Texture* texture);
    // A 1x1 white texture.
    unsigned white() const { return white_; }

private:
    struct Entry {
        unsigned id = 0;
        uint64_t revision = 0;
    };
    std::filesystem::path assets_;
    std::unordered_map<const Texture*, Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace sf
