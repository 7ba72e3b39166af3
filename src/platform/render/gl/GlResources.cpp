#include "platform/render/gl/GlResources.h"

#include "platform/base/DebugLog.h"
#include "platform/render/gl/Shaders.h"

namespace sf {

namespace {
constexpr const char* kDefaultFontFile = "fonts/DejaVuSans.ttf";
}

GlResources::GlResources(std::filesystem::path assetsFolder)
    : lit("lit", shaders::kLitVertex, shaders::LitFragment(true).c_str()),
      litOpaque("lit-opaque", shaders::kLitVertex, shaders::LitFragment(false).c_str()),
      flat("flat", shaders::kFlatVertex, shaders::kFlatFragment),
      textures(assetsFolder),
      assets_(std::move(assetsFolder)) {}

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
        if (key == kDefaultFontFile)
            throw;
        DebugLog::LogError(std::string(e.what()) + "; drawing with the default font");
        fonts_[key] = nullptr;
        return Font({});
    }
}

}  // namespace sf
