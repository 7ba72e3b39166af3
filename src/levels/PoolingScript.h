#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "levels/PullableObjectClass.h"

namespace sawfly {

// Named pools of ready-made objects (a shared instance). A pulled object is the oldest waiting one,
// or a fresh clone; a returned one is parked in its pool's row and switched inactive. Placements of
// every pool share one running offset along world z (z_poisition), so parked objects never share a
// place until ClearAll() resets it.
class PoolingScript : public Singleton<PoolingScript> {
    SF_COMPONENT(PoolingScript, Singleton<PoolingScript>)

    // The pool definitions, in a fixed order; names must be unique.
    std::vector<PullableObjectClass> AllPoolableObjectDefinition;
    // World-z distance between two successive placements.
    float gapBetweenObjects = 3.0f;
    // World-z offset of the next placement, for all pools.
    float z_poisition = 0.0f;
    // Set by InitializeThePool, cleared by ClearAll; nothing reads it.
    bool Initialized = false;
    // Pool name -> index into AllPoolableObjectDefinition; filled at the creation hook.
    std::unordered_map<std::string, size_t> THE_POOL;

    // Singleton registration, then each definition under its name in list order. A name given twice
    // logs an error and keeps the first definition.
    void OnCreate() override;

    // The oldest live waiting object of the named pool, else a fresh clone at the waiting place
    // (active flags untouched). Unknown name: error entry, null.
    sf::SceneObject* Pull(const std::string& ObjectTagOrName);
    // Parks the object at the back of the named pool's queue, at the next waiting place, inactive.
    // Unknown name: error entry, nothing changes. An object already waiting in that pool (or none)
    // is ignored, so it can never be handed out twice.
    void ReturnToPool(const std::string& ObjectTagOrName, sf::SceneObject* ObjectReturningToThePool);
    // Every pool receives PullableObjectCount fresh clones, pool by pool in registration order.
    void InitializeThePool();
    // Forgets every waiting object (they stay in the scene), resets z_poisition, refills.
    void ClearAll();

private:
    PullableObjectClass* Find(const std::string& name);
    // Next waiting place of `pool`: its base point plus z_poisition along world z; advances it.
    glm::vec3 NextPlace(const PullableObjectClass& pool);
    sf::SceneObject& CloneInto(PullableObjectClass& pool);
    // Registration order of THE_POOL (the indexes it maps to).
    std::vector<size_t> poolOrder_;
};

}  // namespace sawfly
