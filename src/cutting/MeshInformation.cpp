/*
 * Registers the component's two references and its switch operation, which hides the animated
 * object before showing the static renderer; an unset reference skips only its own step.
 */
#include "cutting/MeshInformation.h"

namespace sawfly {

SF_REGISTER(MeshInformation, type) {
    type.Field("Main", &MeshInformation::Main)
        .Field("AnimatiedSkinned", &MeshInformation::AnimatiedSkinned)
        .Operation("Switch", &MeshInformation::Switch);
}

void MeshInformation::Switch() {
    if (sf::SceneObject* animated = AnimatiedSkinned.Get())
        animated->SetActive(false);
    if (sf::MeshRenderer* main = Main.Get())
        main->SetEnabled(true);
}

}  // namespace sawfly
