#pragma once

namespace sf {

enum class ForceMode {
    Force,           // newtons, spread over the next physics step (mass-dependent)
    Acceleration,    // metres per second squared over the next physics step (ignores mass)
    Impulse,         // newton-seconds, at once: velocity changes by impulse / mass
    VelocityChange,  // metres per second, at once (ignores mass)
};

}  // namespace sf
