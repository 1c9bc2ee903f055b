#pragma once

#include "Engine/Render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Tells a window whether a built frame needs drawing at all: it does when its draw list would show
// anything other than the frame last drawn (a command, a vertex, a label's text, a texture's pixels) or
// when a repaint was asked for (the window was uncovered, resized, lost its pictures). Drawing and
// presenting a whole frame is most of a frame's cost where no GPU helps, and a still screen repeats
// the same list frame after frame.
//
// It keeps its own copy of what was drawn, texts and texture versions included, because the strings
// and textures a list points at may change after the frame has gone.
class RepaintCheck {
public:
    // True, and the list kept as the one on screen, when it differs from the last one drawn or a
    // repaint was asked for. False when drawing it would show the same picture again.
    bool NeedsDrawing(const DrawList& list);
    // The next frame is drawn whatever it holds.
    void RequestRepaint() { repaintRequested = true; }

private:
    struct TextureStamp {
        uint64_t serial = 0;
        uint64_t version = 0;
    };

    bool SameAsKept(const DrawList& list) const;
    void Keep(const DrawList& list);

    bool repaintRequested = true;
    std::vector<DrawCommand> commands;
    std::vector<TextureStamp> stamps;
    // The text of each command that has one, in command order: the first keptTexts of texts.
    std::vector<std::string> texts;
    size_t keptTexts = 0;
    std::vector<GeometryVertex> vertices;
    std::vector<int32_t> indices;
};

} // namespace Engine
