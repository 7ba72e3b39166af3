#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace sf {

// A multicast list of (object, operation) handlers.
// - It starts with one do-nothing handler, so raising never needs a check.
// - Add appends; Remove takes out the last entry equal to (object, operation); removing an absent
//   handler does nothing.
// - Raise calls the handlers present when the raise began, in order, synchronously: a handler removed
//   during a raise still runs in it, one added during a raise does not. An exception from a handler
//   ends the raise and propagates to the raiser (whose hook the engine guards).
template <class... Args>
class Event {
public:
    Event() : handlers_(std::make_shared<List>(1)) {}

    template <class C>
    void Add(C* object, void (C::*operation)(Args...)) {
        Writable().push_back(MakeHandler(object, operation));
    }
    template <class C>
    void Remove(C* object, void (C::*operation)(Args...)) {
        const Handler probe = MakeHandler(object, operation);
        for (size_t i = handlers_->size(); i-- > 0;) {
            const Handler& h = (*handlers_)[i];
            if (h.object == probe.object && h.key == probe.key && h.object != nullptr) {
                List& list = Writable();
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    // A handler with no identity; it can only go with Clear().
    void Add(std::function<void(Args...)> call) {
        Writable().push_back(Handler{nullptr, {}, std::move(call)});
    }

    void Raise(Args... args) const {
        // Holding the list keeps it as it was: edits during the raise copy it first (see Writable).
        const std::shared_ptr<const List> snapshot = handlers_;
        for (const Handler& handler : *snapshot) {
            if (handler.call) {
                handler.call(args...);
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    // Handlers present, the do-nothing one included.
    size_t handlerCount() const { return handlers_->size(); }
    template <class C>
    size_t Count(C* object, void (C::*operation)(Args...)) const {
        const Handler probe = MakeHandler(object, operation);
        size_t n = 0;
        for (const Handler& h : *handlers_) {
            n += (h.object == probe.object && h.key == probe.key && h.object != nullptr) ? 1 : 0;
        }
        return n;
    }
    // Back to the single do-nothing handler.
    void Clear() { handlers_ = std::make_shared<List>(1); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        const void* object = nullptr;
        Key key{};
        std::function<void(Args...)> call;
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

    // The list to edit: copied first when a raise (or a copy of this event) still holds it, so a raise
    // never sees edits made during it and raising costs no copy.
    List& Writable() {
        if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<List>(*handlers_);
        }
        return *handlers_;
    }

    std::shared_ptr<List> handlers_;
};

}  // namespace sf
