#pragma once

#include <atomic>
#include <cstdint>

namespace Common::Detail {

// A lock for sections of a few nanoseconds, such as a queue append, that many threads may take at once.
// Uncontended it costs one compare-and-swap and one exchange. A waiter spins a little while the holder
// is about to let go, then sleeps; the release makes a wake-up call only when a waiter has gone to
// sleep. Sleeping waiters leave the holder alone, so it keeps the guarded memory in its own cache for
// the calls it makes in a row.
class ShortLock {
public:
    void lock() noexcept {
        std::uint32_t expected = FREE;
        if (!state.compare_exchange_strong(expected, HELD, std::memory_order_acquire,
                                           std::memory_order_relaxed)) {
            LockContended();
        }
    }
    bool try_lock() noexcept {
        std::uint32_t expected = FREE;
        return state.compare_exchange_strong(expected, HELD, std::memory_order_acquire,
                                             std::memory_order_relaxed);
    }
    void unlock() noexcept {
        if (state.exchange(FREE, std::memory_order_release) == HELD_WITH_SLEEPERS) {
            WakeOne();
        }
    }

private:
    static constexpr std::uint32_t FREE = 0;
    static constexpr std::uint32_t HELD = 1;
    // Held, and a waiter may be asleep: the release wakes one.
    static constexpr std::uint32_t HELD_WITH_SLEEPERS = 2;

    void LockContended() noexcept;
    void WakeOne() noexcept;

    std::atomic<std::uint32_t> state{FREE};
};

} // namespace Common::Detail
