/*
 * Enlarges a UI element for a moment and eases it back to its rest size. A pop starts by call or,
 * when watching, as the number in the text rises; each frame then rescales from the sizes captured
 * at rest.
 */
#include "Game/Shared/UiPop.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

#include <charconv>

namespace Game {

namespace {

// The number a text shows, or 0 when it shows none.
int64_t NumberIn(const Engine::UiText* text) {
    int64_t value = 0;
    if (text) {
        const std::string& s = text->text;
        std::from_chars(s.data(), s.data() + s.size(), value);
    }
    return value;
}

} // namespace

void UiPop::OnCreated() {
    Capture();
    shownNumber = NumberIn(text.Get());
}

void UiPop::Capture() {
    // Captures once only: a pop started during another would otherwise take the enlarged size as
    // the rest size.
    if (captured) {
        return;
    }
    captured = true;
    if (auto* r = Owner().GetComponent<Engine::UiRect>()) {
        rect = *r;
        restSize = r->size;
    }
    if (auto* t = Owner().GetComponent<Engine::UiText>()) {
        text = *t;
        restFontSize = t->fontSize;
    }
}

void UiPop::Pop() {
    Capture();
    left = seconds;
    Apply(scale);
}

void UiPop::OnFrame() {
    if (watchNumber) {
        const int64_t now = NumberIn(text.Get());
        // Only a rise pops; a fall, such as a score reset to 0, is just remembered as the new
        // baseline.
        if (now > shownNumber) {
            shownNumber = now;
            Pop();
            return;
        }
        shownNumber = now;
    }
    if (left <= 0.0f) {
        return;
    }
    left -= Engine::Time::DeltaTime();
    // With a scale of 1.2 and half the time left, share is 0.5 and the factor 1 + 0.2 * 0.25 =
    // 1.05.
    const float share = left > 0.0f ? left / seconds : 0.0f;
    // Eases out: most of the way back early, then settling.
    Apply(1.0f + (scale - 1.0f) * share * share);
}

void UiPop::OnDisabled() {
    if (left > 0.0f) {
        left = 0.0f;
        Apply(1.0f);
    }
}

void UiPop::Apply(float factor) {
    if (Engine::UiRect* r = rect.Get()) {
        r->size = restSize * factor;
    }
    if (Engine::UiText* t = text.Get()) {
        t->fontSize = restFontSize * factor;
    }
}

} // namespace Game
