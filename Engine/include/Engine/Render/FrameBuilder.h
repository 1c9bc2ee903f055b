#pragma once

#include "Engine/Render/DrawList.h"

namespace Engine {

// Fills the list from the enabled cameras, sprite renderers and canvases.
class FrameBuilder {
public:
    static void Build(DrawList& list);
};

} // namespace Engine
