/*
 * Repeats a recorded run on an engine. The constructor loads the start settings and seeds and
 * registers the touch source; after that each NextTick prepares one tick and returns its frame
 * time, or nothing once the recording is used up. Touches arrive separately, when RecordedTouches
 * is polled, and are matched by the engine's own tick count. The engine must therefore start at
 * tick 0, or that count and the player's drift apart.
 */
#include "platform/engine/ReplayPlayer.h"

#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace sf {
namespace {

// The recorded touch events of the tick in progress, fed in their recorded order.
class RecordedTouches final : public TouchSource {
public:
    RecordedTouches(const Engine& engine, const std::vector<Recording::TouchEvent>& touches)
        : engine_(engine), touches_(touches) {}
    void Poll(double, TouchFeed& feed) override {
        const uint64_t tick = engine_.tickCount();
        // Events of ticks that passed without a poll are dropped, not fed late.
        while (next_ < touches_.size() && touches_[next_].tick < tick)
            ++next_;
        for (; next_ < touches_.size() && touches_[next_].tick == tick; ++next_)
            feed.Push(touches_[next_].event);
    }

private:
    const Engine& engine_;
    const std::vector<Recording::TouchEvent>& touches_;
    size_t next_ = 0;
};

}  // namespace

ReplayPlayer::ReplayPlayer(Engine& engine, Recording recording)
    : engine_(engine), recording_(std::move(recording)), steps_(recording_.steps()) {
    SettingsStore& settings = engine.settings();
    // Leftover settings could steer the run differently, so the store starts with only the
    // recorded ones.
    settings.DeleteAll();
    for (const auto& [key, value] : recording_.startSettings) {
        if (const int32_t* i = std::get_if<int32_t>(&value))
            settings.SetInt(key, *i);
        else
            settings.SetFloat(key, std::get<float>(value));
    }
    std::vector<uint32_t> seeds;
    seeds.reserve(recording_.clockSeeds.size());
    for (const Recording::ClockSeed& seed : recording_.clockSeeds)
        seeds.push_back(seed.seed);
    engine.clockSeeds().Replay(std::move(seeds));
    touches_ = std::make_shared<RecordedTouches>(engine, recording_.touches);
    engine.input().AddSource(touches_);
}

ReplayPlayer::~ReplayPlayer() {
    // A host that could not start drops the engine first.
    if (Engine::HasCurrent() && &Engine::Current() == &engine_)
        engine_.input().RemoveSource(touches_);
}

std::optional<float> ReplayPlayer::NextTick() {
    if (finished())
        return std::nullopt;
    const uint64_t tick = played_ + 1;
    for (; nextPause_ < recording_.pauses.size() && recording_.pauses[nextPause_].tick <= tick; ++nextPause_)
        engine_.NotifyAppPause(recording_.pauses[nextPause_].paused);
    // Moves to the last size whose tick has come: with sizes at 1 and 300, tick 299 keeps the
    // first.
    while (nextScreen_ + 1 < recording_.screens.size() && recording_.screens[nextScreen_ + 1].tick <= tick)
        ++nextScreen_;
    // Every tick: a window host sets its own size before each tick, the recorded one must win.
    if (nextScreen_ < recording_.screens.size() && recording_.screens[nextScreen_].tick <= tick)
        engine_.screen().SetSize(recording_.screens[nextScreen_].width,
                                 recording_.screens[nextScreen_].height);
    // With runs of 2 and 3 ticks, the third call finds usedOfRun_ at 2 and moves to the second
    // run.
    while (usedOfRun_ >= recording_.frames[frameRun_].count) {
        ++frameRun_;
        usedOfRun_ = 0;
    }
    ++usedOfRun_;
    ++played_;
    return recording_.frames[frameRun_].seconds;
}

}  // namespace sf
