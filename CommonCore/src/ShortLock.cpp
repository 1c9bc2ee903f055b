#include "CommonCore/Detail/ShortLock.h"

#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace Common::Detail {

namespace {

// Short: a waiter that spins long takes a core from the holder when threads outnumber cores, and a
// waiter that sleeps leaves the holder to make its next calls undisturbed.
constexpr int SPINS = 16;

void Relax() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace

// The wait and the wake-up name the lock's word by its address.
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

void ShortLock::LockContended() noexcept {
    // Spin on reads only, so that waiters do not pull the line away from the holder.
    for (int spin = 0; spin < SPINS; ++spin) {
        Relax();
        std::uint32_t current = state.load(std::memory_order_relaxed);
        if (current == FREE && state.compare_exchange_weak(current, HELD, std::memory_order_acquire,
                                                           std::memory_order_relaxed)) {
            return;
        }
        if (current == HELD_WITH_SLEEPERS) {
            break;
        }
    }
    // From here on the lock is taken as HELD_WITH_SLEEPERS: whoever got it this way cannot tell
    // whether others still sleep, so its release wakes one to find out.
    while (state.exchange(HELD_WITH_SLEEPERS, std::memory_order_acquire) != FREE) {
#if defined(__linux__)
        syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&state), FUTEX_WAIT_PRIVATE, HELD_WITH_SLEEPERS,
                nullptr, nullptr, 0);
#else
        state.wait(HELD_WITH_SLEEPERS, std::memory_order_relaxed);
#endif
    }
}

void ShortLock::WakeOne() noexcept {
#if defined(__linux__)
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&state), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
#else
    state.notify_one();
#endif
}

} // namespace Common::Detail
