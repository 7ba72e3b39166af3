#pragma once

#include <cstdint>
#include <memory>

namespace sf {

// One handler's place in an Event, held by whoever added it. Destroying the connection (or calling
// Disconnect) takes out exactly that handler, so a listener that keeps its connections as members
// can never be called after it is gone, whatever order teardown runs in. A connection outliving
// its event does nothing. Move-only; a default-made one is not connected.
class EventConnection {
public:
    EventConnection() = default;
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    EventConnection(EventConnection&& other) noexcept { Take(other); }
    EventConnection& operator=(EventConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            Take(other);
        }
        return *this;
    }
    ~EventConnection() { Disconnect(); }

    // Removes the handler if it is still in its event; afterwards the connection is empty. A raise
    // already under way still calls it (an event's raise sees the handlers present when it began).
    void Disconnect() {
        if (const std::shared_ptr<Owner> owner = owner_.lock()) {
            owner->Disconnect(id_);
        }
        owner_.reset();
        id_ = 0;
    }
    // True while the handler is in its event (not disconnected, not removed, not cleared).
    bool connected() const {
        const std::shared_ptr<Owner> owner = owner_.lock();
        return owner != nullptr && owner->Contains(id_);
    }

    // What an event exposes to its connections.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void Disconnect(uint64_t id) = 0;
        virtual bool Contains(uint64_t id) const = 0;
    };
    EventConnection(std::weak_ptr<Owner> owner, uint64_t id) : owner_(std::move(owner)), id_(id) {}

private:
    void Take(EventConnection& other) {
        owner_ = std::move(other.owner_);
        id_ = other.id_;
        other.owner_.reset();
        other.id_ = 0;
    }

    std::weak_ptr<Owner> owner_;
    uint64_t id_ = 0;
};

}  // namespace sf
