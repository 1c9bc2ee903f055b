#pragma once

namespace Game::Content {

// How many texture pixels the games' pictures get per reference pixel (the 540 x 960 layout): 1 by
// default; a window larger than the layout asks for its own scale, so that art is drawn at the
// size it is shown and stays as sharp as the text. The scale is the current runtime's (1 where there
// is none). Pictures are made on first use and kept for the run, so a scale set after that changes
// nothing that was already made.
void SetArtScale(float scale);
float ArtScale();

// The scale that draws the layout's pictures at their size on a screen: the layout's size in the
// screen, in steps of an eighth, between 1 and 4.
float ArtScaleForScreen(int width, int height);

} // namespace Game::Content
