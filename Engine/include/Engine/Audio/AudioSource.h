#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"

#include <memory>

namespace Engine {

// Plays one clip at a volume, once or looping. No sound is mixed yet; playback time still advances
// with the frame time, so that IsPlaying turns false when a clip that does not loop has run out.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    // 0 silent, 1 full; not clamped here, the mixer clamps.
    float volume = 1.0f;
    bool loop = false;

    // Starts the clip from its beginning; without a clip nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    // Seconds into the clip.
    float PlaybackTime() const { return playbackTime; }

protected:
    void OnFrame() override;
    // A disabled source falls silent, as it would with a real mixer.
    void OnDisabled() override { Stop(); }

private:
    bool playing = false;
    float playbackTime = 0.0f;
};

} // namespace Engine
