#pragma once

#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"

namespace Game::Content {

// What fills the bars beside a game's portrait picture on a screen of another shape: the game's own
// background, blurred and a little darker, mirrored across the edge it runs on from, so that its
// colours carry on past the picture's edge and the bars read as the scene going on, out of focus.
struct BarBackdrop {
    // Mirrored left to right: for the bars at the picture's sides, its left and right edges meeting
    // the picture's own.
    Engine::SpriteRef sides;
    // Mirrored top to bottom: for the bars above and below.
    Engine::SpriteRef ends;
};

// Made once for each background and kept for the run: a texture of the layout's size (whatever the
// art scale, since a blurred picture loses nothing by being drawn larger), one for each mirroring.
const BarBackdrop& GetBarBackdrop(const Engine::Sprite& background);

// The blur itself, into a new texture of the given size: the picture scaled to it, each channel
// averaged over a neighbourhood of about `radius` texels and darkened by `shade` (1 keeps it),
// mirrored left to right or top to bottom as asked. Exposed for its tests.
Engine::TextureRef BlurredMirror(const Engine::Texture& picture, int width, int height, int radius,
                                 float shade, bool acrossSides, const std::string& name);

} // namespace Game::Content
