#pragma once

#include "Engine/Core/Compat.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

// A resumable routine: a coroutine that waits with `co_await NextFrame{}` and is resumed by the
// frame loop once per frame. It is started on a component and stopped with it.
class Routine {
public:
    struct promise_type {
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{Compat::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // The owner's StartRoutine runs it up to its first wait.
        Compat::suspend_always initial_suspend() noexcept { return {}; }
        Compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Frames of finished routines are kept for the next ones of their size, so that a routine
        // started again and again (a new crowd placed, a pool trimmed) allocates nothing once warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = Compat::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Hands the coroutine to the frame loop, which then owns it.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Destroy() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

// Awaited inside a routine: resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Compat::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// Names a running routine so that it can be stopped; 0 names none.
using RoutineId = uint64_t;

} // namespace Engine
