#pragma once

#include "platform/base/Handle.h"

namespace sf {

struct ObjectTag;

// Identity of a live engine object (ObjectRegistry). A destroyed object's id never resolves again.
using ObjectId = Handle<ObjectTag>;

}  // namespace sf
