#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sf {

// Writes RGBA pixels (top row first) as a PNG file. Throws std::runtime_error naming the file when
// it cannot be written.
void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace sf
