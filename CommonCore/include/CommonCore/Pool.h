#pragma once

#include "CommonCore/Detail/FailedCheck.h"
#include "CommonCore/Detail/FlatHashSet.h"
#include "CommonCore/Detail/SpinLock.h"
#include "CommonCore/NullTraits.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace Common {

namespace Detail {

template <typename T>
concept Poolable = std::copyable<T> && std::equality_comparable<T> && requires(const T& value) {
    { std::hash<T>{}(value) } -> std::convertible_to<std::size_t>;
} &&(std::is_pointer_v<T> ? std::default_initializable<std::remove_pointer_t<T>>
                          : std::default_initializable<T>);

} // namespace Detail

// Free list of reusable objects, handed out oldest first. The pool does not reset what it hands out;
// the caller prepares a requested object.
//
// For a pointer T = U*, an empty pool makes a new U and owns it for as long as the pool lives; the
// caller borrows it between Request and Recycle. For any other T, an empty pool hands out T{}.
//
// A hash set beside the queue keeps the double-recycle check constant time. Both live in flat arrays,
// so a pool that reached its working size no longer allocates.
template <Detail::Poolable T> class Pool {
public:
    Pool() : queue(INITIAL_QUEUE_SIZE) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    T Request() {
        std::lock_guard lock(SyncLock());
        if (count == 0) {
            return MakeNew();
        }
        T instance = queue[head];
        head = head + 1 == queue.size() ? 0 : head + 1;
        --count;
        hashSet.Erase(instance);
        return instance;
    }

    void Recycle(const T& instance) {
        bool failed = false;
        {
            std::lock_guard lock(SyncLock());
            // One probe of the set both checks and records the instance.
            failed = NullTraits<T>::IsNull(instance) || !hashSet.Insert(instance);
            if (!failed) {
                try {
                    PushBack(instance);
                } catch (...) {
                    hashSet.Erase(instance);
                    throw;
                }
            }
        }
        // Logged after unlocking: a log callback may itself use a pool of this type.
        Detail::CheckOrLog(!failed);
    }

private:
    static constexpr std::size_t INITIAL_QUEUE_SIZE = 10;

    // One lock per element type, shared by every pool of that type. It guards a few stores and is
    // nearly always free, so it is a spin lock rather than a mutex.
    static Detail::SpinLock& SyncLock() {
        static Detail::SpinLock lock;
        return lock;
    }

    T MakeNew() {
        if constexpr (std::is_pointer_v<T>) {
            made.push_back(std::make_unique<std::remove_pointer_t<T>>());
            return made.back().get();
        } else {
            return T{};
        }
    }

    void PushBack(const T& instance) {
        if (count == queue.size()) {
            std::vector<T> grown(queue.size() * 2);
            for (std::size_t i = 0; i < count; ++i) {
                grown[i] = queue[(head + i) % queue.size()];
            }
            queue = std::move(grown);
            head = 0;
        }
        const std::size_t tail = head + count;
        queue[tail < queue.size() ? tail : tail - queue.size()] = instance;
        ++count;
    }

    struct NoOwnership {};
    using Owned =
        std::conditional_t<std::is_pointer_v<T>, std::unique_ptr<std::remove_pointer_t<T>>, NoOwnership>;

    // Ring buffer: a std::deque would allocate and free blocks as elements cycle through it.
    std::vector<T> queue;
    std::size_t head = 0;
    std::size_t count = 0;
    Detail::FlatHashSet<T> hashSet;
    std::vector<Owned> made;
};

} // namespace Common
