#pragma once

#include <cassert>
#include <functional>
#include <type_traits>
#include <utility>

namespace Common {

template <typename Signature> class Delegate;

// A non-owning callable: an instance pointer plus a trampoline that knows the operation to run on it.
// Two delegates are equal when they run the same operation on the same object, which is what lets a
// channel find a listener again to remove it. Making, copying and calling one never allocates.
//
// The object must outlive every copy of the delegate; Registrations exists to make sure of that.
template <typename R, typename... Args> class Delegate<R(Args...)> {
public:
    using Trampoline = R (*)(void*, Args...);

    constexpr Delegate() noexcept = default;
    constexpr Delegate(std::nullptr_t) noexcept {}

    // Bind<&T::Method>(obj): a member operation (const or not) on obj. Method may also be a free
    // function whose first parameter takes obj, which then travels as the delegate's object.
    template <auto Method, typename T>
    requires std::is_invocable_r_v<R, decltype(Method), T*, Args...>
    static constexpr Delegate Bind(T* obj) noexcept {
        return Delegate(const_cast<void*>(static_cast<const void*>(obj)), &CallBound<Method, T>);
    }

    // Bind<&Function>(): a free function; every such delegate of the same function is equal.
    template <auto Function>
    requires std::is_invocable_r_v<R, decltype(Function), Args...>
    static constexpr Delegate Bind() noexcept { return Delegate(nullptr, &CallFree<Function>); }

    // Last resort for lambdas and other function objects. The caller owns the callable and keeps it
    // alive; identity is the callable's address, so a copy of the lambda is a different listener.
    template <typename F>
    requires std::is_invocable_r_v<R, F&, Args...>
    static constexpr Delegate FromCallable(F* callable) noexcept {
        return Delegate(const_cast<void*>(static_cast<const void*>(callable)), &CallBound<nullptr, F>);
    }

    R operator()(Args... args) const {
        assert(trampoline != nullptr && "calling an empty delegate");
        return trampoline(instance, std::forward<Args>(args)...);
    }

    explicit constexpr operator bool() const noexcept { return trampoline != nullptr; }

    constexpr bool operator==(const Delegate&) const noexcept = default;

    // The bound object (nullptr for a free function).
    constexpr void* Instance() const noexcept { return instance; }

private:
    constexpr Delegate(void* obj, Trampoline fn) noexcept : instance(obj), trampoline(fn) {}

    // Method == nullptr marks a function object: the instance is the callable itself.
    template <auto Method, typename T> static R CallBound(void* obj, Args... args) {
        T* target = static_cast<T*>(obj);
        if constexpr (std::is_null_pointer_v<decltype(Method)>) {
            if constexpr (std::is_void_v<R>) {
                std::invoke(*target, std::forward<Args>(args)...);
            } else {
                return std::invoke(*target, std::forward<Args>(args)...);
            }
        } else {
            if constexpr (std::is_void_v<R>) {
                std::invoke(Method, target, std::forward<Args>(args)...);
            } else {
                return std::invoke(Method, target, std::forward<Args>(args)...);
            }
        }
    }

    template <auto Function> static R CallFree(void*, Args... args) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(Function, std::forward<Args>(args)...);
        } else {
            return std::invoke(Function, std::forward<Args>(args)...);
        }
    }

    void* instance = nullptr;
    Trampoline trampoline = nullptr;
};

} // namespace Common
