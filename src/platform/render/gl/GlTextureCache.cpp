/*
 * Maps each Texture to a GL texture and uploads it again when its revision changes. Get prefers
 * pixels held in memory, then the image file, and ends with the white texture, so callers always
 * have something to bind.
 */
#include "platform/render/gl/GlTextureCache.h"

// stb_image is compiled once, with the asset loaders (PNG and JPEG).
#include <stb_image.h>

#include "platform/base/DebugLog.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/Gl.h"

namespace sf {

namespace {

void Upload(unsigned id, int width, int height, const uint8_t* rgba, const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const bool point = texture.filter == Texture::Filter::Point;
    glGenerateMipmap(GL_TEXTURE_2D);
    // Point sampling reads the full-size level only, so the mipmaps serve just the linear filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GlTextureCache::GlTextureCache(std::filesystem::path assetsFolder) : assets_(std::move(assetsFolder)) {
    glGenTextures(1, &white_);
    const uint8_t pixel[4] = {255, 255, 255, 255};
    Texture plain;
    Upload(white_, 1, 1, pixel, plain);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : entries_)
        glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::Get(const Texture* texture) {
    if (texture == nullptr)
        return white_;
    auto [it, added] = entries_.try_emplace(texture);
    Entry& entry = it->second;
    // An unchanged revision settles the matter without another upload. An id of 0 marks an earlier
    // failure, which is answered with white and not tried again until the revision changes.
    if (!added && entry.revision == texture->revision())
        return entry.id != 0 ? entry.id : white_;
    entry.revision = texture->revision();
    if (entry.id == 0)
        glGenTextures(1, &entry.id);
    // Four bytes per pixel: a 2 x 2 texture needs exactly 16. Pixels of any other size are passed
    // over and the file is tried.
    const size_t expected = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4u;
    if (!texture->pixels.empty() && texture->pixels.size() == expected) {
        Upload(entry.id, texture->width, texture->height, texture->pixels.data(), *texture);
        return entry.id;
    }
    if (!texture->file.empty()) {
        const std::filesystem::path path = assets_ / texture->file;
        int w = 0, h = 0, channels = 0;
        // Textures are addressed from the bottom row, as GL stores them.
        stbi_set_flip_vertically_on_load(1);
        // Asks for four channels whatever the file holds, to match the RGBA upload. The size comes
        // from the file, not from the texture's own width and height.
        stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
        if (data != nullptr) {
            Upload(entry.id, w, h, data, *texture);
            stbi_image_free(data);
            return entry.id;
        }
        DebugLog::LogError("texture '" + texture->assetName() + "': cannot read '" + path.string() + "'");
    }
    // Dropping the name while keeping the entry and its revision is what records the failure.
    glDeleteTextures(1, &entry.id);
    entry.id = 0;
    return white_;
}

}  // namespace sf
