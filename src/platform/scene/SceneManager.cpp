/*
 * Queues scene loads and unloads and carries them out at tick boundaries. A request returns a
 * SceneOperation at once and joins pending_; ProcessPending takes the queue from the front, and
 * Complete does the work and writes the outcome into the operation. Loads go through LoadPrepared,
 * which fills a new scene inside a Lifecycle batch, while unloads destroy the roots and then go
 * through RemoveScene. These steps share active_, which RemoveScene may leave null and
 * ProcessPending fills again, and instantiating_, set only while a prepared scene builds its
 * objects.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>

#include "platform/base/DebugLog.h"
#include "platform/scene/Component.h"

namespace sf {

namespace {

class BuilderScene final : public PreparedScene {
public:
    explicit BuilderScene(std::function<void(Scene&)> build) : build_(std::move(build)) {}
    void Instantiate(Scene& scene) override { build_(scene); }

private:
    std::function<void(Scene&)> build_;
};

}  // namespace

SceneSource MakeBuilderSource(std::function<void(Scene&)> build) {
    // Each call hands a copy of build to a new BuilderScene, so the same source can serve repeated
    // loads.
    return [build = std::move(build)]() -> std::unique_ptr<PreparedScene> {
        return std::make_unique<BuilderScene>(build);
    };
}

// The persistent scene is built directly rather than by MakeScene, so it is not in scenes_ and
// keeps serial 0. Serials given out by MakeScene start at 1.
SceneManager::SceneManager(RoutineScheduler& routines)
    : routines_(routines),
      lifecycle_(routines),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {
    active_ = &MakeScene("Untitled", -1);
}

Scene& SceneManager::MakeScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    scenes_.back()->serial_ = nextSceneSerial_++;
    return *scenes_.back();
}

// During shutdown active_ becomes null once the last scene is removed, and new roots then fall to
// the persistent scene.
Scene& SceneManager::creationScene() const {
    if (instantiating_ != nullptr) {
        return *instantiating_;
    }
    return active_ != nullptr ? *active_ : *persistent_;
}

SceneManager::~SceneManager() {
    UnloadAll();
}

// Requests still queued are dropped without being marked done. The newest scene goes first, and
// the persistent scene loses its roots but stays allocated.
void SceneManager::UnloadAll() {
    for (Pending& p : pending_) {
        // A worker's read is waited for; a deferred one that never ran is simply dropped.
        if (p.prepared.valid() &&
            p.prepared.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) {
            p.prepared.wait();
        }
    }
    pending_.clear();
    while (!scenes_.empty()) {
        Unload(*scenes_.back());
    }
    if (persistent_) {
        while (!persistent_->roots_.empty()) {
            lifecycle_.DestroyNow(*persistent_->roots_.back());
        }
    }
    active_ = nullptr;
}

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) {
    buildList_ = std::move(entries);
}

// The pointer leads into buildList_, so it does not outlive the next SetBuildList. With 3 entries,
// indices 0 to 2 give an entry; -1 and 3 give null.
const BuildEntry* SceneManager::buildEntry(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        return nullptr;
    }
    return &buildList_[static_cast<size_t>(buildIndex)];
}

// If an index is loaded twice, the earlier scene wins. Index -1 matches the first scene that was
// made without a build index.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : scenes_) {
        if (scene->buildIndex() == buildIndex)
            return scene.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name)
            return scene.get();
    }
    return nullptr;
}

void SceneManager::SetActiveScene(Scene& scene) {
    // The persistent scene is ignored here and the active scene stays as it was.
    if (&scene != persistent_.get()) {
        active_ = &scene;
    }
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> all{persistent_.get()};
    for (const auto& scene : scenes_) {
        all.push_back(scene.get());
    }
    return all;
}

void SceneManager::MakePersistent(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    if (&root->scene() == persistent_.get()) {
        return;
    }
    // Detach must come before the scene change: it finds a root through its scene_, which still
    // has to name the old scene whose roots_ holds it.
    std::unique_ptr<SceneObject> owned = root->Detach();
    owned->SetSceneRecursive(*persistent_);
    persistent_->roots_.push_back(std::move(owned));
}

Scene& SceneManager::CreateScene(std::string name, int buildIndex) {
    return MakeScene(std::move(name), buildIndex);
}

// An unknown build index is queued as well, with its error already set, so the failure is reported
// in its turn among the other requests.
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, buildIndex);
    const BuildEntry* entry = buildEntry(buildIndex);
    Pending pending;
    pending.operation = operation;
    pending.mode = mode;
    pending.requestTick = currentTick_;
    if (entry == nullptr) {
        operation->error_ = "scene with build index " + std::to_string(buildIndex) +
                            " is not in the build list (" + std::to_string(buildList_.size()) + " scenes)";
    } else {
        pending.sceneName = entry->name;
        // Name and source are copied, so replacing the build list while the load waits does not
        // affect it.
        SceneSource source = entry->source;
        pending.prepared = std::async(loadsOnWorker_ ? std::launch::async : std::launch::deferred,
                                      [source] { return source(); });
    }
    pending_.push_back(std::move(pending));
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, scene.buildIndex());
    Pending pending;
    pending.operation = operation;
    // The serial is kept instead of the address: the scene may be gone before this request's turn,
    // and a later scene could then occupy the same address.
    pending.unloadSerial = scene.serial_;
    pending.requestTick = currentTick_;
    pending_.push_back(std::move(pending));
    return operation;
}

Scene& SceneManager::LoadPrepared(PreparedScene& prepared, std::string name, int buildIndex) {
    Scene& ref = MakeScene(std::move(name), buildIndex);
    // The previous value is restored on both exits, so a load started from within another's
    // Instantiate hands creation back to the outer scene.
    Scene* const outer = instantiating_;
    lifecycle_.BeginBatch();
    instantiating_ = &ref;
    try {
        prepared.Instantiate(ref);
    } catch (...) {
        instantiating_ = outer;
        // The batch is given up before the half-built scene is removed, and the exception then
        // goes on to the caller.
        lifecycle_.AbandonBatch();
        RemoveScene(ref);
        throw;
    }
    instantiating_ = outer;
    lifecycle_.EndBatch();
    return ref;
}

void SceneManager::ProcessPending(uint64_t tick) {
    // Set before any work, so a request made while an operation completes carries this tick and
    // waits for the next one. A load requested during tick 7 is held back at 7 and can complete at
    // 8.
    currentTick_ = tick;
    while (!pending_.empty()) {
        // The reference survives requests queued during Complete, since push_back on a deque does
        // not move its elements. The entry is popped only afterwards.
        Pending& head = pending_.front();
        if (head.requestTick >= tick) {
            break;
        }
        if (!Complete(head)) {
            // A load that is not ready holds back everything behind it, which keeps operations in
            // request order.
            break;
        }
        pending_.pop_front();
        // Unloading the last scene, or a Single load that fails after the old scenes went, leaves
        // no active scene; activeScene() dereferences the pointer, so an empty one is made.
        if (active_ == nullptr) {
            active_ = &CreateScene("Untitled");
        }
    }
}

// False means only that a worker is still reading and the request must stay queued. Success and
// reported failure both return true with the operation done.
bool SceneManager::Complete(Pending& pending) {
    SceneOperation& op = *pending.operation;
    if (op.kind() == SceneOperation::Kind::Unload) {
        auto target = std::find_if(scenes_.begin(), scenes_.end(),
                                   [&](const auto& s) { return s->serial_ == pending.unloadSerial; });
        if (target == scenes_.end()) {
            op.error_ = "scene is not loaded";
        } else {
            Unload(**target);
        }
        op.done_ = true;
        return true;
    }
    if (op.failed()) {
        DebugLog::LogError("scene load failed: " + op.error_);
        op.done_ = true;
        return true;
    }
    // A deferred load (no threads) runs inside get() below: it counts as ready.
    if (!deterministicLoads_ &&
        pending.prepared.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
        return false;
    }
    std::unique_ptr<PreparedScene> prepared;
    try {
        // Waits for the worker if needed and rethrows what the source threw. As this precedes the
        // unloading below, a failed read leaves the loaded scenes in place even in Single mode.
        prepared = pending.prepared.get();
        if (!prepared) {
            throw std::runtime_error("the scene source gave nothing");
        }
        if (pending.mode == LoadSceneMode::Single) {
            // Unload erases from scenes_, so the loop runs over a copied list.
            std::vector<Scene*> others;
            for (const auto& scene : scenes_)
                others.push_back(scene.get());
            for (Scene* scene : others)
                Unload(*scene);
        }
        Scene& scene = LoadPrepared(*prepared, pending.sceneName, op.buildIndex());
        // An additive load leaves the active scene alone unless there is none.
        if (pending.mode == LoadSceneMode::Single || active_ == nullptr) {
            active_ = &scene;
        }
        op.scene_ = &scene;
        loadedOperations_.push_back(pending.operation);
    } catch (const std::exception& e) {
        op.error_ = e.what();
        DebugLog::LogError("scene load failed: '" + pending.sceneName + "' (build index " +
                           std::to_string(op.buildIndex()) + "): " + op.error_);
    }
    op.done_ = true;
    return true;
}

void SceneManager::Unload(Scene& scene) {
    // Cleared first, so code that runs during the destruction sees isLoaded() as false.
    scene.loaded_ = false;
    // Relies on DestroyNow taking the root out of roots_, and takes the last root first, which
    // Detach finds at once.
    while (!scene.roots_.empty()) {
        lifecycle_.DestroyNow(*scene.roots_.back());
    }
    RemoveScene(scene);
}

void SceneManager::RemoveScene(Scene& scene) {
    // Whatever a rejected load created is removed without hooks: none of them ran.
    while (!scene.roots_.empty()) {
        scene.roots_.back()->DetachAndDelete();
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) {
        return;
    }
    // Noted before the erase below, which deletes the scene and leaves the reference dangling.
    const bool wasActive = active_ == &scene;
    loadedOperations_.erase(std::remove_if(loadedOperations_.begin(), loadedOperations_.end(),
                                           [&](const std::weak_ptr<SceneOperation>& weak) {
                                               std::shared_ptr<SceneOperation> op = weak.lock();
                                               if (op && op->scene_ == &scene) {
                                                   op->scene_ = nullptr;
                                               }
                                               // Drops the operations just cleared along with those
                                               // nobody holds any more.
                                               return !op || op->scene_ == nullptr;
                                           }),
                            loadedOperations_.end());
    scenes_.erase(it);
    if (wasActive) {
        // The longest-loaded scene takes over: with A, B and C loaded and A active, removing A
        // makes B active.
        active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
}

}  // namespace sf
