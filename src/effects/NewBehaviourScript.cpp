/*
 * Registers a component type that has no stored fields or operations.
 */
#include "effects/NewBehaviourScript.h"

namespace sawfly {

SF_REGISTER(NewBehaviourScript, type) {}

}  // namespace sawfly
