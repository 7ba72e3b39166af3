// Tween gallery: one object per kind of tween, all looping, side by side. Headless, it prints the
// objects' positions and headings twice a second.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace sf {
namespace {

// Reports the placement of the watched transforms every `interval` scaled seconds, after the
// tweens of the tick ran.
class TweenGalleryReporter : public Component {
    SF_COMPONENT(TweenGalleryReporter, Component)
    std::vector<Ref<Transform>> watched;
    std::function<void(const std::string&)> report;
    float interval = 0.5f;

    void OnLateFrame() override {
        elapsed_ += engine().time().deltaTime();
        if (elapsed_ + 1e-4f < nextReport_ || !report) {
            return;
        }
        nextReport_ += interval;
        char line[160];
        std::snprintf(line, sizeof line, "t=%5.2f", static_cast<double>(elapsed_));
        std::string text = line;
        for (const Ref<Transform>& ref : watched) {
            if (const Transform* t = ref.Get()) {
                const glm::vec3 p = t->position();
                const glm::vec3 e = t->eulerAngles();
                std::snprintf(line, sizeof line, " | %s (%.2f, %.2f, %.2f) yaw %.0f",
                              t->sceneObject().name().c_str(), static_cast<double>(p.x),
                              static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(e.y));
                text += line;
            }
        }
        report(text);
    }

private:
    float elapsed_ = 0.0f;
    float nextReport_ = 0.0f;
};

SF_REGISTER(TweenGalleryReporter, type) {}

Transform& Place(const char* name, const glm::vec3& position, SceneObject* parent = nullptr) {
    Transform& t = SceneObject::Create(name, parent).transform();
    t.SetLocalPosition(position);
    return t;
}

}  // namespace

SF_DEMO(TweenGallery, "tweens", "every kind of tween, side by side: moves, rotations, paths, a local path") {
    // A move there and back with a smooth ease.
    Transform& mover = Place("Mover", glm::vec3(-4.0f, 0.0f, 0.0f));
    Tween::Move(mover, glm::vec3(4.0f, 0.0f, 0.0f), 2.0f).SetEase(Ease::InOutSine).SetLoops(-1);

    // A drop of the height alone, bouncing at the bottom.
    Transform& dropper = Place("Dropper", glm::vec3(0.0f, 3.0f, 2.0f));
    Tween::MoveY(dropper, 0.0f, 1.5f).SetEase(Ease::OutBounce).SetLoops(-1);

    // From 350 degrees to 10: the short way turns 20 degrees, the full way 340.
    Transform& shortTurn = Place("ShortTurn", glm::vec3(-2.0f, 0.0f, 4.0f));
    shortTurn.SetEulerAngles(glm::vec3(0.0f, 350.0f, 0.0f));
    Tween::Rotate(shortTurn, glm::vec3(0.0f, 10.0f, 0.0f), 2.0f, RotateMode::Shortest)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Transform& fullTurn = Place("FullTurn", glm::vec3(2.0f, 0.0f, 4.0f));
    fullTurn.SetEulerAngles(glm::vec3(0.0f, 350.0f, 0.0f));
    Tween::Rotate(fullTurn, glm::vec3(0.0f, 10.0f, 0.0f), 2.0f, RotateMode::Full)
        .SetEase(Ease::Linear)
        .SetLoops(-1);

    // A walk on straight segments that keeps its height and only turns about y.
    Transform& walker = Place("Walker", glm::vec3(-6.0f, 0.5f, 6.0f));
    Tween::Path(walker, {{-3.0f, 0.0f, 9.0f}, {0.0f, 2.0f, 6.0f}, {3.0f, 0.0f, 9.0f}, {6.0f, 0.0f, 6.0f}},
                4.0f,
                {.type = PathType::Linear,
                 .resolution = 10,
                 .lockPosition = AxisLock::Y,
                 .lockRotation = AxisLock::X | AxisLock::Z,
                 .lookAhead = 0.01f})
        .SetLoops(-1, LoopType::Restart);

    // A closed curve in the frame of a rig that itself moves.
    Transform& rig = Place("Rig", glm::vec3(0.0f, 0.0f, 12.0f));
    Tween::Move(rig, glm::vec3(0.0f, 0.0f, 20.0f), 5.0f).SetEase(Ease::Linear);
    Transform& nose = Place("Nose", glm::vec3(0.0f, 0.0f, 3.0f), &rig.sceneObject());
    Tween::LocalPath(nose, {{2.0f, 1.0f, 3.0f}, {0.0f, 2.0f, 3.0f}, {-2.0f, 1.0f, 3.0f}}, 2.0f,
                     {.type = PathType::CatmullRom, .resolution = 10, .closed = true, .lookAhead = 0.01f})
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);

    SceneObject& host = SceneObject::Create("TweenGallery");
    auto& reporter = host.AddComponent<TweenGalleryReporter>();
    reporter.report = context.report;
    for (Transform* t : {&mover, &dropper, &shortTurn, &fullTurn, &walker, &nose}) {
        reporter.watched.emplace_back(*t);
    }
}

}  // namespace sf
