#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/render/gl/FontAtlas.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlPassTimes.h"
#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/ShaderProgram.h"

namespace sf {

// What the scene and UI passes share on one GL context: the programs, GPU copies of meshes and
// textures, a buffer for per-frame geometry and the font atlases. Needs a current context.
class GlResources {
public:
    // Throws std::runtime_error when a shader does not build.
    explicit GlResources(std::filesystem::path assetsFolder);

    ShaderProgram lit;
    // The lit program without the see-through path, for opaque draws (see shaders::LitFragment).
    ShaderProgram litOpaque;
    ShaderProgram flat;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlStreamBuffer stream;
    GlPassTimes passTimes;

    // The atlas of the font file (relative to the assets folder); the default font for an empty
    // name or a file that cannot be read (reported once).
    FontAtlas& Font(const std::string& file);
    const std::filesystem::path& assetsFolder() const { return assets_; }

private:
    std::filesystem::path assets_;
    std::map<std::string, std::unique_ptr<FontAtlas>> fonts_;
};

}  // namespace sf
