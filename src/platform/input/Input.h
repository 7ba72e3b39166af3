#pragma once

namespace sf {

// Touch input, updated at tick step 4. (Filled in by the input module.)
class Input {
public:
    void Update() {}
};

}  // namespace sf
