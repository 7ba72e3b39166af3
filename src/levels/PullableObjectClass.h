#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/reflect/RecordTable.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/serialize/Template.h"

namespace sawfly {

// One pool of PoolingScript: what it holds, where its objects wait, how many a fill makes, its name.
struct PullableObjectClass {
    // Every object of the pool is a clone of it.
    sf::TemplateRef PullableObject;
    // Parent of the pool's objects and base point of their waiting row.
    sf::Ref<sf::Transform> PullableObject_SP;
    int32_t PullableObjectCount = 0;
    // The pool's name.
    std::string PullableObjectTagOrName;
    // Objects waiting, oldest first; not stored with the scene.
    std::deque<sf::Ref<sf::SceneObject>> PullableObjectPool;
};

SF_RECORD(PullableObjectClass, r) {
    r.Field("PullableObject", &PullableObjectClass::PullableObject)
        .Field("PullableObject_SP", &PullableObjectClass::PullableObject_SP)
        .Field("PullableObjectCount", &PullableObjectClass::PullableObjectCount, sf::FieldRange{0, 10000})
        .Field("PullableObjectTagOrName", &PullableObjectClass::PullableObjectTagOrName);
}

}  // namespace sawfly
