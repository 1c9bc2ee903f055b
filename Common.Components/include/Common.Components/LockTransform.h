#pragma once

#include "Engine/Core/Component.h"

namespace Common {

// A marker: the object's transform is not to be moved by hand. No behaviour in a running game.
class LockTransform : public Engine::Component {};

} // namespace Common
