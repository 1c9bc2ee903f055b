#pragma once

#include "Engine/Render/Texture.h"

namespace Game::Content {

// The application's icon, size x size pixels on a transparent ground: a steaming cup of lugaw on a
// warm rounded tile, drawn for that size (not scaled from another), so that the small sizes stay clear.
// Made for the desktop entry and the web page's manifest.
Engine::TextureRef DrawAppIcon(int size);

} // namespace Game::Content
