// PNG files as textures and sprites. The pixels are decoded when the asset is first named, on the
// thread that names it (scene loads read them off the main thread), so a broken image is reported
// with the scene that uses it instead of at the first frame that draws it. A sprite read from a file
// shows the whole image.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/AssetRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace sf {
namespace {

std::shared_ptr<Texture> ReadPng(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // Textures are addressed from the bottom row, as GL stores them. The thread-local form keeps
    // the flip from leaking between loader threads.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (data == nullptr)
        throw std::runtime_error(std::string("not a readable PNG image (") + stbi_failure_reason() + ")");
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    stbi_image_free(data);
    auto texture = std::make_shared<Texture>();
    texture->SetPixels(width, height, std::move(pixels));
    return texture;
}

const bool kRegistered = [] {
    AssetRegistry::AddFileLoader<Texture>(".png", &ReadPng);
    AssetRegistry::AddFileLoader<Sprite>(".png", [](const std::filesystem::path& file) {
        const std::filesystem::path name = file.lexically_relative(AssetRegistry::root());
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = AssetRegistry::Get<Texture>(name.generic_string());
        return sprite;
    });
    return true;
}();

}  // namespace
}  // namespace sf
