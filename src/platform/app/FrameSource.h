#pragma once

#include <functional>
#include <optional>

namespace sf {

// Where a host takes the frame time of each tick from when not from its own clock (a replay): the
// next tick's unscaled seconds, or nothing when the run is over. Called once before each tick.
using FrameSource = std::function<std::optional<float>()>;

}  // namespace sf
