#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"

#include <string>
#include <utility>

namespace Common {

// A note on a scene object for whoever reads the scene. It removes itself at creation, so it never
// exists in a running game.
class Comment : public Engine::Component {
public:
    std::string text;

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

protected:
    void OnCreated() override { Engine::Destroy(*this); }
};

} // namespace Common
