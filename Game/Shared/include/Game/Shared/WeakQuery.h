#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Game {

// A read-only operation of a component, held by a weak handle: once the component is gone it answers the
// default value instead of calling into freed memory.
template <typename R> struct WeakQuery {
    Engine::Weak<Engine::Component> target;
    R (*operation)(const Engine::Component&) = nullptr;

    template <auto Method, typename T> static WeakQuery Bind(const T& component) {
        return {Engine::Weak<Engine::Component>(const_cast<T&>(component)),
                [](const Engine::Component& c) -> R { return (static_cast<const T&>(c).*Method)(); }};
    }
    explicit operator bool() const { return operation != nullptr; }
    R operator()() const {
        const Engine::Component* alive = target.Get();
        return alive && operation ? operation(*alive) : R{};
    }
};

} // namespace Game
