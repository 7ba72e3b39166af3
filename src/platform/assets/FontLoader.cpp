// TrueType font files (".ttf" under the asset folder). The renderer rasterises the file; the
// loader checks that it is a font so a wrong file is reported with the scene that names it.
#include <array>
#include <fstream>
#include <stdexcept>

#include "platform/base/AssetRegistry.h"
#include "platform/ui/Font.h"

namespace sf {
namespace {

bool HasFontSignature(const std::filesystem::path& file) {
    std::array<unsigned char, 4> tag{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(tag.data()), tag.size()))
        return false;
    constexpr std::array<unsigned char, 4> kTrueType{0, 1, 0, 0}, kApple{'t', 'r', 'u', 'e'},
        kOpenType{'O', 'T', 'T', 'O'};
    return tag == kTrueType || tag == kApple || tag == kOpenType;
}

std::shared_ptr<Font> ReadFont(const std::filesystem::path& file) {
    if (!HasFontSignature(file))
        throw std::runtime_error("not a TrueType font file");
    auto font = std::make_shared<Font>();
    font->file = file.lexically_relative(AssetRegistry::root()).generic_string();
    return font;
}

const bool kRegistered = [] {
    AssetRegistry::AddFileLoader<Font>(".ttf", &ReadFont);
    return true;
}();

}  // namespace
}  // namespace sf
