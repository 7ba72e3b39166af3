#pragma once
// How code below the engine reaches the running engine's modules (time, screen, input, physics,
// scenes, tweens) without including the engine: the Engine installs each module it owns for its
// lifetime, and EngineModule<T>::Get() returns it. One Engine exists at a time, so one of each.

#include <stdexcept>

namespace sf {

template <class T>
class EngineModule {
public:
    static T& Get() {
        if (instance_ == nullptr) {
            throw std::logic_error("no Engine exists");
        }
        return *instance_;
    }
    static bool Has() { return instance_ != nullptr; }

    // For the Engine: installs `instance` (null removes it).
    static void Install(T* instance) { instance_ = instance; }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace sf
