#include "FinaleTestSupport.h"

#include "platform/base/Errors.h"
#include "platform/serialize/SceneDocument.h"
#include "platform/serialize/SceneWriter.h"

namespace sawfly::test {

SF_REGISTER(StandInPlayer, type) {}
SF_REGISTER(StandInEnemy, type) {}
SF_REGISTER(Walker, type) {}

void StandInEnemy::AttemptAKill() {
    // Taken before the throw, so the loss stands.
    --lives;
    throw sf::NotImplementedError();
}

// The name and text are read before root is destroyed; afterwards the caller's reference is
// invalid.
sf::TemplateRef StoreAsTemplate(sf::SceneObject& root) {
    const std::string text = sf::SceneWriter::WriteTemplate(root);
    auto document = sf::SceneDocument::Parse(text, root.name() + ".json", sf::SceneFileKind::Template);
    sf::SceneObject::DestroyImmediate(root);
    return std::make_shared<sf::Template>(document);
}

}  // namespace sawfly::test
