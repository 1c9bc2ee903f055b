#pragma once

#include "CommonCore/Detail/FailedCheck.h"
#include "CommonCore/NullTraits.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_set>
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
// A hash set beside the queue keeps the double-recycle check constant time. Spare set nodes are kept,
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
        head = (head + 1) % queue.size();
        --count;
        spareNodes.push_back(hashSet.extract(instance));
        return instance;
    }

    void Recycle(const T& instance) {
        bool failed = false;
        {
            std::lock_guard lock(SyncLock());
            if (NullTraits<T>::IsNull(instance) || hashSet.contains(instance)) {
                failed = true;
            } else {
                PushBack(instance);
            }
        }
        // Logged after unlocking: a log callback may itself use a pool of this type.
        Detail::CheckOrLog(!failed);
    }

private:
    static constexpr std::size_t INITIAL_QUEUE_SIZE = 10;

    // One lock per element type, shared by every pool of that type.
    static std::mutex& SyncLock() {
        static std::mutex lock;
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
        queue[(head + count) % queue.size()] = instance;
        ++count;
        if (spareNodes.empty()) {
            hashSet.insert(instance);
        } else {
            auto node = std::move(spareNodes.back());
            spareNodes.pop_back();
            node.value() = instance;
            hashSet.insert(std::move(node));
        }
    }

    struct NoOwnership {};
    using Owned =
        std::conditional_t<std::is_pointer_v<T>, std::unique_ptr<std::remove_pointer_t<T>>, NoOwnership>;

    // Ring buffer: a std::deque would allocate and free blocks as elements cycle through it.
    std::vector<T> queue;
    std::size_t head = 0;
    std::size_t count = 0;
    std::unordered_set<T> hashSet;
    std::vector<typename std::unordered_set<T>::node_type> spareNodes;
    std::vector<Owned> made;
};

} // namespace Common
