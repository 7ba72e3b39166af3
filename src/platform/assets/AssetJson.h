#pragma once
// Reading of the JSON asset files (materials, physics materials, animation clips): each file is an
// object with "format" (the kind's format name) and "version" 1, and only the keys its kind knows.

#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/serialize/FieldCodec.h"
#include "platform/serialize/Json.h"

namespace sf {

// Throws std::runtime_error for a file that cannot be read, bad JSON, another format or version,
// or a top-level key outside `keys` ("format" and "version" are always allowed).
Json ReadAssetJson(const std::filesystem::path& file, const std::string& format,
                   std::initializer_list<const char*> keys);

// The read context of asset files: they hold no object references.
ReadContext& NoObjectContext();

// Reads `json[key]` into `value` with the scene field readers when the key is present (else leaves
// `value` as it is); a wrong value throws std::runtime_error naming the key.
template <class T>
void ReadAssetField(const Json& json, const char* key, T& value) {
    const auto it = json.find(key);
    if (it == json.end())
        return;
    try {
        ReadValue(&value, *it, NoObjectContext());
    } catch (const FieldValueError& e) {
        throw std::runtime_error(std::string(key) + e.path() + ": " + e.what());
    }
}

}  // namespace sf
