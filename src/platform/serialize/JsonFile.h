#pragma once
// Our own JSON files (build list, materials, clips...) share one frame: an object whose "format"
// names the kind of file and whose integer "version" its layout.

#include <filesystem>
#include <string_view>

#include "platform/serialize/Json.h"

namespace sf {

// The file's document once its frame is checked. Throws std::runtime_error saying what is wrong
// ("cannot open the file", "bad JSON: ...", "\"format\" must be \"<format>\"", "\"version\" must
// be <version>"), without the file's name, which the caller puts in front with its own context.
Json ReadJsonFile(const std::filesystem::path& file, std::string_view format, int version = 1);

}  // namespace sf
