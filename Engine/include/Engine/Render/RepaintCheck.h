#pragma once

#include "Engine/Render/DrawList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Tells a window whether a built frame needs drawing at all, and where: it does when its draw list
// would show anything other than the frame last drawn (a command, a vertex, a label's text, a
// texture's pixels) or when a repaint was asked for (the window was uncovered, resized, lost its
// pictures). Drawing and presenting a whole frame is most of a frame's cost where no GPU helps, and a
// still screen repeats the same list frame after frame; a screen where one small thing moves repeats
// all of it but that thing.
//
// It keeps its own copy of what was drawn, texts and texture versions included, because the strings
// and textures a list points at may change after the frame has gone.
class RepaintCheck {
public:
    enum class Change : uint8_t {
        // The list shows the same picture as the one kept.
        None,
        // The lists hold as many commands, and only those in ChangedCommands() differ; the clips are
        // the same. What the others draw is unchanged.
        Some,
        // Anything else: the whole frame is drawn.
        Whole,
    };

    // How the list differs from the last one drawn; unless None, the list is kept as the one on screen.
    Change Compare(const DrawList& list);
    // After Compare gave Some: the places of the commands that differ, rising, in both lists alike.
    const std::vector<uint32_t>& ChangedCommands() const { return changed; }
    // True, and the list kept, when it differs from the last one drawn or a repaint was asked for.
    bool NeedsDrawing(const DrawList& list) { return Compare(list) != Change::None; }
    // The next frame is drawn whole whatever it holds.
    void RequestRepaint() { repaintRequested = true; }

private:
    // What a kept command pointed at, as it was when it was drawn.
    struct Stamp {
        uint64_t textureSerial = 0;
        uint64_t textureVersion = 0;
        // The command's place among the kept texts; NO_TEXT when it has none.
        uint32_t text = 0;
    };
    static constexpr uint32_t NO_TEXT = UINT32_MAX;

    bool SameAsKept(const DrawList& list, size_t i) const;
    void Keep(const DrawList& list);

    bool repaintRequested = true;
    std::vector<DrawCommand> commands;
    std::vector<Stamp> stamps;
    std::vector<std::string> texts;
    std::vector<GeometryVertex> vertices;
    std::vector<int32_t> indices;
    std::vector<uint32_t> changed;
};

} // namespace Engine
