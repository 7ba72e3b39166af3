#pragma once

#include <cstdint>

namespace sf {

struct TypeInfo;

// How many components of each registered type are alive, and a revision per type that goes up
// whenever one of them comes or goes, so a cache of the components of a type can tell without
// walking the scenes that it need not look again. A component counts as its own type and as every
// base up to Component, from the moment it is attached to an object (a Transform: from its object's
// making) until it is deleted; clones and scene loads count like any attach, destroying an object or
// unloading its scene uncounts its whole subtree. Types are classes as registered (a class without
// SF_COMPONENT counts as its base); interfaces are not counted. An engine registry, main thread only.
class ComponentCensus {
public:
    static int64_t liveCount(const TypeInfo& type);
    // 0 while no component of the type has ever been counted; else higher after every later change.
    static uint64_t revision(const TypeInfo& type);

    template <class T>
    static int64_t liveCount() {
        return liveCount(T::StaticType());
    }
    template <class T>
    static uint64_t revision() {
        return revision(T::StaticType());
    }

private:
    friend class SceneObject;

    static void Count(const TypeInfo& type);
    static void Uncount(const TypeInfo& type);
};

}  // namespace sf
