#pragma once

#include <array>
#include <string>

namespace Engine {

// The call stack at one point, kept as return addresses; turned into text only when it is logged.
// Empty where the platform offers no cheap way to take one.
class StackTrace {
public:
    // The stack of the caller, leaving out the skipped innermost frames besides Capture itself.
    static StackTrace Capture(int skip = 0);

    bool Empty() const { return count == 0; }
    // One line per frame, innermost first: "  at " and the function where it can be named.
    std::string ToString() const;

private:
    static constexpr int MAX_FRAMES = 48;
    // Unused where there is no backtrace (the browser build).
    [[maybe_unused]] std::array<void*, MAX_FRAMES> frames{};
    int count = 0;
};

// A base for error types that carry the stack where they were made. Taking it costs only when such an
// error is made; the engine prints it when the error escapes a component's step.
class TracedError {
public:
    const StackTrace& ThrowTrace() const { return trace; }

protected:
    TracedError() : trace(StackTrace::Capture(1)) {}
    ~TracedError() = default;
    TracedError(const TracedError&) = default;
    TracedError& operator=(const TracedError&) = default;

private:
    StackTrace trace;
};

} // namespace Engine
