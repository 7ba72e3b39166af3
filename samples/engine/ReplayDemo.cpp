// Input recorded and played back: a ball follows the finger (a scripted one, or the mouse in the
// window) across its lane; a ghost ball beside it follows the same touches a second and a half
// later, rebuilt by an Input of its own from the events the engine's input observed, as
// `--record` keeps them and `--replay` feeds them back. Headless, it prints twice a second where
// both balls are and where the live one was when the ghost's touches happened.
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedFinger.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "samples/kit/DemoKit.h"
#include "samples/kit/DemoShapes.h"

namespace sf {
namespace {

constexpr float kLaneHalfWidth = 2.5f;

// Where a ball stands for the first touch of `input`: the finger's share of the screen's width
// across the lane; with no touch it stays put.
float LaneX(const Input& input, float current) {
    if (input.touchCount() == 0)
        return current;
    const float width = static_cast<float>(Engine::Current().screen().width());
    return (input.GetTouch(0).position.x / width * 2.0f - 1.0f) * kLaneHalfWidth;
}

class ReplayDemoLive : public Component {
    SF_COMPONENT(ReplayDemoLive, Component)

    // The x of every tick so far, for the ghost's report.
    std::vector<float> history;

    // Sweeps across the screen for a minute, at the size the host gave it by now; in the window the
    // mouse steers as well.
    void OnStart() override {
        auto finger = std::make_shared<ScriptedFinger>(-400);
        const glm::vec2 size(static_cast<float>(engine().screen().width()),
                             static_cast<float>(engine().screen().height()));
        const glm::vec2 left = size * glm::vec2(0.2f, 0.3f), right = size * glm::vec2(0.8f, 0.3f);
        double t = engine().time().unscaledTime() + 0.5;
        for (int sweep = 0; sweep < 30; ++sweep) {
            finger->Press(t, sweep % 2 == 0 ? left : right).MoveTo(t + 1.2, sweep % 2 == 0 ? right : left);
            finger->Release(t + 1.4);
            t += 2.0;
        }
        engine().input().AddSource(finger);
    }

    void OnFrame() override {
        glm::vec3 p = transform().position();
        p.x = LaneX(engine().input(), p.x);
        transform().SetPosition(p);
        history.push_back(p.x);
    }
};

SF_REGISTER(ReplayDemoLive, type) {}

class ReplayDemoGhost : public Component {
    SF_COMPONENT(ReplayDemoGhost, Component)

    int delayTicks = 90;
    Ref<ReplayDemoLive> live;
    std::function<void(const std::string&)> report;

    void OnCreate() override {
        engine().input().SetObserver([this](const std::vector<TouchFeed::Event>& events) {
            observed_.emplace_back(engine().tickCount(), events);
        });
    }
    void OnDestroy() override { engine().input().SetObserver({}); }

    void OnFrame() override {
        const uint64_t now = engine().tickCount();
        // The events of the tick `delayTicks` ago, in the order the engine's input saw them.
        while (!observed_.empty() && observed_.front().first + static_cast<uint64_t>(delayTicks) <= now) {
            for (const TouchFeed::Event& e : observed_.front().second)
                ghost_.feed().Push(e);
            observed_.pop_front();
        }
        ghost_.Update(engine().time().unscaledTime());
        glm::vec3 p = transform().position();
        p.x = LaneX(ghost_, p.x);
        transform().SetPosition(p);
        Report(p.x);
    }

private:
    void Report(float ghostX) {
        const ReplayDemoLive* source = live.Get();
        const uint64_t now = engine().tickCount();
        const uint64_t then = now - static_cast<uint64_t>(delayTicks);
        if (!report || source == nullptr || now % 30 != 0 || now <= static_cast<uint64_t>(delayTicks) ||
            then > source->history.size())
            return;
        // The live ball's x in the tick whose touches the ghost saw now (history[0] is tick 1).
        const float liveThen = source->history[then - 1];
        char line[160];
        std::snprintf(line, sizeof line, "t=%5.2f live x %6.2f | ghost x %6.2f, live %.2f s before %6.2f%s",
                      engine().time().time(), static_cast<double>(source->history.back()),
                      static_cast<double>(ghostX), delayTicks / 60.0, static_cast<double>(liveThen),
                      liveThen == ghostX ? " (the same)" : "");
        report(line);
    }

    Input ghost_;
    std::deque<std::pair<uint64_t, std::vector<TouchFeed::Event>>> observed_;
};

SF_REGISTER(ReplayDemoGhost, type) {
    type.Field("delayTicks", &ReplayDemoGhost::delayTicks).Field("live", &ReplayDemoGhost::live);
}

}  // namespace

SF_DEMO(Replay, "replay",
        "touches recorded as the input sees them and played back: a ghost follows 1.5 s late") {
    Scene& scene = context.scene;
    demo_kit::AddCamera(scene, glm::vec3(0.0f, 12.0f, -13.0f), glm::vec3(0.0f, 0.0f, 1.5f));
    demo_kit::AddSun(scene);
    demo_kit::AddGround(scene, 40.0f);
    const auto ball = demo_shapes::Sphere(2, true);
    MeshRenderer& live =
        demo_kit::AddShape(scene, "Live", ball, demo_kit::Paint(Color(1.0f, 0.55f, 0.1f, 1.0f)),
                           glm::vec3(0.0f, 0.6f, 0.0f), glm::vec3(1.2f));
    ReplayDemoLive& follower = live.sceneObject().AddComponent<ReplayDemoLive>();
    MeshRenderer& ghost =
        demo_kit::AddShape(scene, "Ghost", ball, demo_kit::Paint(Color(0.45f, 0.6f, 1.0f, 1.0f)),
                           glm::vec3(0.0f, 0.6f, 2.5f), glm::vec3(1.2f));
    ReplayDemoGhost& replay = ghost.sceneObject().AddComponent<ReplayDemoGhost>();
    replay.live = follower;
    replay.report = context.report;
}

}  // namespace sf
