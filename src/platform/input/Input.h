#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/input/Touch.h"
#include "platform/input/TouchFeed.h"

namespace sf {

// Something that feeds touches on its own each frame (a scripted finger), polled by Input::Update
// before the feed is read.
class TouchSource {
public:
    virtual ~TouchSource() = default;
    // `unscaledTime`: seconds of real time since the engine started.
    virtual void Poll(double unscaledTime, TouchFeed& feed) = 0;
};

// Touches on the screen, updated once per tick at step 4 (after the physics steps, before the frame
// hooks) from the events of the feed and the polled sources. Touches are listed in the order they
// began. A touch that went down and up between two updates still shows Began in one frame and
// Ended in the next. Game input is not filtered by the UI: buttons see the same touches.
class Input {
public:
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range for an index outside 0..touchCount()-1.
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // Where hosts (SDL touch, MouseFinger) push raw events.
    TouchFeed& feed() { return feed_; }
    // Sources polled at each update, in the order added. Input keeps them alive.
    void AddSource(std::shared_ptr<TouchSource> source) { sources_.push_back(std::move(source)); }
    void RemoveSource(const std::shared_ptr<TouchSource>& source);
    // Drops every touch, source and queued event (the observer stays).
    void Reset();
    // Called at each update, before anything is applied, with the events that arrived since the
    // previous update (the feed's, then the sources' in their order), oldest first: everything
    // this Input ever sees passes through it once, whatever its origin (mouse, SDL touch, a
    // scripted finger). Feeding the same events in the same updates gives the same touches.
    using Observer = std::function<void(const std::vector<TouchFeed::Event>&)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // Tick step 4.
    void Update(double unscaledTime = 0.0);

private:
    enum class Ending { None, Up, Cancel };
    struct Contact {
        int64_t contact = 0;
        Touch touch;
        glm::vec2 previous{0.0f};
        bool isNew = false;
        Ending ending = Ending::None;
    };
    int32_t FreeFingerId() const;
    Contact* Find(int64_t contact);

    TouchFeed feed_;
    std::vector<std::shared_ptr<TouchSource>> sources_;
    Observer observer_;
    std::vector<Contact> contacts_;
    std::vector<TouchFeed::Event> deferred_;
    std::vector<Touch> touches_;
};

}  // namespace sf
