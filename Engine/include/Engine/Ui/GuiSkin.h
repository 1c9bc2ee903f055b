#pragma once

#include "Engine/Ui/GuiStyle.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The named styles of the immediate-mode GUI. The built-in skin has "Label", "Box" and "List Item".
class GuiSkin {
public:
    // Adds a style, or returns the one of that name.
    GuiStyle& AddStyle(std::string_view name);
    // nullptr when the skin has no style of that name.
    const GuiStyle* FindStyle(std::string_view name) const;
    // A missing name is logged as an error naming the style (once per name, not on every pass), and a
    // plain style stands in.
    const GuiStyle& GetStyle(std::string_view name) const;

    // The skin controls use; the built-in one unless another has been set.
    static GuiSkin& Current();
    // nullptr goes back to the built-in skin. The skin must outlive its use.
    static void SetCurrent(GuiSkin* skin);
    static GuiSkin& BuiltIn();

private:
    std::vector<GuiStyle> styles;
    mutable std::vector<std::string> reportedMissing;
};

} // namespace Engine
