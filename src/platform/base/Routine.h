#pragma once
// Timed routines: C++20 coroutines run by the engine's RoutineScheduler at tick step 6.
//
//   sf::Routine Blink(Light& light) {
//       for (;;) {
//           co_await sf::Wait(0.5f);     // scaled seconds; never resumes while the time scale is 0
//           light.enabled = !light.enabled;
//           co_await sf::NextFrame();    // resumes at the next tick
//       }
//   }
//   RoutineHandle h = component.StartRoutine(Blink(light));
//
// A started routine runs at once up to its first co_await. A Wait started in tick k counts the
// scaled frame times of ticks k+1, k+2, ... and resumes at the step-6 of the first tick where they
// add up to `seconds`. An exception escaping the routine ends it and is logged as an error.

#include <cstdint>
#include <exception>

#include "platform/base/Coroutine.h"

namespace sf {

class RoutineScheduler;

enum class RoutineWaitKind { None, Seconds, NextFrame, Routine };

struct RoutineWait {
    RoutineWaitKind kind = RoutineWaitKind::None;
    float seconds = 0.0f;
    uint64_t routineId = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over (to the scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_{};
};

// Names a started routine. Stale handles (finished or stopped routines) are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    explicit operator bool() const { return valid(); }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// co_await Wait(seconds): resume after that many seconds of scaled time. Awaiters have
// constructors rather than being aggregates: clang 14 (the browser and fuzz builds) has no
// parenthesised aggregate initialisation.
struct Wait {
    explicit Wait(float seconds_) noexcept : seconds(seconds_) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWaitKind::Seconds, seconds, 0};
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume at the next tick.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWaitKind::NextFrame, 0.0f, 0};
    }
    void await_resume() const noexcept {}
};

// co_await WaitFor(handle): resume at the step 6 after the other routine finished or was stopped.
struct WaitFor {
    explicit WaitFor(RoutineHandle routine_) noexcept : routine(routine_) {}
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine.valid(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{RoutineWaitKind::Routine, 0.0f, routine.id};
    }
    void await_resume() const noexcept {}
};

}  // namespace sf
