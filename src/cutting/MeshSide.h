#pragma once

namespace sawfly {

// The half of a cut a triangle goes to: Positive lies where the plane's normal points.
enum class MeshSide { Positive = 0, Negative = 1 };

}  // namespace sawfly
