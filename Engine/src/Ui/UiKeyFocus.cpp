#include "Engine/Ui/UiKeyFocus.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiInputField.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiSlider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Float sums of frame times fall a hair short of the hold.
constexpr float HOLD_TOLERANCE = 0.0001f;
// The arrows weigh a control's distance across the way they point this much more than along it.
constexpr float ACROSS_WEIGHT = 2.0f;
// A control further across than this many times along is not that way at all.
constexpr float ACROSS_LIMIT = 2.0f;

struct Control {
    SceneObject* object;
    Rect rect;
};

struct KeyFocusState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::KeyFocus;
    Weak<SceneObject> focused;
    // The control the ring left when a panel covered it, to go back to when the panel goes.
    Weak<SceneObject> covered;
    bool ringShown = false;
    // The button a key holds down, until the key is up and the hold has lasted.
    Weak<UiButton> held;
    float heldFor = 0.0f;
    bool keyUp = false;
    // Kept between frames so that walking the controls allocates nothing once grown.
    std::vector<Control> controls;
    std::vector<UiCanvas*> canvases;
};

KeyFocusState& State() {
    return Runtime::StateOf<KeyFocusState>();
}

bool TakesFocus(const SceneObject& object) {
    if (const UiButton* button = object.GetComponent<UiButton>();
        button && button->IsActiveAndEnabled() && button->interactable) {
        return true;
    }
    if (const UiSlider* slider = object.GetComponent<UiSlider>();
        slider && slider->IsActiveAndEnabled() && slider->keyStep > 0.0f) {
        return true;
    }
    const UiInputField* field = object.GetComponent<UiInputField>();
    return field && field->IsActiveAndEnabled();
}

bool Reachable(const SceneObject& object, Rect& rect) {
    const UiRect* ui = object.GetComponent<UiRect>();
    if (!ui || !object.ActiveInHierarchy() || !TakesFocus(object) || !UiCanvas::CanvasOf(object)) {
        return false;
    }
    rect = UiCanvas::ScreenRect(*ui);
    const Vector2 centre = rect.Center();
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return screen.Contains(centre) && Runtime::Current().IsUnderPointer(object, centre);
}

void Collect(const SceneObject& object, std::vector<Control>& out) {
    if (!object.ActiveSelf()) {
        return;
    }
    Rect rect;
    if (Reachable(object, rect)) {
        out.push_back({const_cast<SceneObject*>(&object), rect});
    }
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        Collect(t.GetChild(i).Owner(), out);
    }
}

// A stable insertion sort of [begin, end): a screen holds a few controls, and std::stable_sort takes a
// buffer from the heap on every call.
template <typename Less> void SortShort(std::vector<Control>& items, size_t begin, size_t end, Less less) {
    for (size_t i = begin + 1; i < end; ++i) {
        const Control item = items[i];
        size_t j = i;
        for (; j > begin && less(item, items[j - 1]); --j) {
            items[j] = items[j - 1];
        }
        items[j] = item;
    }
}

// The reachable controls in reading order: rows from the top (lower-left origin: higher y first), a
// control whose centre lies within half a height of a row's first joining that row, each row from the
// left.
const std::vector<Control>& Controls() {
    KeyFocusState& state = State();
    // Copied: the reach test picks through the canvases, which rebuilds their shared list.
    state.canvases = UiCanvas::EnabledInDrawOrder();
    state.controls.clear();
    for (const UiCanvas* canvas : state.canvases) {
        Collect(canvas->Owner(), state.controls);
    }
    std::vector<Control>& controls = state.controls;
    SortShort(controls, 0, controls.size(),
              [](const Control& a, const Control& b) { return a.rect.Center().y > b.rect.Center().y; });
    for (size_t start = 0; start < controls.size();) {
        const Control& first = controls[start];
        size_t end = start + 1;
        while (end < controls.size() && first.rect.Center().y - controls[end].rect.Center().y <=
                                            0.5f * std::min(first.rect.height, controls[end].rect.height)) {
            ++end;
        }
        SortShort(controls, start, end,
                  [](const Control& a, const Control& b) { return a.rect.Center().x < b.rect.Center().x; });
        start = end;
    }
    return controls;
}

ptrdiff_t IndexOf(const std::vector<Control>& controls, const SceneObject* object) {
    for (size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].object == object) {
            return static_cast<ptrdiff_t>(i);
        }
    }
    return -1;
}

// Where the ring starts: the default button, else the first control.
SceneObject* StartControl(const std::vector<Control>& controls) {
    for (const Control& control : controls) {
        if (const UiButton* button = control.object->GetComponent<UiButton>(); button && button->isDefault) {
            return control.object;
        }
    }
    return controls.empty() ? nullptr : controls.front().object;
}

SceneObject* FirstButton(bool UiButton::*role) {
    for (const Control& control : Controls()) {
        if (const UiButton* button = control.object->GetComponent<UiButton>(); button && button->*role) {
            return control.object;
        }
    }
    return nullptr;
}

// The nearest control the way (dx, dy) points from `from`, or nullptr.
SceneObject* Nearest(const std::vector<Control>& controls, const SceneObject* from, Vector2 way) {
    const ptrdiff_t at = IndexOf(controls, from);
    if (at < 0) {
        return nullptr;
    }
    const Vector2 origin = controls[static_cast<size_t>(at)].rect.Center();
    SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Control& control : controls) {
        const Vector2 c = control.rect.Center();
        const float along = (c.x - origin.x) * way.x + (c.y - origin.y) * way.y;
        const float across = std::fabs((c.x - origin.x) * way.y - (c.y - origin.y) * way.x);
        // Only what lies that way, within a cone about it.
        if (control.object == from || along < 1.0f || across > ACROSS_LIMIT * along) {
            continue;
        }
        const float score = along + ACROSS_WEIGHT * across;
        if (score < bestScore) {
            bestScore = score;
            best = control.object;
        }
    }
    return best;
}

void LetGoOfField(const SceneObject* object) {
    if (UiInputField* field = object ? object->GetComponent<UiInputField>() : nullptr;
        field && field->IsFocused()) {
        field->Blur();
    }
}

void MoveTo(KeyFocusState& state, SceneObject* next) {
    if (!next) {
        return;
    }
    SceneObject* before = state.focused.Get();
    if (before != next) {
        LetGoOfField(before);
    }
    state.focused = Weak<SceneObject>(next);
    state.ringShown = true;
    // Moving onto a text field is moving into it.
    if (UiInputField* field = next->GetComponent<UiInputField>()) {
        field->Focus();
    }
}

// The control the keys act from: the text field that has the typing, else the ring's.
SceneObject* Current(KeyFocusState& state) {
    if (UiInputField* field = UiInputField::Focused()) {
        state.focused = Weak<SceneObject>(field->Owner());
        return &field->Owner();
    }
    return state.ringShown ? state.focused.Get() : nullptr;
}

void Step(KeyFocusState& state, bool back) {
    const std::vector<Control>& controls = Controls();
    if (controls.empty()) {
        return;
    }
    const ptrdiff_t at = IndexOf(controls, Current(state));
    if (at < 0) {
        MoveTo(state, StartControl(controls));
        return;
    }
    const auto count = static_cast<ptrdiff_t>(controls.size());
    MoveTo(state, controls[static_cast<size_t>((at + (back ? count - 1 : 1)) % count)].object);
}

void Arrow(KeyFocusState& state, Vector2 way) {
    const std::vector<Control>& controls = Controls();
    SceneObject* current = Current(state);
    if (IndexOf(controls, current) < 0) {
        MoveTo(state, StartControl(controls));
        return;
    }
    MoveTo(state, Nearest(controls, current, way));
}

void Press(KeyFocusState& state, SceneObject& object) {
    if (UiButton* button = object.GetComponent<UiButton>()) {
        if (!state.held.Get() && button->KeyPress()) {
            state.held = Weak<UiButton>(*button);
            state.heldFor = 0.0f;
            state.keyUp = false;
        }
        return;
    }
    if (UiInputField* field = object.GetComponent<UiInputField>()) {
        field->Focus();
    }
}

void Activate(KeyFocusState& state) {
    SceneObject* current = Current(state);
    Rect rect;
    if (current && Reachable(*current, rect)) {
        Press(state, *current);
        return;
    }
    if (!state.ringShown) {
        if (SceneObject* main = FirstButton(&UiButton::isDefault)) {
            Press(state, *main);
            return;
        }
    }
    MoveTo(state, StartControl(Controls()));
}

void Slide(KeyFocusState& state, int direction) {
    SceneObject* current = Current(state);
    UiSlider* slider = current ? current->GetComponent<UiSlider>() : nullptr;
    if (slider && state.ringShown) {
        slider->MoveByKey(direction);
        return;
    }
    Arrow(state, {static_cast<float>(direction), 0.0f});
}

void OnKeyDown(KeyFocusState& state, const KeyboardEvent& event) {
    // A field that has the typing keeps its keys but these.
    if (Keyboard::TextInputWanted() && event.key != Key::Tab && event.key != Key::Up &&
        event.key != Key::Down) {
        return;
    }
    switch (event.key) {
    case Key::Escape:
        // The panel on top closes before the screens beneath hear Esc (a pause menu under the settings).
        if (SceneObject* close = FirstButton(&UiButton::isCancel)) {
            Press(state, *close);
            Keyboard::TakePress(Key::Escape);
        }
        break;
    case Key::Tab:
        Step(state, event.shift);
        break;
    case Key::Up:
        Arrow(state, {0, 1});
        break;
    case Key::Down:
        Arrow(state, {0, -1});
        break;
    case Key::Left:
        Slide(state, -1);
        break;
    case Key::Right:
        Slide(state, 1);
        break;
    case Key::Enter:
    case Key::Space:
        Activate(state);
        break;
    default:
        break;
    }
}

// The held button is clicked once its key is up and the hold has lasted; it is let go unclicked when
// it has gone from reach meanwhile.
void UpdateHeld(KeyFocusState& state) {
    UiButton* button = state.held.Get();
    if (!button) {
        state.held.Reset();
        return;
    }
    Rect rect;
    if (!Reachable(button->Owner(), rect)) {
        button->KeyRelease(false);
        state.held.Reset();
        return;
    }
    state.heldFor += Time::DeltaTime();
    if (state.keyUp && state.heldFor + HOLD_TOLERANCE >= UiKeyFocus::HOLD_SECONDS) {
        state.held.Reset();
        button->KeyRelease(true);
    }
}

// The ring's control gone from reach: back to the one a panel covered, else to the start.
void KeepInReach(KeyFocusState& state) {
    if (!state.ringShown) {
        return;
    }
    SceneObject* focused = state.focused.Get();
    Rect rect;
    if (focused && Reachable(*focused, rect)) {
        return;
    }
    SceneObject* covered = state.covered.Get();
    if (covered && covered != focused && Reachable(*covered, rect)) {
        state.covered.Reset();
        state.focused = Weak<SceneObject>(covered);
        return;
    }
    const std::vector<Control>& controls = Controls();
    if (controls.empty()) {
        return; // nothing to show it on yet: the ring waits for the next screen's controls
    }
    if (focused && focused->ActiveInHierarchy()) {
        state.covered = Weak<SceneObject>(focused);
    }
    state.focused = Weak<SceneObject>(StartControl(controls));
}

} // namespace

const SceneObject* UiKeyFocus::RingObject() {
    KeyFocusState* state = Runtime::StateIfMade<KeyFocusState>();
    if (!state || !state->ringShown) {
        return nullptr;
    }
    // What the rest of the frame did (a panel opened by a click after the keys were read) counts.
    KeepInReach(*state);
    return state->focused.Get();
}

SceneObject* UiKeyFocus::Focused() {
    KeyFocusState* state = Runtime::StateIfMade<KeyFocusState>();
    return state ? Current(*state) : nullptr;
}

void UiKeyFocus::FocusOrder(std::vector<SceneObject*>& out) {
    out.clear();
    for (const Control& control : Controls()) {
        out.push_back(control.object);
    }
}

bool UiKeyFocus::IsReachable(const SceneObject& object) {
    Rect rect;
    return Reachable(object, rect);
}

void UiKeyFocus::OnCreated() {
    State().ringShown = false;
}

void UiKeyFocus::OnDestroying() {
    if (KeyFocusState* state = Runtime::StateIfMade<KeyFocusState>()) {
        if (UiButton* button = state->held.Get()) {
            button->KeyRelease(false);
        }
        state->held.Reset();
        state->ringShown = false;
    }
}

void UiKeyFocus::OnFrame() {
    KeyFocusState& state = State();
    if (Input::PointerPressedThisFrame()) {
        state.ringShown = false;
        state.covered.Reset();
    }
    // Where the last frame's changes left it: the keys act from there.
    KeepInReach(state);
    for (size_t i = 0; i < Keyboard::EventCount(); ++i) {
        const KeyboardEvent& event = Keyboard::EventAt(i);
        if (event.kind == KeyboardEvent::Kind::KeyUp &&
            (event.key == Key::Enter || event.key == Key::Space || event.key == Key::Escape)) {
            state.keyUp = true;
        } else if (event.kind == KeyboardEvent::Kind::KeyDown) {
            OnKeyDown(state, event);
        }
    }
    UpdateHeld(state);
    KeepInReach(state);
}

} // namespace Engine
