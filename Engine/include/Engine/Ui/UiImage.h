#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/Sprite.h"

#include <memory>

namespace Engine {

// A UI element drawn over its UI rect: the sprite stretched to the rect and tinted by the colour, or a
// plain rectangle of the colour when there is no sprite.
class UiImage : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether the image takes pointer presses over its rect (and so hides what lies under it).
    bool raycastTarget = true;
};

} // namespace Engine
