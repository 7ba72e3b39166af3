#pragma once

namespace sf {

// Runs every tween, in creation order, at tick step 7. (Filled in by the tween module.)
class TweenManager {
public:
    void Update(float /*scaledSeconds*/) {}
};

}  // namespace sf
