#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace sf {

class Component;
class Scene;
class Transform;
template <class T>
class TypeBuilder;

// A component class that declares its own type (SF_COMPONENT), so that its TypeInfo tells what is a
// T: a class that does not passes for its base, and interfaces have no TypeInfo.
template <class T>
concept DeclaresComponentType = requires {
    static_cast<void (*)(TypeBuilder<T>&)>(&T::SfDescribe);
};

// A node of the scene tree: name, tag, layer, own active flag, parent, ordered children and ordered
// components. Its Transform is always component 0. Owned by its parent, or by its scene when a root.
class SceneObject : public Object {
public:
    static constexpr int kLayerCount = 32;

    // Creates an object under `parent` (in the parent's scene), else a root of
    // SceneManager::creationScene() (the active scene outside scene loads).
    static SceneObject& Create(std::string name = "SceneObject", SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Throws std::out_of_range outside 0..31.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Own flag and every ancestor's.
    bool activeInHierarchy() const;
    // Activation runs creation/enable hooks of the subtree's components that become active;
    // deactivation runs disable hooks and ends their routines.
    void SetActive(bool active);

    Scene& scene() const { return *scene_; }
    Transform& transform() const { return *transform_; }
    SceneObject* parent() const { return parent_; }
    // Goes up whenever any object leaves its parent (reparenting, destruction), so a cache of what
    // lies above an object can tell when to look again. Class-wide: one count for every hierarchy.
    static uint64_t hierarchyRevision() { return hierarchyRevision_; }
    size_t childCount() const { return children_.size(); }
    SceneObject& child(size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Depth-first search of the subtree (this object excluded) by name.
    SceneObject* FindChild(std::string_view name) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(const TypeInfo& type);

    // First component (in component order) that is a T, classes and interfaces alike; else nullptr.
    template <class T>
    T* GetComponent() const {
        const TypeMatch<T> match;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (T* found = match(*this, i))
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        const TypeMatch<T> match;
        for (size_t i = 0; i < components_.size(); ++i) {
            if (T* found = match(*this, i))
                result.push_back(found);
        }
        return result;
    }
    // This object first, then its subtree depth-first; includeInactive also searches inactive objects.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (T* own = GetComponent<T>())
                return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (T* found = o->GetComponent<T>())
                return found;
        }
        return nullptr;
    }

    // Destruction at the end of the current frame (children first); Refs stay valid until then. A
    // Transform goes only with its object: destroying one is refused and logged as an error.
    static void Destroy(SceneObject& object);
    static void Destroy(Component& component);
    // Destruction at once. Not for an object whose hook is on the stack.
    static void DestroyImmediate(SceneObject& object);
    static void DestroyImmediate(Component& component);
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Lifecycle;
    friend class SceneManager;

    // Tells whether component `index` of an object is a T; for a class that declares its type a
    // walk up the component's TypeInfo bases gives the same answer as a dynamic_cast, for less.
    template <class T>
    struct TypeMatch {
        T* operator()(const SceneObject& object, size_t index) const {
            return dynamic_cast<T*>(object.components_[index].get());
        }
    };
    template <DeclaresComponentType T>
    struct TypeMatch<T> {
        const TypeInfo& wanted = T::StaticType();
        T* operator()(const SceneObject& object, size_t index) const {
            for (const TypeInfo* type = object.componentTypes_[index]; type != nullptr; type = type->base) {
                if (type == &wanted)
                    return static_cast<T*>(object.components_[index].get());
            }
            return nullptr;
        }
    };

    SceneObject(std::string name, Scene& scene);
    Component& Attach(std::unique_ptr<Component> component);
    // Appends a component made for this object, with its type, and counts it in the census.
    void Append(std::unique_ptr<Component> component);
    // Unlinks from the parent (or the scene's roots) and deletes this object and its subtree.
    void DetachAndDelete();
    void RemoveComponent(Component& component);
    std::unique_ptr<SceneObject> Detach();
    void SetSceneRecursive(Scene& scene);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        // Everything below an inactive object is inactive too, so such a subtree is skipped whole
        // and, below an active one, a child's own flag decides.
        if (includeInactive || activeInHierarchy())
            CollectInSubtree<T>(out, includeInactive);
    }
    template <class T>
    void CollectInSubtree(std::vector<T*>& out, bool includeInactive) const {
        for (T* c : GetComponents<T>())
            out.push_back(c);
        for (const auto& child : children_) {
            if (includeInactive || child->activeSelf_)
                child->CollectInSubtree<T>(out, includeInactive);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // components_[i]->GetType(), kept beside the components for type tests without a virtual call.
    std::vector<const TypeInfo*> componentTypes_;
    static inline uint64_t hierarchyRevision_ = 0;
};

}  // namespace sf
