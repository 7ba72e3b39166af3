/*
 * Builds and edits the object tree and each object's component list, and passes activation and
 * destruction on to the Lifecycle of the scene's manager. Ownership runs downwards through
 * unique_ptr, while parent_, scene_ and transform_ are plain back pointers that must be updated
 * along with it. Components enter through Append and leave through RemoveComponent or the
 * destructor, which keep components_, componentTypes_ and the ComponentCensus in step.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "platform/base/EngineModule.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentCensus.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace sf {
namespace {

// One counter serves all objects, so a component made later has a higher number whichever object
// it is on.
uint64_t NextComponentSequence() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace

// The Transform goes in by Append, not Attach, so ComponentAdded is not called for it. Being
// first, it gets index 0.
SceneObject::SceneObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->owner_ = this;
    transform->receivesTickHooks_ = false;
    transform->sequence_ = NextComponentSequence();
    Append(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children and components go with their owner; release ids while the object still exists.
    children_.clear();
    // Uses the stored types, one for each component, so no virtual call is needed.
    for (const TypeInfo* type : componentTypes_)
        ComponentCensus::Uncount(*type);
    components_.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent != nullptr) {
        auto child = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), *parent->scene_));
        child->parent_ = parent;
        parent->children_.push_back(std::move(child));
        return *parent->children_.back();
    }
    return EngineModule<SceneManager>::Get().creationScene().CreateObject(std::move(name));
}

// 0 and 31 are accepted; -1 and 32 throw and leave the layer unchanged.
void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    }
    layer_ = layer;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_)
            return false;
    }
    return true;
}

// Under an inactive ancestor only the flag changes, as nothing in the subtree becomes active or
// stops being so. Otherwise the flag is written before Lifecycle is called, so activeInHierarchy()
// already gives the new answer there.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (!parentActive) {
        return;
    }
    Lifecycle& lifecycle = scene_->manager().lifecycle();
    if (active) {
        lifecycle.Activate(*this);
    } else {
        lifecycle.Deactivate(*this);
    }
}

// Direct children are all checked before any of them is searched deeper. With children A and B,
// where A also has a child named B, looking for B gives the direct child.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name)
            return child.get();
    }
    for (const auto& child : children_) {
        if (SceneObject* found = child->FindChild(name))
            return found;
    }
    return nullptr;
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        throw std::invalid_argument("component type " + type.name + " cannot be created (abstract)");
    }
    return Attach(type.create());
}

// Owner and sequence are set before Lifecycle hears of the component. On an inactive object it is
// not told here; a later activation of the object covers it.
Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    ref.sequence_ = NextComponentSequence();
    Append(std::move(component));
    if (activeInHierarchy()) {
        scene_->manager().lifecycle().ComponentAdded(ref);
    }
    return ref;
}

void SceneObject::Append(std::unique_ptr<Component> component) {
    // Read before the move below empties the pointer.
    const TypeInfo& type = component->GetType();
    components_.push_back(std::move(component));
    componentTypes_.push_back(&type);
    ComponentCensus::Count(type);
}

void SceneObject::RemoveComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != components_.end()) {
        const auto index = it - components_.begin();
        // Held until the end of the block, so the component's destructor runs after both lists and
        // the census have been updated. A component not on this object is ignored.
        std::unique_ptr<Component> owned = std::move(*it);
        components_.erase(it);
        ComponentCensus::Uncount(*componentTypes_[static_cast<size_t>(index)]);
        componentTypes_.erase(componentTypes_.begin() + index);
    }
}

// The object must be in its parent's children or its scene's roots, since the search result is
// used unchecked. scene_ keeps its old value; the caller links the object elsewhere or lets it be
// deleted.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    std::vector<std::unique_ptr<SceneObject>>& siblings =
        parent_ != nullptr ? parent_->children_ : scene_->roots_;
    // Searched from the back: objects are destroyed last first (scene unloads, failed loads, the
    // scene check), which makes each search and erase constant and a whole teardown linear.
    auto it =
        std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& o) { return o.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    // Turns the reverse iterator into a forward one to the same element. Among A, B, C with B
    // found, it.base() points at C and next(it).base() at B.
    siblings.erase(std::next(it).base());
    parent_ = nullptr;
    ++hierarchyRevision_;
    return owned;
}

// The object and its subtree are deleted as owned goes out of scope, so this must not be used
// after the call.
void SceneObject::DetachAndDelete() {
    std::unique_ptr<SceneObject> owned = Detach();
}

// Every object holds its own scene pointer, so the whole subtree is rewritten. Putting the root
// into the new scene's roots_ is left to the caller.
void SceneObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (const auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void SceneObject::Destroy(SceneObject& object) {
    object.scene_->manager().lifecycle().RequestDestroy(object);
}

// A component has no scene of its own and reaches Lifecycle through its owner.
void SceneObject::Destroy(Component& component) {
    component.sceneObject().scene_->manager().lifecycle().RequestDestroy(component);
}

void SceneObject::DestroyImmediate(SceneObject& object) {
    object.scene_->manager().lifecycle().DestroyNow(object);
}

void SceneObject::DestroyImmediate(Component& component) {
    component.sceneObject().scene_->manager().lifecycle().DestroyNow(component);
}

}  // namespace sf
