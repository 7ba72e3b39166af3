/*
 * Checks the pixel buffer, creates the target folder and writes the image through stb_image_write.
 */
#include "platform/render/PngWriter.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_UNUSED
#include <stb_image_write.h>

namespace sf {

void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        throw std::runtime_error("PNG '" + file.string() + "': pixel data does not match its size");
    }
    if (file.has_parent_path()) {
        // A folder that cannot be made is not reported here; the write below fails and throws
        // instead.
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // The last argument is the row stride in bytes; stb returns 0 on failure.
    if (stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error("cannot write PNG '" + file.string() + "'");
    }
}

}  // namespace sf
