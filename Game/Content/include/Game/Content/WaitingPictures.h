#pragma once

namespace Game::Content {

// Where there are no threads to draw the pictures at start (the browser), each is drawn when a frame
// first shows it. This draws one that is still waiting, oldest first, so that idle frames get the
// others ready before a screen needs them; false when none waits.
bool DrawWaitingPicture();

} // namespace Game::Content
