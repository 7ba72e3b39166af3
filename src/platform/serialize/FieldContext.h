#pragma once
// What field values need from the archive walking them: ids of the objects being written, the
// objects being read (resolved in a second pass), and the copies made by a clone.

#include <cstdint>
#include <functional>
#include <string>

namespace sf {

class Component;
class Object;
class SceneObject;

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // File id of `object`; throws FieldValueError when it is not among the objects being written.
    virtual int64_t IdOf(const SceneObject& object) = 0;
};

class ReadContext {
public:
    virtual ~ReadContext() = default;
    // True while the file is only being checked (worker thread, check command): no objects exist,
    // values are not stored, references are checked against the file's ids.
    virtual bool checkOnly() const = 0;
    virtual bool HasObject(int64_t id) const = 0;
    // Components the object with file id `id` will have, its Transform included (index 0).
    virtual int ComponentCount(int64_t id) const = 0;
    // Runs `resolve` once every object and component of the file exists (the second pass). A
    // FieldValueError it throws is reported at the field that deferred it.
    virtual void Defer(std::function<void()> resolve) = 0;
    // Only during deferred calls.
    virtual SceneObject& ObjectById(int64_t id) = 0;
};

class CloneContext {
public:
    virtual ~CloneContext() = default;
    // The copy of `original` when it lies inside the copied subtree, else `original` itself.
    virtual Object* Map(Object* original) const = 0;
};

}  // namespace sf
