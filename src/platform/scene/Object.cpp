#include "platform/scene/Object.h"

#include <vector>

namespace sf {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Slots {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};

Slots& Table() {
    static Slots table;
    return table;
}

}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
    Slots& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = object;
    return ObjectId{index, t.slots[index].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    Slots& t = Table();
    if (id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) {
        return;
    }
    Slot& slot = t.slots[id.index];
    slot.object = nullptr;
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    t.free.push_back(id.index);
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    const Slots& t = Table();
    if (id.index >= t.slots.size() || t.slots[id.index].generation != id.generation) {
        return nullptr;
    }
    return t.slots[id.index].object;
}

bool ObjectRegistry::IsCurrent(ObjectId id) {
    const Slots& t = Table();
    return id.generation != 0 && id.index < t.slots.size() && t.slots[id.index].generation == id.generation &&
           t.slots[id.index].object != nullptr;
}

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() {
    ObjectRegistry::Release(id_);
}

bool Object::IsAlive() const {
    return ObjectRegistry::IsCurrent(id_);
}

void Object::Invalidate() {
    ObjectRegistry::Release(id_);
}

}  // namespace sf
