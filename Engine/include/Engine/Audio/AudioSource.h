#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Component.h"

namespace Engine {

// Plays a clip at a volume, once or looping, plus any number of overlapping one-shots.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    // 0 silent, 1 full; read by the mixer while it plays, so a change is heard at once.
    float volume = 1.0f;
    bool loop = false;
    // Starts the clip on the source's first frame.
    bool playOnStart = false;
    // Seconds over which Play fades from the clip playing to the new one; 0 cuts at once.
    float crossFadeSeconds = 0.0f;

    // Starts the clip from its beginning, replacing what Play started before (fading it out over
    // crossFadeSeconds); without a clip nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip started by Play.
    float PlaybackTime() const;

    // Plays a clip once at volume × volumeScale without touching what else this source plays.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.0f);

protected:
    void OnFirstFrame() override {
        if (playOnStart) {
            Play();
        }
    }
    void OnDisabled() override;
    void OnDestroying() override;
};

} // namespace Engine
