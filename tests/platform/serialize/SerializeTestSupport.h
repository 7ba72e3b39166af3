/*
 * Lets serialization tests put scene text into a folder that disappears with its owner, or turn a
 * string straight into objects in an engine's scene.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/serialize/SceneDocument.h"

namespace sf::test {

// A fresh folder under the build's temporary directory, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("sawfly-" + name + "-" + std::to_string(::getpid()))) {
        // The path depends only on the name and the process id, so clearing it first drops
        // leftovers of an earlier run; two live objects with one name would share it.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        // Lets the name carry subfolders, as in "sub/a.json".
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// Parses `text` and creates its objects in a new scene, in one activation batch.
inline Scene& LoadText(Engine& engine, const std::string& text, const std::string& name = "loaded") {
    auto document = SceneDocument::Parse(text, name + ".json", SceneFileKind::Scene);
    SceneManager& scenes = engine.scenes();
    Scene& scene = scenes.CreateScene(name);
    scenes.lifecycle().BeginBatch();
    document->Instantiate(scene);
    scenes.lifecycle().EndBatch();
    return scene;
}

}  // namespace sf::test
