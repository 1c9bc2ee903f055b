#pragma once

namespace Game {

// How both games play their music, so that they sound alike and a change is made once.
// The level of the music's source: with the music's clips this puts it about 6 dB under the effects,
// heard beside them without covering them.
inline constexpr float MUSIC_VOLUME = 0.85f;
// A change of tune (start of a play, its end) fades over this long instead of cutting.
inline constexpr float MUSIC_CROSS_FADE_SECONDS = 1.2f;

} // namespace Game
