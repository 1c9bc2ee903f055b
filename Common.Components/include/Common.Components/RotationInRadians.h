#pragma once

#include "Engine/Core/Component.h"

// A marker: the object's rotation is read in radians. No behaviour in a running game.
class RotationInRadians : public Engine::Component {};
