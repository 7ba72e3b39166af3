#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/EventConnection.h"

namespace sf {

// A multicast list of (object, operation) handlers.
// - It starts with one do-nothing handler, so raising never needs a check.
// - Add appends; Remove takes out the last entry equal to (object, operation); removing an absent
//   handler does nothing.
// - Raise calls the handlers present when the raise began, in order, synchronously: a handler removed
//   during a raise still runs in it, one added during a raise does not. An exception from a handler
//   ends the raise and propagates to the raiser (whose hook the engine guards).
// - Connect adds like Add and returns the handler's EventConnection: a listener that keeps it as a
//   member is taken out when it goes, with no matching Remove to write. Game components listen
//   that way; Add/Remove by identity stay for code that pairs them itself.
// A copy of an event starts with the same handlers but is edited on its own; connections made on
// the original do not reach the copy.
template <class... Args>
class Event {
public:
    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event& other) : core_(std::make_shared<Core>(*other.core_)) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            core_->handlers = other.core_->handlers;
            core_->nextId = other.core_->nextId;
        }
        return *this;
    }

    template <class C>
    void Add(C* object, void (C::*operation)(Args...)) {
        core_->Append(MakeHandler(object, operation));
    }
    template <class C>
    void Remove(C* object, void (C::*operation)(Args...)) {
        const Handler probe = MakeHandler(object, operation);
        const List& handlers = *core_->handlers;
        for (size_t i = handlers.size(); i-- > 0;) {
            const Handler& h = handlers[i];
            if (h.object == probe.object && h.key == probe.key && h.object != nullptr) {
                core_->EraseAt(i);
                return;
            }
        }
    }
    // A handler with no identity; it can only go with Clear().
    void Add(std::function<void(Args...)> call) { core_->Append(Handler{nullptr, {}, std::move(call)}); }

    template <class C>
    [[nodiscard]] EventConnection Connect(C* object, void (C::*operation)(Args...)) {
        return EventConnection(core_, core_->Append(MakeHandler(object, operation)));
    }
    [[nodiscard]] EventConnection Connect(std::function<void(Args...)> call) {
        return EventConnection(core_, core_->Append(Handler{nullptr, {}, std::move(call)}));
    }

    void Raise(Args... args) const {
        // Holding the list keeps it as it was: edits during the raise copy it first (see Writable).
        const std::shared_ptr<const List> snapshot = core_->handlers;
        for (const Handler& handler : *snapshot) {
            if (handler.call) {
                handler.call(args...);
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    // Handlers present, the do-nothing one included.
    size_t handlerCount() const { return core_->handlers->size(); }
    template <class C>
    size_t Count(C* object, void (C::*operation)(Args...)) const {
        const Handler probe = MakeHandler(object, operation);
        size_t n = 0;
        for (const Handler& h : *core_->handlers) {
            n += (h.object == probe.object && h.key == probe.key && h.object != nullptr) ? 1 : 0;
        }
        return n;
    }
    // Back to the single do-nothing handler.
    void Clear() { core_->handlers = std::make_shared<List>(1); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        const void* object = nullptr;
        Key key{};
        std::function<void(Args...)> call;
        // Unique within the event; 0 for the do-nothing handler.
        uint64_t id = 0;
    };

    template <class C>
    static Handler MakeHandler(C* object, void (C::*operation)(Args...)) {
        static_assert(sizeof(operation) <= sizeof(Key), "member pointer larger than expected");
        Handler h;
        h.object = static_cast<const void*>(object);
        std::memcpy(h.key.data(), &operation, sizeof(operation));
        h.call = [object, operation](Args... args) { (object->*operation)(args...); };
        return h;
    }

    using List = std::vector<Handler>;

    // The handler list and the ids, kept apart from the Event so connections can hold it weakly.
    struct Core final : EventConnection::Owner {
        std::shared_ptr<List> handlers = std::make_shared<List>(1);
        uint64_t nextId = 1;

        Core() = default;
        Core(const Core& other) : handlers(other.handlers), nextId(other.nextId) {}

        uint64_t Append(Handler handler) {
            handler.id = nextId++;
            Writable().push_back(std::move(handler));
            return handlers->back().id;
        }
        void EraseAt(size_t i) {
            List& list = Writable();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        void Disconnect(uint64_t id) override {
            for (size_t i = handlers->size(); i-- > 0;) {
                if ((*handlers)[i].id == id) {
                    EraseAt(i);
                    return;
                }
            }
        }
        bool Contains(uint64_t id) const override {
            for (const Handler& h : *handlers) {
                if (h.id == id) {
                    return true;
                }
            }
            return false;
        }
        // The list to edit: copied first when a raise (or a copy of the event) still holds it, so a
        // raise never sees edits made during it and raising costs no copy.
        List& Writable() {
            if (handlers.use_count() > 1) {
                handlers = std::make_shared<List>(*handlers);
            }
            return *handlers;
        }
    };

    std::shared_ptr<Core> core_;
};

}  // namespace sf
