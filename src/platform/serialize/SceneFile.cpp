/*
 * Turns the build list and the scene files it names into sources a scene load can run.
 * LoadBuildList() reads and checks the list itself but opens none of the scenes: each entry only
 * gets a source that holds a path. Calling that source loads the document into a FileScene, whose
 * Instantiate() later creates the objects, so a file that fails to parse is reported before any
 * object exists.
 */
#include "platform/serialize/SceneFile.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/base/AssetRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/FieldError.h"
#include "platform/serialize/Json.h"
#include "platform/serialize/JsonFile.h"

namespace sf {
namespace {

class FileScene final : public PreparedScene {
public:
    explicit FileScene(std::shared_ptr<const SceneDocument> document) : document_(std::move(document)) {}
    void Instantiate(Scene& scene) override { document_->Instantiate(scene); }

private:
    std::shared_ptr<const SceneDocument> document_;
};

}  // namespace

SceneSource MakeSceneFileSource(std::string path) {
    return [path = std::move(path)]() -> std::unique_ptr<PreparedScene> {
        return std::make_unique<FileScene>(SceneDocument::Load(path, SceneFileKind::Scene));
    };
}

std::vector<BuildEntry> LoadBuildList(const std::string& path) {
    const std::filesystem::path root = AssetRegistry::root();
    const std::string file = path.empty() ? (root / "build.json").string() : path;
    std::error_code error;
    // With the error_code overload a path that cannot be examined does not throw here; it counts
    // as no directory and goes on to ReadJsonFile().
    if (std::filesystem::is_directory(file, error))
        throw SceneFileError(file + ": is a directory, not a build list");
    Json json;
    try {
        json = ReadJsonFile(file, "sawfly-build");
    } catch (const std::runtime_error& e) {
        throw SceneFileError(file + ": " + e.what());
    }
    const auto scenes = json.find("scenes");
    if (scenes == json.end() || !scenes->is_array())
        throw SceneFileError(file + ": missing \"scenes\" list");
    std::vector<BuildEntry> entries;
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Json& item = (*scenes)[i];
        // The type test must come first, since get<std::string>() throws the JSON library's own
        // error on a number or null.
        if (!item.is_string() || !AssetRegistry::IsInsideRoot(item.get<std::string>())) {
            throw SceneFileError(file + ": scene " + std::to_string(i) +
                                 " must be a file name inside the asset folder");
        }
        const std::filesystem::path scenePath(item.get<std::string>());
        entries.push_back(
            BuildEntry{scenePath.stem().string(), MakeSceneFileSource((root / scenePath).string())});
    }
    return entries;
}

}  // namespace sf
