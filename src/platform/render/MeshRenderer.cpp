/*
 * Registers the component type and adds no fields of its own.
 */
#include "platform/render/MeshRenderer.h"

namespace sf {

SF_REGISTER(MeshRenderer, type) {}

}  // namespace sf
