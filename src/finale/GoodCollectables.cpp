/*
 * Supplies only the effect, one Recover call; the inherited overlap handler destroys the
 * collectable when this returns true.
 */
#include "finale/GoodCollectables.h"

#include "core/IRecoverable.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

SF_REGISTER(GoodCollectables, type) {}

bool GoodCollectables::ExecuteCollectable(sf::SceneObject& target) {
    IRecoverable* recoverable = target.GetComponent<IRecoverable>();
    if (recoverable == nullptr)
        return false;
    recoverable->Recover();
    return true;
}

}  // namespace sawfly
