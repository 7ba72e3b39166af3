#pragma once
// Test helper: a fresh engine per test, a log capture, and shortcuts to build objects and tick.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/DebugLog.h"
#include "platform/engine/DemoRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace sf::test {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine_(std::make_unique<Engine>()) {}

    Engine& engine() { return *engine_; }
    SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent);
    }
    void Tick(int frames = 1) { engine_->TickFrames(frames); }
    void TickSeconds(float seconds) { engine_->TickSeconds(seconds); }
    const MemoryLogSink& log() { return capture_.sink(); }
    // Builds the registered demo `name` into the active scene, its report lines appended to `lines`
    // (which must outlive the ticks that follow). nullptr, with a test failure, for an unknown name.
    const DemoInfo* BuildDemo(const std::string& name, std::vector<std::string>& lines) {
        const DemoInfo* demo = DemoRegistry::Find(name);
        if (demo == nullptr) {
            ADD_FAILURE() << "no demo named " << name;
            return nullptr;
        }
        DemoContext context{engine_->scenes().activeScene(),
                            [&lines](const std::string& line) { lines.push_back(line); }};
        demo->build(context);
        return demo;
    }

    ScopedLogCapture capture_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sf::test
