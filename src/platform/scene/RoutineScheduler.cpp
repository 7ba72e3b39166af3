/*
 * Steps coroutine routines and delayed operation calls against scaled time. Start runs a routine
 * at once to its first suspension; after that Update asks IsDue each tick and lets Resume continue
 * it. Update handles routines before delayed calls, so a call that a routine cancels is skipped in
 * that same tick. Stops and cancellations may arrive while either list is being walked, so they
 * can leave a mark on the entry, and Update erases marked entries after each walk. Work stamped
 * with tick t is first considered at t + 1.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/Errors.h"
#include "platform/scene/Component.h"

namespace sf {
namespace {

// Float frame times summed in double still land a hair under round totals (60 x 1/60).
constexpr double kDueTolerance = 1e-6;

}  // namespace

// Entries whose routine already ended hold an empty handle, so each remaining coroutine frame is
// destroyed once.
RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : routines_) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return {};
    }
    // A routine would end with the next deactivation anyway; on an inactive object it never runs.
    if (!owner.sceneObject().activeInHierarchy()) {
        DebugLog::LogError("routine not started: object '" + owner.sceneObject().name() + "' (" +
                           owner.GetType().name + ") is inactive");
        return {};
    }
    Entry entry;
    // Ids count up from 1, which leaves 0 to mean no routine.
    entry.id = nextId_++;
    entry.owner = Ref<Component>(owner);
    entry.ownerAddress = &owner;
    entry.handle = routine.Release();
    entry.sinceTick = currentTick_;
    const uint64_t id = entry.id;
    routines_.push_back(entry);
    // Run up to the first co_await now; the vector may grow while it runs, so find it again after.
    Entry copy = routines_.back();
    const bool running = Resume(copy);
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != routines_.end()) {
        if (!running || it->finished) {
            Finish(*it);
        } else {
            it->sinceTick = currentTick_;
            it->elapsed = 0.0;
        }
    }
    // A routine that ended or threw during this first run gives the null handle.
    return RoutineHandle{running ? id : 0};
}

// Callers pass a copy of the entry, because the resumed code may start routines and reallocate the
// vector. The copy shares the coroutine handle, so Finish is then called on the stored entry, not
// on the copy.
bool RoutineScheduler::Resume(Entry& entry) {
    Routine::Handle h = entry.handle;
    if (!h || h.done()) {
        return false;
    }
    // Clears the wait that has just ended, so IsDue reads only what the next co_await sets.
    h.promise().wait = RoutineWait{};
    ++resuming_;
    h.resume();
    --resuming_;
    if (h.promise().error) {
        // The stored exception is rethrown inside CallGuarded, under a name built from the owner
        // if it still exists. Returning false then makes the caller destroy the coroutine.
        std::exception_ptr error = h.promise().error;
        h.promise().error = nullptr;
        const Component* owner = entry.owner.Get();
        const std::string where = owner != nullptr ? "routine of " + owner->GetType().name + " on '" +
                                                         owner->sceneObject().name() + "'"
                                                   : std::string("routine");
        CallGuarded(where.c_str(), [&] { std::rethrow_exception(error); });
        return false;
    }
    return !h.done();
}

// Clearing the handle keeps the frame from being destroyed twice; an entry that is finished but
// still has a handle is one awaiting Update's sweep.
void RoutineScheduler::Finish(Entry& entry) {
    if (entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
    entry.finished = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.valid()) {
        return;
    }
    for (Entry& entry : routines_) {
        if (entry.id == handle.id && !entry.finished) {
            // A routine stopping itself is finished by Update once it suspends.
            if (resuming_ > 0) {
                entry.finished = true;
            } else {
                Finish(entry);
            }
        }
    }
}

// Compares addresses because the owner's Ref may already read empty. As in Stop, a coroutine frame
// is not destroyed while any routine is running.
void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& entry : routines_) {
        if (entry.ownerAddress == &owner && !entry.finished) {
            if (resuming_ > 0) {
                entry.finished = true;
            } else {
                Finish(entry);
            }
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.finished; });
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.finished; }));
}

// Repeated calls for the same operation queue separately; zero seconds means the next tick's
// Update.
void RoutineScheduler::Invoke(Component& owner, std::string operation, float seconds) {
    if (owner.GetType().FindOperation(operation) == nullptr) {
        throw std::invalid_argument("Invoke: " + owner.GetType().name + " has no operation '" + operation +
                                    "'");
    }
    calls_.push_back(
        DelayedCall{Ref<Component>(owner), &owner, std::move(operation), seconds, currentTick_, false});
}

void RoutineScheduler::CancelInvoke(const Component& owner, std::string_view operation) {
    for (DelayedCall& call : calls_) {
        if (call.ownerAddress == &owner && (operation.empty() || call.operation == operation)) {
            call.cancelled = true;
        }
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.ownerAddress == &owner && c.owner &&
               (operation.empty() || c.operation == operation);
    });
}

bool RoutineScheduler::IsDue(Entry& entry, float scaledDelta, uint64_t tick) {
    if (entry.sinceTick >= tick) {
        return false;
    }
    Routine::Handle h = entry.handle;
    const RoutineWait& wait = h.promise().wait;
    switch (wait.kind) {
        case RoutineWaitKind::Seconds:
            entry.elapsed += static_cast<double>(scaledDelta);
            return entry.elapsed + kDueTolerance >= static_cast<double>(wait.seconds);
        case RoutineWaitKind::Routine:
            // A waiter listed after the awaited routine resumes in the tick that one ends; a
            // waiter listed before it resumes a tick later. The null id matches no entry, so
            // waiting on it ends at the next tick.
            return !IsRunning(RoutineHandle{wait.routineId});
        case RoutineWaitKind::NextFrame:
        case RoutineWaitKind::None:
            return true;
    }
    return true;
}

void RoutineScheduler::Update(float scaledDelta, uint64_t tick) {
    currentTick_ = tick;
    // Routines started during the walk are appended past this count and wait for the next tick.
    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        if (routines_[i].finished) {
            continue;
        }
        if (!routines_[i].owner) {
            routines_[i].finished = true;
            continue;
        }
        if (!IsDue(routines_[i], scaledDelta, tick)) {
            continue;
        }
        Entry copy = routines_[i];
        const bool running = Resume(copy);
        Entry& entry = routines_[i];  // the vector may have grown
        if (!running || entry.finished) {
            Finish(entry);
        } else {
            entry.sinceTick = tick;
            entry.elapsed = 0.0;
        }
    }
    // Destroys the frames of entries that were only marked; this has to precede the erase, which
    // would drop the handles without destroying them.
    for (Entry& entry : routines_) {
        if (entry.finished && entry.handle) {
            Finish(entry);
        }
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const Entry& e) { return e.finished; }),
        routines_.end());

    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls_[i].cancelled || calls_[i].sinceTick >= tick) {
            continue;
        }
        if (!calls_[i].owner) {
            calls_[i].cancelled = true;
            continue;
        }
        calls_[i].remaining -= static_cast<double>(scaledDelta);
        if (calls_[i].remaining > kDueTolerance) {
            continue;
        }
        // Marked before the call runs, so the operation sees itself as no longer pending and may
        // queue itself again.
        calls_[i].cancelled = true;
        Component* target = calls_[i].owner.Get();
        // Copied because the operation may queue calls and reallocate the vector.
        const std::string operation = calls_[i].operation;
        const std::string where = "delayed call " + target->GetType().name + "." + operation + " on '" +
                                  target->sceneObject().name() + "'";
        CallGuarded(where.c_str(), [&] { target->CallOperation(operation); });
    }
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& c) { return c.cancelled; }),
        calls_.end());
}

}  // namespace sf
