#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Common::Signal {

// One boxed parameter value of any type. Values that fit (numbers, pointers, handles, a short
// std::string) live inside the box, so refilling a pooled parameter map does not allocate; larger
// ones go to the heap. A value reads back only as exactly its own type.
class ParameterBox {
public:
    static constexpr std::size_t INLINE_SIZE = 32;

    // Text is kept as the system's string type, so a literal reads back as std::string.
    template <typename V>
    using Stored = std::conditional_t<std::is_same_v<std::decay_t<V>, const char*> ||
                                          std::is_same_v<std::decay_t<V>, char*> ||
                                          std::is_same_v<std::decay_t<V>, std::string_view>,
                                      std::string, std::decay_t<V>>;

    ParameterBox() noexcept = default;
    ~ParameterBox() { Reset(); }

    ParameterBox(ParameterBox&& other) noexcept : ops(other.ops) {
        if (ops != nullptr) {
            ops->move(other.storage, storage);
            other.ops = nullptr;
        }
    }
    ParameterBox& operator=(ParameterBox&& other) noexcept {
        if (this != &other) {
            Reset();
            ops = other.ops;
            if (ops != nullptr) {
                ops->move(other.storage, storage);
                other.ops = nullptr;
            }
        }
        return *this;
    }
    ParameterBox(const ParameterBox&) = delete;
    ParameterBox& operator=(const ParameterBox&) = delete;

    template <typename V> void Set(V&& value) {
        using T = Stored<V>;
        Reset();
        if constexpr (FitsInline<T>) {
            ::new (static_cast<void*>(storage)) T(std::forward<V>(value));
        } else {
            *reinterpret_cast<T**>(storage) = new T(std::forward<V>(value));
        }
        ops = &OPS<T>;
    }

    // The value if it is exactly a T, else nullptr.
    template <typename T> const T* TryGet() const noexcept {
        if (ops != &OPS<T>) {
            return nullptr;
        }
        if constexpr (FitsInline<T>) {
            return std::launder(reinterpret_cast<const T*>(storage));
        } else {
            return *reinterpret_cast<T* const*>(storage);
        }
    }

    bool HasValue() const noexcept { return ops != nullptr; }

    void Reset() noexcept {
        if (ops != nullptr) {
            // Numbers and pointers have nothing to destroy: no call for them.
            if (ops->destroy != nullptr) {
                ops->destroy(storage);
            }
            ops = nullptr;
        }
    }

private:
    template <typename T>
    static constexpr bool
        FitsInline = sizeof(T) <= INLINE_SIZE &&
                     alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

    struct Ops {
        void (*destroy)(void* storage) noexcept;
        void (*move)(void* from, void* to) noexcept;
    };

    template <typename T> static void Destroy(void* at) noexcept {
        if constexpr (FitsInline<T>) {
            std::launder(static_cast<T*>(at))->~T();
        } else {
            delete *static_cast<T**>(at);
        }
    }

    template <typename T> static void Move(void* from, void* to) noexcept {
        if constexpr (FitsInline<T>) {
            T* source = std::launder(static_cast<T*>(from));
            ::new (to) T(std::move(*source));
            source->~T();
        } else {
            *static_cast<T**>(to) = *static_cast<T**>(from);
        }
    }

    // One table per type: its address is the type's identity in TryGet.
    template <typename T>
    static constexpr Ops OPS{FitsInline<T> && std::is_trivially_destructible_v<T> ? nullptr : &Destroy<T>,
                             &Move<T>};

    alignas(std::max_align_t) unsigned char storage[INLINE_SIZE];
    const Ops* ops = nullptr;
};

} // namespace Common::Signal
