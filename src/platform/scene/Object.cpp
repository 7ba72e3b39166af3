/*
 * Ties an object's id to its lifetime: the constructor registers it, and Invalidate() can release
 * it ahead of the destructor, so IsAlive() turns false while the memory still exists.
 */
#include "platform/scene/Object.h"

namespace sf {
namespace {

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
