/*
 * Builds the id by feeding one running hash in a fixed order: the rules version, build.json, the
 * scenes it lists, then the files of each asset folder. The order matters, since the same files
 * fed in another order would give another id.
 */
#include "platform/engine/BuildId.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/base/AssetRegistry.h"
#include "platform/base/FileIo.h"
#include "platform/base/Hash64.h"
#include "platform/serialize/Json.h"

namespace sf {
namespace {

void AddFile(Hash64& hash, const std::filesystem::path& root, const std::string& name) {
    hash.AddString(name);
    const std::optional<std::string> bytes = ReadTextFile(root / name);
    // The leading 1 or 0 keeps an empty file apart from one that cannot be read.
    if (bytes)
        hash.AddU64(1).AddString(*bytes);
    else
        hash.AddU64(0);
}

}  // namespace

std::string BuildIdOf(int rulesVersion, const std::vector<std::string>& assetFolders) {
    const std::filesystem::path root = AssetRegistry::root();
    Hash64 hash;
    hash.AddI64(rulesVersion);
    AddFile(hash, root, "build.json");
    if (const std::optional<std::string> list = ReadTextFile(root / "build.json")) {
        // Malformed JSON gives a discarded value that fails is_object, so no scenes are added and
        // only the list's own bytes count.
        const Json json = Json::parse(*list, nullptr, /*allow_exceptions=*/false);
        if (json.is_object() && json.contains("scenes") && json["scenes"].is_array()) {
            for (const Json& scene : json["scenes"]) {
                if (scene.is_string())
                    AddFile(hash, root, scene.get<std::string>());
            }
        }
    }
    for (const std::string& folder : assetFolders) {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, error)) {
            if (entry.is_regular_file(error))
                names.push_back(folder + "/" + entry.path().filename().string());
        }
        // Directory order is unspecified, so without the sort equal content could give different
        // ids.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            AddFile(hash, root, name);
    }
    return "r" + std::to_string(rulesVersion) + "-" + hash.Hex();
}

}  // namespace sf
