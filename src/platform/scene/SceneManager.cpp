#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/DebugLog.h"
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
    return [build = std::move(build)]() -> std::unique_ptr<PreparedScene> { return std::make_unique<BuilderScene>(build); };
}

SceneManager::SceneManager(RoutineScheduler& routines)
    : routines_(routines),
      lifecycle_(routines),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {
    scenes_.push_back(std::make_unique<Scene>(*this, "Untitled", -1));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
    for (Pending& p : pending_) {
        if (p.prepared.valid()) {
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

void SceneManager::SetBuildList(std::vector<BuildEntry> entries) { buildList_ = std::move(entries); }

const BuildEntry* SceneManager::buildEntry(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        return nullptr;
    }
    return &buildList_[static_cast<size_t>(buildIndex)];
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : scenes_) {
        if (scene->buildIndex() == buildIndex) return scene.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

void SceneManager::SetActiveScene(Scene& scene) {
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
    std::unique_ptr<SceneObject> owned = root->Detach();
    owned->SetSceneRecursive(*persistent_);
    persistent_->roots_.push_back(std::move(owned));
}

Scene& SceneManager::CreateScene(std::string name, int buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    return *scenes_.back();
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Load, buildIndex);
    const BuildEntry* entry = buildEntry(buildIndex);
    Pending pending;
    pending.operation = operation;
    pending.mode = mode;
    pending.requestTick = currentTick_;
    if (entry == nullptr) {
        operation->error_ = "scene with build index " + std::to_string(buildIndex) + " is not in the build list (" +
                            std::to_string(buildList_.size()) + " scenes)";
    } else {
        SceneSource source = entry->source;
        pending.prepared = std::async(std::launch::async, [source] { return source(); });
    }
    pending_.push_back(std::move(pending));
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, scene.buildIndex());
    Pending pending;
    pending.operation = operation;
    pending.unloadTarget = &scene;
    pending.requestTick = currentTick_;
    pending_.push_back(std::move(pending));
    return operation;
}

Scene& SceneManager::LoadPrepared(PreparedScene& prepared, std::string name, int buildIndex) {
    auto scene = std::make_unique<Scene>(*this, std::move(name), buildIndex);
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    lifecycle_.BeginBatch();
    try {
        prepared.Instantiate(ref);
    } catch (...) {
        lifecycle_.AbandonBatch();
        RemoveScene(ref);
        throw;
    }
    lifecycle_.EndBatch();
    return ref;
}

void SceneManager::ProcessPending(uint64_t tick) {
    currentTick_ = tick;
    while (!pending_.empty()) {
        Pending& head = pending_.front();
        if (head.requestTick >= tick) {
            break;
        }
        if (!Complete(head)) {
            break;
        }
        pending_.pop_front();
        if (active_ == nullptr) {
            active_ = &CreateScene("Untitled");
        }
    }
}

bool SceneManager::Complete(Pending& pending) {
    SceneOperation& op = *pending.operation;
    if (op.kind() == SceneOperation::Kind::Unload) {
        Scene* target = pending.unloadTarget;
        const bool loaded = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == target; });
        if (!loaded) {
            op.error_ = "scene is not loaded";
        } else {
            Unload(*target);
        }
        op.done_ = true;
        return true;
    }
    if (op.failed()) {
        DebugLog::LogError("scene load failed: " + op.error_);
        op.done_ = true;
        return true;
    }
    if (!deterministicLoads_ &&
        pending.prepared.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    std::unique_ptr<PreparedScene> prepared;
    try {
        prepared = pending.prepared.get();
        if (!prepared) {
            throw std::runtime_error("the scene source gave nothing");
        }
        if (pending.mode == LoadSceneMode::Single) {
            std::vector<Scene*> others;
            for (const auto& scene : scenes_) others.push_back(scene.get());
            for (Scene* scene : others) Unload(*scene);
        }
        const BuildEntry* entry = buildEntry(op.buildIndex());
        Scene& scene = LoadPrepared(*prepared, entry->name, op.buildIndex());
        if (pending.mode == LoadSceneMode::Single || active_ == nullptr) {
            active_ = &scene;
        }
        op.scene_ = &scene;
    } catch (const std::exception& e) {
        op.error_ = e.what();
        DebugLog::LogError("scene load failed: " + op.error_);
    }
    op.done_ = true;
    return true;
}

void SceneManager::Unload(Scene& scene) {
    scene.loaded_ = false;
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
    const bool wasActive = active_ == &scene;
    scenes_.erase(it);
    if (wasActive) {
        active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
}

}  // namespace sf
