#pragma once

#include <atomic>

namespace Common::Logger {

// A lock for sections of a few nanoseconds taken by many threads at once: a waiter spins briefly, as
// the holder is about to let go, and only then sleeps. A plain mutex puts every waiter to sleep and
// wakes it again, which costs far more than the section itself.
class QueueLock {
public:
    void lock() noexcept {
        for (int spins = 0; locked.exchange(true, std::memory_order_acquire); ++spins) {
            if (spins < MAX_SPINS) {
                while (locked.load(std::memory_order_relaxed) && ++spins < MAX_SPINS) {
                }
            } else {
                locked.wait(true, std::memory_order_relaxed);
            }
        }
    }
    bool try_lock() noexcept { return !locked.exchange(true, std::memory_order_acquire); }
    void unlock() noexcept {
        locked.store(false, std::memory_order_release);
        locked.notify_one();
    }

private:
    static constexpr int MAX_SPINS = 2000;
    std::atomic<bool> locked{false};
};

} // namespace Common::Logger
