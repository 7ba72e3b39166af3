#pragma once
// Internal to the physics module: records addressed by PhysicsHandle.

#include <memory>
#include <vector>

#include "platform/physics/PhysicsHandle.h"

namespace sf {

// Owns records in slots; a handle resolves while its slot holds the record it was issued for.
// Records never move while they live (each is heap-allocated), so pointers stay valid until Remove.
template <class R>
class SlotMap {
public:
    PhysicsHandle Add(std::unique_ptr<R> record) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
            generations_.push_back(0);
        }
        ++generations_[index];
        if (generations_[index] == 0) {
            ++generations_[index];
        }
        slots_[index] = std::move(record);
        ++count_;
        return PhysicsHandle{index, generations_[index]};
    }
    R* Find(PhysicsHandle h) const {
        if (!h.valid() || h.index >= slots_.size() || generations_[h.index] != h.generation) {
            return nullptr;
        }
        return slots_[h.index].get();
    }
    R* AtSlot(uint32_t index) const { return index < slots_.size() ? slots_[index].get() : nullptr; }
    void Remove(PhysicsHandle h) {
        if (Find(h) == nullptr) {
            return;
        }
        slots_[h.index].reset();
        free_.push_back(h.index);
        --count_;
    }
    // Handles of the live records, in slot order (a copy: safe while records come and go).
    std::vector<PhysicsHandle> Handles() const {
        std::vector<PhysicsHandle> out;
        out.reserve(count_);
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i]) {
                out.push_back(PhysicsHandle{i, generations_[i]});
            }
        }
        return out;
    }
    template <class F>
    void ForEach(F&& f) {
        for (auto& slot : slots_) {
            if (slot) {
                f(*slot);
            }
        }
    }
    size_t size() const { return count_; }

private:
    std::vector<std::unique_ptr<R>> slots_;
    std::vector<uint32_t> generations_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace sf
