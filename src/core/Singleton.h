#pragma once

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace sawfly {

// Base of the game's managers: one registered instance per concrete class T, where T derives from
// Singleton<T>. Users reach a manager only through T::Instance().
//
// Registration happens in the creation hook, which deriving classes extend by calling this one
// first (one class, SceneLoadingController, replaces it). A registered instance whose object has
// been destroyed counts as absent, so the next request finds or creates a new one.
template <class T>
class Singleton : public sf::Component {
public:
    // The registered instance; else the first T on an active object of the loaded scenes
    // (persistent scene first), which becomes the registered one; else a new root object named
    // after the class in the active scene, holding a T with its initial field values only.
    static T& Instance();
    // The registered instance while its object is active, else the first T on an active object of the
    // loaded scenes (persistent scene first), else null. Registers and creates nothing: for code that
    // only watches a manager and must not conjure one.
    static T* Find();

    // A different live instance already registered: this component's whole object is destroyed at
    // the end of the frame and this one does not register; a deriving class's own creation-hook work
    // after this call still runs. Otherwise this component becomes the registered instance and its
    // object's tree is made persistent (it survives the unloading of the scene it came from).
    void OnCreate() override;

protected:
    Singleton() = default;

private:
    inline static sf::Ref<T> _instance;
};

template <class T>
T& Singleton<T>::Instance() {
    if (T* registered = _instance.Get()) {
        return *registered;
    }
    sf::SceneManager& scenes = sf::Engine::Current().scenes();
    if (T* found = scenes.FindActiveComponent<T>()) {
        _instance = found;
        return *found;
    }
    sf::SceneObject& object = sf::SceneObject::Create(T::StaticType().name);
    T& created = object.template AddComponent<T>();
    // Registered here too: inside an open activation batch the creation hook comes later, and then
    // finds itself registered and only makes its object persistent.
    _instance = &created;
    return created;
}

template <class T>
T* Singleton<T>::Find() {
    T* registered = _instance.Get();
    if (registered != nullptr && registered->sceneObject().activeInHierarchy()) {
        return registered;
    }
    return sf::Engine::Current().scenes().FindActiveComponent<T>();
}

template <class T>
void Singleton<T>::OnCreate() {
    T* self = static_cast<T*>(this);
    T* registered = _instance.Get();
    if (registered != nullptr && registered != self) {
        sf::SceneObject::Destroy(sceneObject());
        return;
    }
    _instance = self;
    engine().scenes().MakePersistent(sceneObject());
}

}  // namespace sawfly
