#pragma once

#include <string>

#include "platform/base/Asset.h"

namespace sf {

// A TrueType font file under assets/fonts, rasterised by the renderer. Scene files refer to fonts by
// asset name; a text without a font uses the default font ("DejaVuSans").
class Font : public Asset {
public:
    static constexpr const char* kDefaultName = "DejaVuSans";
    std::string file;  // path relative to the assets folder, e.g. "fonts/DejaVuSans.ttf"
};

}  // namespace sf
