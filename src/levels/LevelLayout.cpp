/*
 * Wraps one authoring session around a level root: the constructor finds the generator and
 * activates the root, the run methods forward operations by name, and the destructor puts the
 * root's active flag back. Root and generator are held as references that are resolved again on
 * use, because an operation may destroy objects. Saving switches the root off only while the scene
 * text is produced.
 */
#include "levels/LevelLayout.h"

#include <stdexcept>

#include "levels/LevelGenerator.h"
#include "platform/base/FileIo.h"
#include "platform/serialize/SceneWriter.h"

namespace sawfly {

LevelLayout::LevelLayout(sf::SceneObject& levelRoot) : root_(levelRoot), wasActive_(levelRoot.activeSelf()) {
    // The search includes inactive objects because the root is normally still inactive here. It
    // runs before activation, so a throw leaves the root's flag untouched.
    generator_ = levelRoot.GetComponentInChildren<LevelGenerator>(true);
    if (!generator_) {
        throw std::runtime_error("level root '" + levelRoot.name() + "' holds no LevelGenerator");
    }
    levelRoot.SetActive(true);
}

LevelLayout::~LevelLayout() {
    if (sf::SceneObject* root = root_.Get()) {
        root->SetActive(wasActive_);
    }
}

LevelGenerator& LevelLayout::generator() const {
    LevelGenerator* live = generator_.Get();
    if (live == nullptr) {
        throw std::runtime_error("the level's LevelGenerator was destroyed during authoring");
    }
    return *live;
}

void LevelLayout::Run(std::string_view operation, const sf::OperationArg& arg) {
    generator().CallOperation(operation, arg);
}

int LevelLayout::RunOnEach(std::string_view typeName, std::string_view operation,
                           const sf::OperationArg& arg) {
    const sf::TypeInfo* type = sf::TypeRegistry::Find(typeName);
    if (type == nullptr) {
        throw std::invalid_argument("no component type '" + std::string(typeName) + "'");
    }
    sf::SceneObject& root = *root_;
    // Collected first: an operation may create or destroy components under the root.
    std::vector<sf::Ref<sf::Component>> targets;
    for (sf::Component* component : root.GetComponentsInChildren<sf::Component>(true)) {
        if (component->GetType().IsA(*type)) {
            targets.emplace_back(component);
        }
    }
    int ran = 0;
    // A component destroyed by an earlier operation resolves to null and is skipped uncounted; one
    // created meanwhile is not visited.
    for (const sf::Ref<sf::Component>& target : targets) {
        if (sf::Component* live = target.Get()) {
            live->CallOperation(operation, arg);
            ++ran;
        }
    }
    return ran;
}

std::string LevelLayout::Write() const {
    sf::SceneObject& root = *root_;
    root.SetActive(false);
    std::string text;
    try {
        text = sf::SceneWriter::WriteScene(root.scene());
    } catch (...) {
        // Without this a failed write would leave the root inactive for the rest of the session.
        root.SetActive(true);
        throw;
    }
    root.SetActive(true);
    return text;
}

void LevelLayout::Save(const std::filesystem::path& path) const {
    sf::WriteFileAtomically(path, Write());
}

}  // namespace sawfly
