#pragma once
// JSON documents of scene, template and asset files: keys keep the order they were written in, so
// files diff line by line.

#include <nlohmann/json.hpp>

namespace sf {

using Json = nlohmann::ordered_json;

}  // namespace sf
