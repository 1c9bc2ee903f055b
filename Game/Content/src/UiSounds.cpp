#include "Game/Content/UiSounds.h"

#include "Synth.h"

namespace Game::Content {

namespace {

using namespace Synth;

// A knock on wood: a short pitched body under a click of filtered noise.
Engine::AudioClipRef MakeClick() {
    Buffer b(0.07f, false);
    Render(b, 0.0f, 0.07f, [body = SineOsc(1250.0f), env = Decay(0.001f, 70.0f)](float) mutable {
        return body.Next() * env.Next();
    });
    NoiseSource noise(5);
    Svf band;
    band.Set(3500.0f, 1.5f);
    Decay snap(0.0005f, 160.0f);
    Render(b, 0.0f, 0.03f, [&](float) {
        band.Process(noise.Next());
        return 0.8f * snap.Next() * band.band;
    });
    b.Normalize(0.35f);
    b.FadeEdges(0.002f);
    return Engine::AudioClip::FromSamples("Click", b.Take());
}

} // namespace

const UiSounds& GetUiSounds() {
    static const UiSounds sounds{MakeClick()};
    return sounds;
}

} // namespace Game::Content
