/*
 * Turns raw feed events into the per-frame touch list. Each update drops contacts that ended last
 * time, polls the sources into the feed, takes everything queued, applies it to the contacts and
 * rebuilds the public touches from them. Events that would hide a phase go to a deferred queue,
 * which is read first at the next update.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/base/Errors.h"

namespace sf {

void Input::RemoveSource(const std::shared_ptr<TouchSource>& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Input::Reset() {
    feed_.Take();
    sources_.clear();
    contacts_.clear();
    deferred_.clear();
    touches_.clear();
}

// Gives the lowest id no live contact uses: with 0 and 2 taken it returns 1. An id is free again
// once its ended contact is erased at the next update.
int32_t Input::FreeFingerId() const {
    for (int32_t id = 0;; ++id) {
        const bool used = std::any_of(contacts_.begin(), contacts_.end(),
                                      [id](const Contact& c) { return c.touch.fingerId == id; });
        if (!used)
            return id;
    }
}

Input::Contact* Input::Find(int64_t contact) {
    for (Contact& c : contacts_) {
        if (c.contact == contact)
            return &c;
    }
    return nullptr;
}

void Input::Update(double unscaledTime) {
    // These contacts showed their final phase in the last update. They go before new events are
    // applied, so that a deferred Down with the same contact number starts a fresh touch.
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [](const Contact& c) { return c.ending != Ending::None; }),
                    contacts_.end());
    for (Contact& c : contacts_) {
        c.previous = c.touch.position;
        c.isNew = false;
    }
    for (const auto& source : sources_) {
        // A failing source loses its own events of this frame, not the other sources' or the feed's.
        CallGuarded("touch source", [&] { source->Poll(unscaledTime, feed_); });
    }

    const std::vector<TouchFeed::Event> arrived = feed_.Take();
    // Gets only the new arrivals; deferred events were reported when they first came, and would
    // otherwise be recorded twice.
    if (observer_)
        CallGuarded("input observer", [&] { observer_(arrived); });
    std::vector<TouchFeed::Event> events;
    // The swap also empties the deferred queue, which the loop below fills again. Older events
    // stay ahead of new ones.
    events.swap(deferred_);
    events.insert(events.end(), arrived.begin(), arrived.end());

    // A touch shows each phase for at least one frame: an end queued in the frame the touch began,
    // and anything after an end of the same contact, waits for the next update (in order).
    std::vector<int64_t> held;
    for (const TouchFeed::Event& e : events) {
        if (std::find(held.begin(), held.end(), e.contact) != held.end()) {
            deferred_.push_back(e);
            continue;
        }
        Contact* c = Find(e.contact);
        const bool ends = e.kind == TouchFeed::Kind::Up || e.kind == TouchFeed::Kind::Cancel;
        // Down, Up, Down, Up of one contact in a single update takes four: Began, Ended, Began,
        // Ended. Once one event is held, the later ones of that contact are held too, or they
        // would overtake it.
        if (c != nullptr && (c->ending != Ending::None || (ends && c->isNew))) {
            held.push_back(e.contact);
            deferred_.push_back(e);
            continue;
        }
        switch (e.kind) {
            case TouchFeed::Kind::Down:
                if (c == nullptr) {
                    Contact fresh;
                    fresh.contact = e.contact;
                    fresh.touch.fingerId = FreeFingerId();
                    fresh.touch.position = e.position;
                    fresh.previous = e.position;
                    fresh.isNew = true;
                    contacts_.push_back(fresh);
                } else {
                    // A repeated Down for a live contact only moves it, so a contact number never
                    // has two touches.
                    c->touch.position = e.position;
                }
                break;
            case TouchFeed::Kind::Move:
                if (c != nullptr) {
                    c->touch.position = e.position;
                    if (c->isNew)
                        c->previous = e.position;
                }
                break;
            case TouchFeed::Kind::Up:
                if (c != nullptr) {
                    c->touch.position = e.position;
                    c->ending = Ending::Up;
                }
                break;
            case TouchFeed::Kind::Cancel:
                if (c != nullptr)
                    c->ending = Ending::Cancel;
                break;
        }
    }

    touches_.clear();
    for (Contact& c : contacts_) {
        // Several moves in one update add up: from (10, 20) through (12, 20) to (15, 20) gives (5,
        // 0).
        c.touch.deltaPosition = c.isNew ? glm::vec2(0.0f) : c.touch.position - c.previous;
        if (c.isNew) {
            c.touch.phase = TouchPhase::Began;
        } else if (c.ending == Ending::Up) {
            // Tested before movement, so a touch lifted at a new position reads Ended and still
            // carries its last delta.
            c.touch.phase = TouchPhase::Ended;
        } else if (c.ending == Ending::Cancel) {
            c.touch.phase = TouchPhase::Canceled;
        } else if (c.touch.deltaPosition != glm::vec2(0.0f)) {
            c.touch.phase = TouchPhase::Moved;
        } else {
            c.touch.phase = TouchPhase::Stationary;
        }
        touches_.push_back(c.touch);
    }
}

}  // namespace sf
