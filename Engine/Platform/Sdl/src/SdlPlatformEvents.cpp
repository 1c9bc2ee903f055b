#include "Engine/Core/Keyboard.h"
#include "Engine/Core/WindowFocus.h"
#include "Engine/Platform/SdlPlatform.h"

#include "SdlPlatformState.h"

#include <algorithm>

namespace Engine {

namespace {

Key ToKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    switch (code) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_F1:
        return Key::F1;
    case SDLK_F11:
        return Key::F11;
    case SDLK_F12:
        return Key::F12;
    default:
        return Key::Other;
    }
}

} // namespace

// Turns one frame's SDL events into pointer events, keys and the window's changes.
struct SdlPlatform::Events {
    using Owner = State::PointerOwner;

    SdlPlatform& platform;
    State& state;
    std::vector<PointerEvent>& events;
    const size_t firstNew;

    void Pointer(PointerEvent::Kind kind, Vector2 at, int32_t clicks = 1) {
        state.lastPointer = at;
        // A flood of moves between two presses only needs its last position.
        if (kind == PointerEvent::Kind::Move && events.size() > firstNew &&
            events.back().kind == PointerEvent::Kind::Move) {
            events.back().screenPosition = at;
            return;
        }
        events.push_back({kind, at, clicks});
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT:
            platform.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            Window(e.window);
            break;
        case SDL_TEXTINPUT:
            Keyboard::Apply(KeyboardEvent::Typed(e.text.text));
            break;
        case SDL_KEYUP:
            Keyboard::Apply(KeyboardEvent::Up(ToKey(e.key.keysym.sym)));
            break;
        case SDL_KEYDOWN:
            KeyDown(e.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            Mouse(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Finger(e.type, e.tfinger);
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The device lost every texture: upload again from the pixels we keep.
            state.drawer->ForgetTextures();
            state.repaint.RequestRepaint();
            break;
        case SDL_RENDER_TARGETS_RESET:
            state.repaint.RequestRepaint();
            break;
        default:
            break;
        }
    }

    void Window(const SDL_WindowEvent& e) {
        switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            platform.RequestQuit();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            platform.minimised = true;
            WindowFocus::NoteLost();
            platform.ReleasePointer(events);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            platform.minimised = false;
            state.repaint.RequestRepaint();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // What the window showed may be gone: the next frame is drawn whole.
            state.repaint.RequestRepaint();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            state.SyncRefreshRate();
            state.repaint.RequestRepaint();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Whatever was being dragged is let go, not left stuck to a pointer we no longer see.
            platform.ReleasePointer(events);
            WindowFocus::NoteLost();
            break;
        default:
            break;
        }
    }

    void KeyDown(const SDL_KeyboardEvent& e) {
        // Held keys repeat as further presses (a held Backspace keeps deleting).
        Keyboard::Apply(KeyboardEvent::Down(ToKey(e.keysym.sym), (e.keysym.mod & KMOD_SHIFT) != 0));
        // While a text field takes typing, keys are its own and never the game's; screenshots still work.
        if (e.repeat || (Keyboard::TextInputWanted() && e.keysym.sym != SDLK_F12)) {
            return;
        }
        switch (e.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            platform.RunKeyAction(KeyAction::Back);
            break;
        case SDLK_F11:
            platform.RunKeyAction(KeyAction::ToggleFullscreen);
            break;
        case SDLK_F12:
            platform.RunKeyAction(KeyAction::Screenshot);
            break;
        case SDLK_m:
            platform.RunKeyAction(KeyAction::ToggleMute);
            break;
        default:
            break;
        }
    }

    // Touches also arrive as synthesised mouse events; the finger events are the ones used.
    void Mouse(const SDL_Event& e) {
        if (e.type == SDL_MOUSEMOTION) {
            if (e.motion.which != SDL_TOUCH_MOUSEID && state.owner != Owner::Finger) {
                Pointer(PointerEvent::Kind::Move,
                        state.WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            return;
        }
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
            return;
        }
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (state.owner != (down ? Owner::None : Owner::Mouse)) {
            return;
        }
        state.owner = down ? Owner::Mouse : Owner::None;
        Pointer(down ? PointerEvent::Kind::Press : PointerEvent::Kind::Release,
                state.WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                std::max<int32_t>(e.button.clicks, 1));
    }

    // One finger is the pointer: the first down, until it lifts.
    void Finger(Uint32 type, const SDL_TouchFingerEvent& e) {
        if (type == SDL_FINGERDOWN) {
            if (state.owner == Owner::None) {
                state.owner = Owner::Finger;
                state.finger = e.fingerId;
                Pointer(PointerEvent::Kind::Press, state.FingerToScreen(e));
            }
            return;
        }
        if (state.owner != Owner::Finger || e.fingerId != state.finger) {
            return;
        }
        if (type == SDL_FINGERUP) {
            state.owner = Owner::None;
            Pointer(PointerEvent::Kind::Release, state.FingerToScreen(e));
        } else {
            Pointer(PointerEvent::Kind::Move, state.FingerToScreen(e));
        }
    }
};

void SdlPlatform::ReleasePointer(std::vector<PointerEvent>& events) {
    if (state->owner != State::PointerOwner::None) {
        state->owner = State::PointerOwner::None;
        events.push_back({PointerEvent::Kind::Release, state->lastPointer});
    }
}

bool SdlPlatform::PollEvents(std::vector<PointerEvent>& events) {
    Events handler{*this, *state, events, events.size()};
    // Text input (and a screen keyboard where there is one) is on only while something takes it.
    if (Keyboard::TextInputWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (Keyboard::TextInputWanted()) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    // A resize is known before the events are mapped, so that they land where the new frame shows.
    SDL_PumpEvents();
    state->SyncScreenSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handler.Handle(e);
    }
#if defined(__EMSCRIPTEN__)
    // The browser calls no frame while the tab is hidden (and the page pauses the loop): never wait here.
    return !quitRequested;
#endif
    // Minimised: wait here, so that no frame runs, until the window comes back or the player quits.
    bool paused = false;
    while (minimised && !quitRequested) {
        paused = true;
        if (SDL_WaitEventTimeout(&e, 250)) {
            handler.Handle(e);
        }
    }
    if (paused) {
        state->clock.Restart(Seconds());
        state->pacer.Resync(Seconds());
    }
    return !quitRequested;
}

} // namespace Engine
