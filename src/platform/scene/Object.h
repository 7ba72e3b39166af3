#pragma once

#include <cstdint>

#include "platform/base/SlotMap.h"
#include "platform/scene/ObjectId.h"

namespace sf {

// Base of everything a Ref can point at (scene objects and components). Registers itself in the
// object registry on construction; Invalidate() (called by the engine when a destruction takes
// effect) makes every Ref to it read empty. Objects are created and destroyed on the main thread.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // False once the destruction took effect (Refs read empty from then on).
    bool IsAlive() const;

protected:
    void Invalidate();

private:
    ObjectId id_;
};

// Slot table behind ObjectId: index -> (object, generation). An engine registry, main thread only.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Release(ObjectId id);
    // The object while `id` is current, else nullptr. Inline: every Ref read asks.
    static Object* Resolve(ObjectId id) {
        Object* const* slot = Table().Find(id);
        return slot != nullptr ? *slot : nullptr;
    }
    static bool IsCurrent(ObjectId id) { return Resolve(id) != nullptr; }
    // Objects registered since start-up: a cache of what the scenes hold can tell from it that
    // nothing was made since it looked.
    static uint64_t registrations();

private:
    static SlotMap<Object*, ObjectTag>& Table() {
        static SlotMap<Object*, ObjectTag> table;
        return table;
    }
};

}  // namespace sf
