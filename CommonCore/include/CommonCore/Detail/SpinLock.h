#pragma once

#include <atomic>
#include <thread>

namespace Common::Detail {

// A lock for a few stores on a path that is nearly always uncontended: taking it is one exchange and
// releasing it a plain store, where a mutex makes both a locked instruction. A waiter spins, then
// yields its core, so it suits only sections that never block.
class SpinLock {
public:
    void lock() noexcept {
        while (locked.exchange(true, std::memory_order_acquire)) {
            for (int spin = 0; locked.load(std::memory_order_relaxed); ++spin) {
                if (spin >= SPINS_BEFORE_YIELD) {
                    std::this_thread::yield();
                }
            }
        }
    }
    bool try_lock() noexcept { return !locked.exchange(true, std::memory_order_acquire); }
    void unlock() noexcept { locked.store(false, std::memory_order_release); }

private:
    static constexpr int SPINS_BEFORE_YIELD = 64;
    std::atomic<bool> locked{false};
};

} // namespace Common::Detail
