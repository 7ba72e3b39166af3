/*
 * Hands out reusable objects by pool name and takes them back, cloning a new one when a queue has
 * nothing live left. The creation hook only indexes the definitions and clones nothing, so
 * InitializeThePool has to run after it to fill the queues in advance. Names lead to positions in
 * AllPoolableObjectDefinition, so that list must not be reordered or have entries inserted in
 * front once indexed. Pulling removes an object from its queue, and the caller must return it
 * under the same name for it to be reused there.
 */
#include "levels/PoolingScript.h"

#include <algorithm>

#include "platform/base/DebugLog.h"
#include "platform/serialize/Instantiate.h"

namespace sawfly {

SF_REGISTER(PoolingScript, type) {
    type.Field("AllPoolableObjectDefinition", &PoolingScript::AllPoolableObjectDefinition)
        .Field("gapBetweenObjects", &PoolingScript::gapBetweenObjects)
        .Field("Initialized", &PoolingScript::Initialized)
        .Operation("InitializeThePool", &PoolingScript::InitializeThePool)
        .Operation("ClearAll", &PoolingScript::ClearAll);
}

namespace {

void LogMissingPool(const std::string& name) {
    sf::DebugLog::LogError("Couldn't find the corresponding pool of objects!\nCurrent queried string: " +
                           name + "\nReturning NULL!");
}

}  // namespace

void PoolingScript::OnCreate() {
    Singleton<PoolingScript>::OnCreate();
    for (size_t i = 0; i < AllPoolableObjectDefinition.size(); ++i) {
        const std::string& name = AllPoolableObjectDefinition[i].PullableObjectTagOrName;
        // An existing key is not overwritten, so the first definition keeps the name. Skipping the
        // duplicate here also keeps it out of poolOrder_, and therefore out of filling and
        // clearing.
        if (!THE_POOL.emplace(name, i).second) {
            sf::DebugLog::LogError("PoolingScript on '" + sceneObject().name() + "': pool name '" + name +
                                   "' is given twice; definition " + std::to_string(i) + " is ignored");
            continue;
        }
        poolOrder_.push_back(i);
    }
}

PullableObjectClass* PoolingScript::Find(const std::string& name) {
    const auto found = THE_POOL.find(name);
    return found == THE_POOL.end() ? nullptr : &AllPoolableObjectDefinition[found->second];
}

glm::vec3 PoolingScript::NextPlace(const PullableObjectClass& pool) {
    const glm::vec3 base = pool.PullableObject_SP ? pool.PullableObject_SP->position() : glm::vec3(0.0f);
    // The offset is shared by all pools: with a gap of 3, successive placements get offsets 0, 3
    // and 6 even when they belong to different pools. A pool without a base point counts from the
    // world origin.
    const glm::vec3 place = base + glm::vec3(0.0f, 0.0f, z_poisition);
    z_poisition += gapBetweenObjects;
    return place;
}

sf::SceneObject& PoolingScript::CloneInto(PullableObjectClass& pool) {
    // Checked before NextPlace, so a pool without a template does not use up a waiting place.
    if (!pool.PullableObject) {
        throw std::runtime_error("PoolingScript: pool '" + pool.PullableObjectTagOrName +
                                 "' has no PullableObject");
    }
    sf::SceneObject* parent = pool.PullableObject_SP ? &pool.PullableObject_SP->sceneObject() : nullptr;
    const glm::vec3 place = NextPlace(pool);
    sf::SceneObject& clone =
        sf::Instantiate(*pool.PullableObject, place, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    pool.PullableObjectPool.emplace_back(&clone);
    return clone;
}

sf::SceneObject* PoolingScript::Pull(const std::string& ObjectTagOrName) {
    PullableObjectClass* pool = Find(ObjectTagOrName);
    if (pool == nullptr) {
        LogMissingPool(ObjectTagOrName);
        return nullptr;
    }
    // Entries destroyed while they waited are dropped.
    while (!pool->PullableObjectPool.empty()) {
        sf::Ref<sf::SceneObject> oldest = pool->PullableObjectPool.front();
        pool->PullableObjectPool.pop_front();
        // Both kinds of result leave their active flag to the caller: an object that came back
        // through ReturnToPool is still inactive when handed out again.
        if (oldest) {
            return oldest.Get();
        }
    }
    // The queue is empty at this point, so the clone that CloneInto appends is also the front
    // entry, and it is taken out again at once.
    CloneInto(*pool);
    sf::SceneObject* fresh = pool->PullableObjectPool.front().Get();
    pool->PullableObjectPool.pop_front();
    return fresh;
}

void PoolingScript::ReturnToPool(const std::string& ObjectTagOrName,
                                 sf::SceneObject* ObjectReturningToThePool) {
    PullableObjectClass* pool = Find(ObjectTagOrName);
    if (pool == nullptr) {
        LogMissingPool(ObjectTagOrName);
        return;
    }
    if (ObjectReturningToThePool == nullptr) {
        return;
    }
    // A second return of a waiting object would queue it twice and hand it out twice.
    const sf::Ref<sf::SceneObject> returning(ObjectReturningToThePool);
    // Only the named pool is searched. The check comes before NextPlace, so an ignored return does
    // not advance the shared offset.
    if (std::find(pool->PullableObjectPool.begin(), pool->PullableObjectPool.end(), returning) !=
        pool->PullableObjectPool.end()) {
        return;
    }
    pool->PullableObjectPool.push_back(returning);
    ObjectReturningToThePool->transform().SetPosition(NextPlace(*pool));
    ObjectReturningToThePool->SetActive(false);
}

void PoolingScript::InitializeThePool() {
    int32_t max = 0;
    for (const PullableObjectClass& definition : AllPoolableObjectDefinition) {
        max = std::max(max, definition.PullableObjectCount);
    }
    for (size_t index : poolOrder_) {
        PullableObjectClass& pool = AllPoolableObjectDefinition[index];
        for (int32_t i = 0; i < max; ++i) {
            // The loop runs to the largest count of all definitions, and this test limits each
            // pool to its own: counts of 2 and 5 give 2 and 5 clones. Existing entries are not
            // considered, so a second call adds another full set.
            if (i < pool.PullableObjectCount) {
                CloneInto(pool);
            }
        }
    }
    Initialized = true;
}

void PoolingScript::ClearAll() {
    for (size_t index : poolOrder_) {
        AllPoolableObjectDefinition[index].PullableObjectPool.clear();
    }
    Initialized = false;
    // The offset must be reset before the refill, so that the new clones line up from the base
    // points again.
    z_poisition = 0.0f;
    InitializeThePool();
}

}  // namespace sawfly
