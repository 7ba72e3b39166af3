#pragma once

#include <array>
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
#include "platform/render/gl/Shaders.h"

namespace sf {

// What the scene and UI passes share on one GL context: the programs, GPU copies of meshes and
// textures, a buffer for per-frame geometry and the font atlases. Needs a current context.
class GlResources {
public:
    // Throws std::runtime_error when a shader does not build.
    explicit GlResources(std::filesystem::path assetsFolder);

    // The lit program with the features `features` (shaders::LitFeature bits).
    ShaderProgram& Lit(unsigned features) { return *lit_[features % lit_.size()]; }
    // The flat program with the features `features` (shaders::FlatFeature bits).
    ShaderProgram& Flat(unsigned features) { return *flat_[features % flat_.size()]; }
    GlMeshCache meshes;
    GlTextureCache textures;
    GlStreamBuffer stream;
    GlPassTimes passTimes;

    // The atlas of the font file (relative to the assets folder); the default font for an empty
    // name or a file that cannot be read (reported once).
    FontAtlas& Font(const std::string& file);
    const std::filesystem::path& assetsFolder() const { return assets_; }

private:
    std::array<std::unique_ptr<ShaderProgram>, shaders::kLitVariants> lit_;
    std::array<std::unique_ptr<ShaderProgram>, shaders::kFlatVariants> flat_;
    std::filesystem::path assets_;
    std::map<std::string, std::unique_ptr<FontAtlas>> fonts_;
};

}  // namespace sf
