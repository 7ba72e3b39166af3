#pragma once

#include "platform/base/Handle.h"

namespace sf {

struct ColliderTag;
struct BodyTag;

// A collider or a rigid body in the physics space. A handle whose record was removed no longer
// resolves.
using ColliderHandle = Handle<ColliderTag>;
using BodyHandle = Handle<BodyTag>;

}  // namespace sf
