#include "App/DrivenPlatform.h"

#include "App/Numbers.h"
#include "Engine/Core/Screen.h"
#include "Engine/Platform/HeadlessPlatform.h"

#include <cstdio>
#include <ostream>

namespace App {

namespace {

// Two decimals, as the script is written and read back: the live play goes on with the value the
// replay will read.
float ScriptNumber(float value, std::string& text) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    text = buffer;
    // Whole numbers without their decimals.
    if (text.size() > 3 && text.compare(text.size() - 3, 3, ".00") == 0) {
        text.resize(text.size() - 3);
    }
    if (text == "-0") {
        text = "0";
    }
    float parsed = 0.0f;
    ParseFiniteNumber(text, parsed);
    return parsed;
}

// Typed text as a `type` line reads it back: quoted when its ends are blank or it starts with a quote.
std::string TypeLine(std::string_view text) {
    const bool plain = text.front() != '"' && text.front() != ' ' && text.front() != '\t' &&
                       text.back() != ' ' && text.back() != '\t';
    if (plain) {
        return "type " + std::string(text);
    }
    std::string line = "type \"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            line += '\\';
        }
        line += c;
    }
    return line + "\"";
}

} // namespace

DrivenPlatform::DrivenPlatform(Engine::Platform& innerPlatform, float seconds)
    : inner(innerPlatform), frameTime(seconds) {}

void DrivenPlatform::SetScripted(bool on) {
    scripted = on;
    scriptQueued = {};
    // What the player did before the script is not played into it.
    playerQueued.clear();
}

void DrivenPlatform::PlayerKey(Engine::Key key) {
    if (!scripted) {
        playerQueued.push_back({{}, {Engine::KeyboardEvent::Down(key), Engine::KeyboardEvent::Up(key)}});
    }
}

void DrivenPlatform::Press(Engine::Vector2 at, int32_t clicks) {
    scriptQueued.pointer.push_back({Engine::PointerEvent::Kind::Press, at, clicks});
}

void DrivenPlatform::Move(Engine::Vector2 at) {
    scriptQueued.pointer.push_back({Engine::PointerEvent::Kind::Move, at});
}

void DrivenPlatform::Release(Engine::Vector2 at, int32_t clicks) {
    scriptQueued.pointer.push_back({Engine::PointerEvent::Kind::Release, at, clicks});
}

void DrivenPlatform::TypeText(std::string_view utf8) {
    // As the headless platform cuts it: whole characters, a bad byte on its own.
    while (!utf8.empty()) {
        Engine::KeyboardEvent event = Engine::KeyboardEvent::Typed(utf8);
        const size_t taken = event.textLength > 0 ? event.textLength : 1;
        if (event.textLength == 0) {
            event = Engine::KeyboardEvent::Typed(utf8.substr(0, 1));
        }
        scriptQueued.keys.push_back(event);
        utf8.remove_prefix(taken);
    }
}

void DrivenPlatform::PressKey(Engine::Key key, bool shift) {
    scriptQueued.keys.push_back(Engine::KeyboardEvent::Down(key, shift));
    scriptQueued.keys.push_back(Engine::KeyboardEvent::Up(key));
}

void DrivenPlatform::Attached(Engine::Runtime& runtime) {
    inner.Attached(runtime);
}

float DrivenPlatform::NextFrameTime() {
    // The inner clock ticks on, so that real time takes over again without a jump.
    const float real = inner.NextFrameTime();
    return held || scripted || recordOut ? frameTime : real;
}

void DrivenPlatform::Present(Engine::Runtime& runtime) {
    if (drawing) {
        inner.Present(runtime);
    }
}

void DrivenPlatform::TakeInnerInput(std::vector<Engine::PointerEvent>& events, size_t firstNew,
                                    std::vector<Engine::PointerEvent>& pointer,
                                    std::vector<Engine::KeyboardEvent>& keys) {
    pointer.assign(events.begin() + static_cast<std::ptrdiff_t>(firstNew), events.end());
    events.resize(firstNew);
    for (size_t i = 0; i < Engine::Keyboard::EventCount(); ++i) {
        keys.push_back(Engine::Keyboard::EventAt(i));
    }
    // Taken back: the keys held so far are let go, whether text is wanted stays as it was.
    const bool wanted = Engine::Keyboard::TextInputWanted();
    Engine::Keyboard::Reset();
    Engine::Keyboard::SetTextInputWanted(wanted);
}

void DrivenPlatform::QueueRecorded(const std::vector<Engine::PointerEvent>& pointer,
                                   const std::vector<Engine::KeyboardEvent>& keys) {
    for (const Engine::PointerEvent& event : pointer) {
        // Moves between two other events need only their last place.
        if (event.kind == Engine::PointerEvent::Kind::Move && !playerQueued.empty() &&
            playerQueued.back().keys.empty() && playerQueued.back().pointer.size() == 1 &&
            playerQueued.back().pointer[0].kind == Engine::PointerEvent::Kind::Move) {
            playerQueued.back().pointer[0] = event;
            continue;
        }
        playerQueued.push_back({{event}, {}});
    }
    for (const Engine::KeyboardEvent& event : keys) {
        // A key goes in as a script's key does: down and up in one frame.
        if (event.kind == Engine::KeyboardEvent::Kind::KeyDown && event.key != Engine::Key::Other) {
            playerQueued.push_back({{},
                                    {Engine::KeyboardEvent::Down(event.key, event.shift),
                                     Engine::KeyboardEvent::Up(event.key)}});
        } else if (event.kind == Engine::KeyboardEvent::Kind::Text && event.textLength > 0) {
            const std::string_view text = event.Text();
            if (text.find_first_of("\r\n") == std::string_view::npos) {
                playerQueued.push_back({{}, {event}});
            }
        }
    }
}

void DrivenPlatform::Deliver(const Action& action, std::vector<Engine::PointerEvent>& events) {
    events.insert(events.end(), action.pointer.begin(), action.pointer.end());
    for (const Engine::KeyboardEvent& key : action.keys) {
        Engine::Keyboard::Apply(key);
    }
}

bool DrivenPlatform::PollEvents(std::vector<Engine::PointerEvent>& events) {
    const size_t firstNew = events.size();
    const bool open = inner.PollEvents(events);
    if (!held && !scripted && !recordOut && playerQueued.empty()) {
        return open;
    }
    std::vector<Engine::PointerEvent> pointer;
    std::vector<Engine::KeyboardEvent> keys;
    TakeInnerInput(events, firstNew, pointer, keys);
    if (scripted) {
        // The player's input is dropped: the script's goes in.
        Deliver(scriptQueued, events);
        scriptQueued = {};
        return open;
    }
    if (recordOut) {
        ++frame;
        lastDigest = ScriptRunner::Digest();
    }
    QueueRecorded(pointer, keys);
    if (held || !open) {
        return open;
    }
    if (!recordOut) {
        // Let go after a hold: what waited goes in at once.
        for (const Action& action : playerQueued) {
            Deliver(action, events);
        }
        playerQueued.clear();
        return open;
    }
    WriteHeldLine();
    if (!playerQueued.empty()) {
        Action action = std::move(playerQueued.front());
        playerQueued.pop_front();
        // The place the script line names is the place the play gets.
        for (Engine::PointerEvent& event : action.pointer) {
            const Engine::Vector2 script =
                map ? map(event.screenPosition)
                    : Engine::Vector2{event.screenPosition.x,
                                      static_cast<float>(Engine::Screen::Height()) - event.screenPosition.y};
            std::string x;
            std::string y;
            const Engine::Vector2 read{ScriptNumber(script.x, x), ScriptNumber(script.y, y)};
            // On a screen of the headless size the play gets the very point the replay reads.
            if (!map || (Engine::Screen::Width() == Engine::HeadlessPlatform::DEFAULT_WIDTH &&
                         Engine::Screen::Height() == Engine::HeadlessPlatform::DEFAULT_HEIGHT)) {
                event.screenPosition = {read.x, static_cast<float>(Engine::Screen::Height()) - read.y};
            }
            static const char* const VERBS[] = {"press", "move", "release"};
            heldLine = std::string(VERBS[static_cast<int>(event.kind)]) + " " + x + " " + y;
            if (event.kind != Engine::PointerEvent::Kind::Move && event.clickCount != 1) {
                heldLine += " " + std::to_string(event.clickCount);
            }
        }
        if (action.pointer.empty()) {
            const Engine::KeyboardEvent& key = action.keys.front();
            heldLine = key.kind == Engine::KeyboardEvent::Kind::Text
                           ? TypeLine(key.Text())
                           : "key " + std::string(key.shift ? "Shift+" : "") +
                                 std::string(Engine::Keyboard::NameOf(key.key));
        }
        WriteFramesUpTo(frame - 1);
        heldLineFrame = frame;
        Deliver(action, events);
    }
    return open;
}

void DrivenPlatform::StartRecording(std::ostream& out, uint64_t seed, const std::string& note,
                                    PointMap pointMap) {
    recordOut = &out;
    map = std::move(pointMap);
    frame = 0;
    written = 0;
    heldLine.clear();
    *recordOut << "# " << note << "\n# seed " << seed << "\n";
}

void DrivenPlatform::WriteFramesUpTo(int64_t last) {
    if (last > written) {
        *recordOut << "frames " << (last - written) << "\n";
        written = last;
    }
}

void DrivenPlatform::WriteHeldLine() {
    if (!heldLine.empty()) {
        *recordOut << heldLine << "\n";
        written = heldLineFrame;
        heldLine.clear();
    }
}

void DrivenPlatform::FinishRecording() {
    if (!recordOut) {
        return;
    }
    if (lastDigest.empty()) {
        lastDigest = ScriptRunner::Digest();
    }
    // The last frame's action, if it had one, comes after the digest: it may be what quit the game.
    const bool lastFrameActed = !heldLine.empty() && heldLineFrame == frame;
    if (!lastFrameActed) {
        WriteHeldLine();
    }
    WriteFramesUpTo(frame - 1);
    *recordOut << "digest " << lastDigest << "\n";
    if (lastFrameActed) {
        *recordOut << heldLine << "\n";
        heldLine.clear();
    }
    recordOut->flush();
    recordOut = nullptr;
}

} // namespace App
