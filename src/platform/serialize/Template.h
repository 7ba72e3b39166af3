#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/base/Asset.h"
#include "platform/serialize/SceneDocument.h"

namespace sf {

// A stored object subtree (a template file, "sawfly-template"), cloned with sf::Instantiate. Scene
// fields of type TemplateRef name the file relative to the asset folder ("templates/enemy.json").
class Template : public Asset {
public:
    // Reads `path` on first use.
    explicit Template(std::string path) : path_(std::move(path)) {}
    explicit Template(std::shared_ptr<const SceneDocument> document);

    // The parsed file. Throws SceneFileError when it cannot be read (every call, with one message).
    const SceneDocument& document() const;

private:
    std::string path_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const SceneDocument> document_;
    mutable std::string error_;
};

using TemplateRef = AssetRef<Template>;

}  // namespace sf
