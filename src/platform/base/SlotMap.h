#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/Handle.h"

namespace sf {

// Values in reusable slots, addressed by Handle<Tag>. A handle resolves while its slot holds the
// value it was issued for. Freed slots are reused last-freed first; a slot's generation goes up by
// one with every Add (skipping 0), so the handles a table issues depend only on the order of its
// Adds and Removes. Values live in one vector: a pointer from Find stays valid until the next Add.
template <class T, class Tag>
class SlotMap {
public:
    using HandleType = Handle<Tag>;

    HandleType Add(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        ++slot.generation;
        if (slot.generation == 0) {
            ++slot.generation;
        }
        slot.value.emplace(std::move(value));
        ++count_;
        return HandleType{index, slot.generation};
    }
    T* Find(HandleType h) { return Holds(h) ? &*slots_[h.index].value : nullptr; }
    const T* Find(HandleType h) const { return Holds(h) ? &*slots_[h.index].value : nullptr; }
    // The value in slot `index` whatever its generation, or nullptr when the slot is free.
    T* AtSlot(uint32_t index) {
        return index < slots_.size() && slots_[index].value ? &*slots_[index].value : nullptr;
    }
    // Removing a handle that does not resolve does nothing.
    void Remove(HandleType h) {
        if (!Holds(h)) {
            return;
        }
        slots_[h.index].value.reset();
        free_.push_back(h.index);
        --count_;
    }
    // Handles of the live values, in slot order (a copy: safe while values come and go).
    std::vector<HandleType> Handles() const {
        std::vector<HandleType> out;
        out.reserve(count_);
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].value) {
                out.push_back(HandleType{i, slots_[i].generation});
            }
        }
        return out;
    }
    // Calls f(value) for each live value in slot order; f must not add or remove.
    template <class F>
    void ForEach(F&& f) {
        for (Slot& slot : slots_) {
            if (slot.value) {
                f(*slot.value);
            }
        }
    }
    size_t size() const { return count_; }

private:
    bool Holds(HandleType h) const {
        return h.valid() && h.index < slots_.size() && slots_[h.index].generation == h.generation &&
               slots_[h.index].value.has_value();
    }

    struct Slot {
        std::optional<T> value;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace sf
