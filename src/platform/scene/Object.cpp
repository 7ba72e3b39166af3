#include "platform/scene/Object.h"

#include "platform/base/SlotMap.h"

namespace sf {
namespace {

SlotMap<Object*, ObjectTag>& Table() {
    static SlotMap<Object*, ObjectTag> table;
    return table;
}

uint64_t registrationCount = 0;

}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
    ++registrationCount;
    return Table().Add(object);
}

uint64_t ObjectRegistry::registrations() {
    return registrationCount;
}

void ObjectRegistry::Release(ObjectId id) {
    Table().Remove(id);
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    Object* const* slot = Table().Find(id);
    return slot != nullptr ? *slot : nullptr;
}

bool ObjectRegistry::IsCurrent(ObjectId id) {
    return Resolve(id) != nullptr;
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
