/*
 * Compiles each variant of the lit and flat programs up front, so that picking one while drawing
 * is an array lookup with the feature bits as index. Font atlases are opened on first request
 * instead and kept by file name, with the default font standing in for those that fail.
 */
#include "platform/render/gl/GlResources.h"

#include <memory>
#include <string>

#include "platform/base/DebugLog.h"
#include "platform/render/gl/Shaders.h"

namespace sf {

namespace {
constexpr const char* kDefaultFontFile = "fonts/DejaVuSans.ttf";
}

GlResources::GlResources(std::filesystem::path assetsFolder)
    : textures(assetsFolder), assets_(std::move(assetsFolder)) {
    for (unsigned features = 0; features < lit_.size(); ++features) {
        lit_[features] =
            std::make_unique<ShaderProgram>(shaders::LitName(features), shaders::LitVertex(features).c_str(),
                                            shaders::LitFragment(features).c_str());
    }
    for (unsigned features = 0; features < flat_.size(); ++features) {
        flat_[features] = std::make_unique<ShaderProgram>(shaders::FlatName(features),
                                                          shaders::FlatVertex(features).c_str(),
                                                          shaders::FlatFragment(features).c_str());
    }
}

FontAtlas& GlResources::Font(const std::string& file) {
    const std::string key = file.empty() ? kDefaultFontFile : file;
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second ? *it->second : Font({});
    try {
        auto& slot = fonts_[key];
        slot = std::make_unique<FontAtlas>(assets_ / key);
        return *slot;
    } catch (const std::exception& e) {
        // The default font has nothing to fall back on, so its failure goes to the caller.
        if (key == kDefaultFontFile)
            throw;
        DebugLog::LogError(std::string(e.what()) + "; drawing with the default font");
        // A null entry remembers the failure: later calls take the default at once, without
        // another read or log line.
        fonts_[key] = nullptr;
        return Font({});
    }
}

}  // namespace sf
