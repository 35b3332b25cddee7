#pragma once
// Wait routines as C++20 coroutines: `co_await wait(1.0)` pauses on scaled time. A routine runs
// to its first wait as soon as it is started and resumes no earlier than the next frame.
#include <cstdint>

#include "platform/core/Coroutine.hpp"
#include "platform/core/Handle.hpp"

namespace vt {

class World;

class Routine {
public:
    struct promise_type {
        World* world = nullptr;
        std::uint32_t id = 0;
        Routine get_return_object() { return Routine{co::coroutine_handle<promise_type>::from_promise(*this)}; }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();  // game code does not throw: this is a bug to stop at
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    // The world takes the frame over when the routine is started.
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    Handle h_;
};

// Identifies a started routine, for stopping it; empty when it has ended.
struct RoutineId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
};

struct WaitSeconds {
    double seconds = 0;
    bool realtime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Scaled seconds; a wait of 0 resumes in the next frame.
inline WaitSeconds wait(double seconds) { return {seconds, false}; }
// Unscaled seconds: keeps counting while the game is paused.
inline WaitSeconds waitRealtime(double seconds) { return {seconds, true}; }

}  // namespace vt
