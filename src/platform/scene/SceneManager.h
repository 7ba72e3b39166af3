#pragma once

#include <deque>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneOperation.h"
#include "platform/scene/SceneSource.h"

namespace sf {

enum class LoadSceneMode { Single, Additive };

// Loaded scenes, the build list, the active scene and the persistent scene; scene loads and unloads.
//
// Loads are asynchronous: the build entry's source runs on a worker thread; at a later tick boundary
// (step 1, never the tick of the request) the scene's objects are created on the main thread in one
// activation batch, so its creation hooks all run before any of its start hooks, and the operation
// reports done. Operations take effect in the order they were requested. With deterministic loads
// (headless runs) a load always completes at the first tick after its request, waiting for the
// worker if needed, so runs repeat exactly. Without a worker (SetLoadsOnWorker) the source runs on
// the main thread at that tick boundary.
class SceneManager {
public:
    explicit SceneManager(RoutineScheduler& routines);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    Lifecycle& lifecycle() { return lifecycle_; }

    void SetBuildList(std::vector<BuildEntry> entries);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    const BuildEntry* buildEntry(int buildIndex) const;

    // Loaded scenes in load order (the persistent scene not included).
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene& GetSceneAt(int index) const { return *scenes_.at(static_cast<size_t>(index)); }
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(std::string_view name) const;
    // The scene that receives objects created at run time.
    Scene& activeScene() const { return *active_; }
    // Where SceneObject::Create puts a new root: the scene being instantiated during a load (so a
    // builder's objects land in its own scene), else the active scene (the persistent scene while
    // the engine shuts down).
    Scene& creationScene() const;
    void SetActiveScene(Scene& scene);
    // Never unloaded; holds objects made persistent.
    Scene& persistentScene() const { return *persistent_; }
    // Moves the root of `object`'s tree into the persistent scene.
    void MakePersistent(SceneObject& object);
    // An empty scene, loaded at once (tests, tools).
    Scene& CreateScene(std::string name, int buildIndex = -1);

    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    // Loads a prepared scene through the same path as a build-list load, at once (tools, tests).
    Scene& LoadPrepared(PreparedScene& prepared, std::string name, int buildIndex);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);
    bool hasPendingOperations() const { return !pending_.empty(); }

    void SetDeterministicLoads(bool deterministic) { deterministicLoads_ = deterministic; }
    // Whether build entries are read on a worker thread (the default where threads exist) or, off,
    // deferred to the tick boundary that instantiates the scene, on the main thread (the default in
    // the browser build, which has no threads). Applies to loads requested afterwards.
    void SetLoadsOnWorker(bool onWorker) { loadsOnWorker_ = onWorker; }

    // First component that is a T on an active object of any loaded scene (persistent scene first).
    template <class T>
    T* FindActiveComponent() const {
        for (Scene* scene : AllScenes()) {
            for (const auto& root : scene->roots()) {
                if (root->activeSelf()) {
                    if (T* found = root->GetComponentInChildren<T>(false))
                        return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindActiveComponents() const {
        std::vector<T*> result;
        for (Scene* scene : AllScenes()) {
            for (const auto& root : scene->roots()) {
                for (T* c : root->GetComponentsInChildren<T>(false))
                    result.push_back(c);
            }
        }
        return result;
    }
    // Persistent scene, then the loaded scenes in order.
    std::vector<Scene*> AllScenes() const;

    // Tick step 1.
    void ProcessPending(uint64_t tick);
    // Destroys every scene (engine shutdown).
    void UnloadAll();

private:
    struct Pending {
        std::shared_ptr<SceneOperation> operation;
        LoadSceneMode mode = LoadSceneMode::Additive;
        std::future<std::unique_ptr<PreparedScene>> prepared;
        uint64_t unloadSerial = 0;
        std::string sceneName;  // build entry name at request time
        uint64_t requestTick = 0;
    };
    Scene& MakeScene(std::string name, int buildIndex);
    bool Complete(Pending& pending);
    void Unload(Scene& scene);
    void RemoveScene(Scene& scene);

    RoutineScheduler& routines_;
    Lifecycle lifecycle_;
    std::vector<BuildEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::deque<Pending> pending_;
    // Finished loads whose scene() must read empty once that scene is unloaded.
    std::vector<std::weak_ptr<SceneOperation>> loadedOperations_;
    Scene* instantiating_ = nullptr;
    uint64_t nextSceneSerial_ = 1;
    uint64_t currentTick_ = 0;
    bool deterministicLoads_ = true;
#ifdef __EMSCRIPTEN__
    bool loadsOnWorker_ = false;
#else
    bool loadsOnWorker_ = true;
#endif
};

}  // namespace sf
