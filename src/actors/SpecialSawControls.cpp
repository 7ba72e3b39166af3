/*
 * Switches the saw from hanging on its rope to facing the nose. One call resets the placements and
 * sets a flag, and from then on the frame hook turns the saw every frame.
 */
#include "actors/SpecialSawControls.h"

#include "platform/math/Vector.h"
#include "platform/scene/Transform.h"

namespace sawfly {

SF_REGISTER(SpecialSawControls, type) {
    type.Field("whatToLookAt", &SpecialSawControls::whatToLookAt)
        .Field("IAmHangingFrom", &SpecialSawControls::IAmHangingFrom)
        .Field("CrossTheFinishLine", &SpecialSawControls::CrossTheFinishLine)
        .Operation("CrossedTheFinishLine", &SpecialSawControls::CrossedTheFinishLine);
}

void SpecialSawControls::CrossedTheFinishLine() {
    CrossTheFinishLine = true;
    // Both references may be unset; the matching part is then skipped and the saw itself is still
    // reset.
    if (sf::SceneObject* hangingFrom = IAmHangingFrom.Get()) {
        hangingFrom->SetActive(false);
    }
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
    if (sf::Transform* nose = whatToLookAt.Get()) {
        nose->SetLocalPosition(glm::vec3(0.0f, 0.0f, 3.0f));
        nose->SetLocalEulerAngles(glm::vec3(0.0f));
    }
}

void SpecialSawControls::OnFrame() {
    if (!CrossTheFinishLine) {
        return;
    }
    // The direction is taken again each frame, so the saw follows a nose that moves after the
    // reset.
    if (const sf::Transform* nose = whatToLookAt.Get()) {
        transform().LookAt(nose->position(), sf::kUp);
    }
}

}  // namespace sawfly
