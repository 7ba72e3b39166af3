#pragma once
// Test helper: a fresh engine per test, a log capture, and shortcuts to build objects and tick.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/DebugLog.h"
#include "platform/runtime/Engine.h"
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

    ScopedLogCapture capture_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace sf::test
