/*
 * Reacts to a collider leaving the volume in two steps: it notifies the object through
 * ICrossTheLine, then starts the tubes if the object also carries FollowTheObject. An object
 * without ICrossTheLine ends the handler at once, even if it has FollowTheObject.
 */
#include "finale/FinishLineForNPC.h"

#include <stdexcept>
#include <string>

#include "actors/FollowTheObject.h"
#include "core/ICrossTheLine.h"
#include "finale/TubeContainerScript.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(FinishLineForNPC, type) {
    type.Field("EndGameTube", &FinishLineForNPC::EndGameTube);
}

void FinishLineForNPC::OnOverlapEnd(sf::Collider& other) {
    sf::SceneObject& crossing = other.sceneObject();
    ICrossTheLine* crosser = crossing.GetComponent<ICrossTheLine>();
    if (crosser == nullptr)
        return;
    crosser->ExecuteAfterCrossingTheFinishLine();
    // EndGameTube is needed only past this point, so other crossers get by without it.
    if (crossing.GetComponent<FollowTheObject>() == nullptr)
        return;
    TubeContainerScript* tubes = EndGameTube.Get();
    if (tubes == nullptr)
        throw std::runtime_error("FinishLineForNPC on '" + sceneObject().name() +
                                 "': EndGameTube is not set");
    tubes->InitiateTheTube();
}

}  // namespace sawfly
