#pragma once

#include "platform/base/Handle.h"

namespace sf {

struct PhysicsTag;

// A body or collider in the physics world. A handle whose record was removed no longer resolves.
using PhysicsHandle = Handle<PhysicsTag>;

}  // namespace sf
