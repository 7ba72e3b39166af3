/*
 * Loads a JSON file and checks it in stages (open, parse, format, version), so the exception tells
 * which stage failed first.
 */
#include "platform/serialize/JsonFile.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/base/FileIo.h"

namespace sf {

Json ReadJsonFile(const std::filesystem::path& file, std::string_view format, int version) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text)
        throw std::runtime_error("cannot open the file");
    Json json;
    try {
        json = Json::parse(*text);
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("bad JSON: ") + e.what());
    }
    // The object test must come first: value() throws a JSON type error on other kinds, outside
    // the try block above.
    if (!json.is_object() || json.value("format", "") != format)
        throw std::runtime_error("\"format\" must be \"" + std::string(format) + "\"");
    const auto stored = json.find("version");
    // Only the exact integer passes; 1.0 is stored as a float and refused.
    if (stored == json.end() || !stored->is_number_integer() || stored->get<int64_t>() != version)
        throw std::runtime_error("\"version\" must be " + std::to_string(version));
    return json;
}

}  // namespace sf
