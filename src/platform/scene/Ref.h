/*
 * Pairs a typed pointer with the target's ObjectId and asks the registry on each read whether that
 * id is still current, so the pointer is handed out only while the target lives. The FieldKindOf
 * part describes such a field to the archives through type-erased functions, which read, test and
 * set a Ref as a plain Object pointer.
 */
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/reflect/FieldKind.h"
#include "platform/reflect/FieldKindOf.h"
#include "platform/scene/Object.h"

namespace sf {

// Non-owning reference to a scene object, a component or anything a component implements (an
// interface). Reads as empty from the moment the target's destruction takes effect. Game code keeps
// Refs across frames, never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }

    // Takes part only where U* converts to T*, such as derived to base. An empty source gives an
    // empty Ref, without its old id.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        target_ = target;
        id_ = {};
        if (target != nullptr) {
            if constexpr (std::is_base_of_v<Object, T>) {
                id_ = static_cast<const Object*>(target)->id();
            } else {
                // An interface need not derive from Object, so the id is found through the object
                // that implements it. A target that is no Object has no id to check, and the Ref
                // stays empty.
                const Object* object = dynamic_cast<const Object*>(target);
                if (object == nullptr) {
                    target_ = nullptr;
                    return;
                }
                id_ = object->id();
            }
        }
    }

    // The id decides, not the address: a new object placed at the same address has another id, so
    // an old Ref stays empty.
    T* Get() const { return target_ != nullptr && ObjectRegistry::IsCurrent(id_) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    // The caller must know that the Ref is not empty, since Get() gives nullptr then.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return id_; }

    // Refs whose targets have both died compare equal, even if they once pointed at different
    // objects.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* target_ = nullptr;
    ObjectId id_{};
};

class Component;
class SceneObject;
class Transform;

// A reference field: the archives write the target's file id and resolve it after reading.
template <class T>
struct FieldKindOf<Ref<T>> {
    static constexpr FieldKind kind = [] {
        FieldKind k;
        k.tag = FieldKindTag::Reference;
        // A T that is none of the three classes named here, interfaces included, is marked as
        // Component.
        if constexpr (std::is_same_v<T, SceneObject>)
            k.reference.target = FieldKind::Target::SceneObject;
        else if constexpr (std::is_same_v<T, Transform>)
            k.reference.target = FieldKind::Target::Transform;
        else if constexpr (std::is_same_v<T, Object>)
            k.reference.target = FieldKind::Target::Object;
        else
            k.reference.target = FieldKind::Target::Component;
        k.name = [] {
            if constexpr (std::is_same_v<T, SceneObject>)
                return std::string("object reference");
            else if constexpr (std::is_same_v<T, Transform>)
                return std::string("transform reference");
            else if constexpr (std::is_base_of_v<Component, T>)
                return T::StaticType().name + " reference";
            else
                return std::string("interface reference");
        };
        k.reference.get = [](const void* reference) -> Object* {
            T* target = static_cast<const Ref<T>*>(reference)->Get();
            if constexpr (std::is_base_of_v<Object, T>)
                return target;
            else
                return dynamic_cast<Object*>(target);
        };
        // A null target, or one that is not a T, leaves the Ref empty; `fits` tells the second
        // case beforehand.
        k.reference.set = [](void* reference, Object* target) {
            static_cast<Ref<T>*>(reference)->Reset(dynamic_cast<T*>(target));
        };
        k.reference.fits = [](Object& target) {
            if constexpr (std::is_same_v<T, Object>)
                return true;
            else
                return dynamic_cast<T*>(&target) != nullptr;
        };
        return k;
    }();
};

}  // namespace sf
