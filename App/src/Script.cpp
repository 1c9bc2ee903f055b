/*
 * Plays script commands against the running engine and reports on its scenes. Begin either answers
 * a command at once (expectations, dumps, digests, screenshots) or queues parts, each an optional
 * input followed by a number of frames, which Advance then works through. RunCommand joins the two
 * for one command, and Run does so for a whole script until a command fails or a quit is
 * requested. Find, ScreenCentre and Property are the lookups that the commands and the reports
 * share.
 */
#include "App/Script.h"

#include "Engine/Core/Keyboard.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/GuiPass.h"
#include "Engine/Ui/ImmediateGui.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiInputField.h"
#include "Engine/Ui/UiKeyFocus.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>

namespace App {

namespace {

// The largest float has 39 digits before the point, so with a sign, the point and the at most 4
// decimals asked for here it fits the buffer.
std::string Format(float value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

// ---- running ----

class ScriptRunner::HeadlessInput : public ScriptInput {
public:
    // Keeps only a reference, so the platform must outlive the runner that owns this adapter.
    explicit HeadlessInput(Engine::HeadlessPlatform& p) : platform(p) {}
    void Press(Engine::Vector2 at, int32_t clicks) override { platform.Press(at, clicks); }
    void Move(Engine::Vector2 at) override { platform.Move(at); }
    void Release(Engine::Vector2 at, int32_t clicks) override { platform.Release(at, clicks); }
    void TypeText(std::string_view utf8) override { platform.TypeText(utf8); }
    void PressKey(Engine::Key key, bool shift) override { platform.PressKey(key, shift); }
    float FrameTime() const override { return platform.FrameTime(); }

private:
    Engine::HeadlessPlatform& platform;
};

// `input` is read from `ownInput`, so `ownInput` has to be declared first: members are initialised
// in declaration order, not in the order written here.
ScriptRunner::ScriptRunner(Engine::Runtime& r, Engine::HeadlessPlatform& p, std::ostream& o)
    : runtime(&r), ownInput(std::make_unique<HeadlessInput>(p)), input(ownInput.get()), out(&o) {}

// Borrows the caller's input and leaves `ownInput` empty. The runtime, the input and the stream
// must all outlive the runner.
ScriptRunner::ScriptRunner(Engine::Runtime& r, ScriptInput& i, std::ostream& o)
    : runtime(&r), input(&i), out(&o) {}

ScriptRunner::~ScriptRunner() = default;

// Only '*' is special and case counts; the whole name must match. For "a*c" and "abcc", the star
// first takes nothing, then "b", then "bc" when the first 'c' turns out not to be the last
// character, and the match succeeds.
bool ScriptRunner::Matches(std::string_view pattern, std::string_view name) {
    // Greedy glob with backtracking to the last star.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            // Mismatch after a star: let the star take one more character of the name and try the
            // rest of the pattern again from there. Going back to the last star is enough, as an
            // earlier one could not win anything more.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "ab*" accepts "ab".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

Engine::SceneObject* ScriptRunner::Find(std::string_view pattern, bool activeOnly) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::SceneObject* best = nullptr;
    for (size_t s = 0; s < runtime.SceneCount(); ++s) {
        Engine::Scene& scene = runtime.GetScene(s);
        for (size_t i = 0; i < scene.ObjectCount(); ++i) {
            Engine::SceneObject& object = scene.GetObject(i);
            if ((activeOnly && !object.ActiveInHierarchy()) || !Matches(pattern, object.Name())) {
                continue;
            }
            // Among several matches the highest activation stamp wins; on equal stamps the first
            // one met stays. With `activeOnly` false, inactive objects compete on the same terms.
            if (!best || object.ActivationStamp() > best->ActivationStamp()) {
                best = &object;
            }
        }
    }
    return best;
}

// A UI element answers with the middle of its rectangle on the canvas. Anything else is projected
// through the main camera, from the centre of its collider's bounds if it has one, otherwise from
// its transform's position. With no main camera the world x and y are returned as they are.
Engine::Vector2 ScriptRunner::ScreenCentre(const Engine::SceneObject& object) {
    if (const auto* rect = object.GetComponent<Engine::UiRect>()) {
        return Engine::UiCanvas::ScreenRect(*rect).Center();
    }
    Engine::Vector3 world = object.GetTransform().Position();
    if (const auto* collider = object.GetComponent<Engine::Collider>()) {
        world = collider->WorldBounds().center;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

// An empty optional means the object has no such property, or the name is unknown; that differs
// from an empty string, which is what a renderer or image without a sprite gives for "sprite".
std::optional<std::string> ScriptRunner::Property(const Engine::SceneObject& object,
                                                  std::string_view property) {
    if (property == "active") {
        return object.ActiveInHierarchy() ? "true" : "false";
    }
    if (property == "text") {
        if (const auto* text = object.GetComponent<Engine::UiText>()) {
            return text->text;
        }
        // A text field reads as what it shows, caret included, wherever its label sits.
        if (const auto* field = object.GetComponent<Engine::UiInputField>()) {
            if (const Engine::UiText* shown = field->textLabel.Get()) {
                return shown->text;
            }
        }
        return std::nullopt;
    }
    if (property == "focus") {
        // Whether the keyboard's focus ring is drawn around it.
        return Engine::UiKeyFocus::RingObject() == &object ? "true" : "false";
    }
    if (property == "value") {
        if (const auto* slider = object.GetComponent<Engine::UiSlider>()) {
            // Three decimals here must agree with the format CheckExpectation gives the expected
            // value, since the two are compared as text.
            return Format(slider->Value(), 3);
        }
        return std::nullopt;
    }
    if (property == "gui") {
        // Every text the immediate-mode GUI passes draw this frame, one a line.
        if (!object.ActiveInHierarchy() || !object.GetComponent<Engine::ImmediateGui>()) {
            return std::nullopt;
        }
        // The list outlives the call, so it is cleared before each repaint. Repaint is not told
        // which object was asked about: the object only decides whether there is an answer at all.
        static Engine::DrawList list;
        list.Clear();
        Engine::GuiPass::Repaint(list);
        std::string texts;
        for (const Engine::DrawCommand& command : list.commands) {
            if (command.kind == Engine::DrawCommand::Kind::Text && command.text) {
                texts += *command.text;
                texts += '\n';
            }
        }
        return texts;
    }
    if (property == "sprite") {
        if (const auto* renderer = object.GetComponent<Engine::SpriteRenderer>()) {
            return renderer->sprite ? renderer->sprite->name : std::string();
        }
        if (const auto* image = object.GetComponent<Engine::UiImage>()) {
            return image->sprite ? image->sprite->name : std::string();
        }
    }
    return std::nullopt;
}

// Lists active objects only, in scene order; a property the object lacks is left out of its entry.
std::string ScriptRunner::Dump() {
    std::string json = "{\"frame\":" + std::to_string(Engine::Time::FrameCount()) +
                       ",\"time\":" + Format(static_cast<float>(Engine::Time::TimeSinceStart()), 4) +
                       ",\"objects\":[";
    Engine::Runtime& runtime = Engine::Runtime::Current();
    bool first = true;
    for (size_t s = 0; s < runtime.SceneCount(); ++s) {
        Engine::Scene& scene = runtime.GetScene(s);
        for (size_t i = 0; i < scene.ObjectCount(); ++i) {
            const Engine::SceneObject& object = scene.GetObject(i);
            if (!object.ActiveInHierarchy()) {
                continue;
            }
            json += first ? "{" : ",{";
            first = false;
            json += "\"name\":";
            AppendJsonString(json, object.Name());
            Engine::Vector3 p = object.GetTransform().Position();
            Engine::Vector2 screen = ScreenCentre(object);
            json += ",\"position\":[" + Format(p.x, 3) + "," + Format(p.y, 3) + "," + Format(p.z, 3) + "]";
            // The height is turned over as in FromScriptPoint, so a point read from a dump can be
            // used in a script's press, move or release.
            json += ",\"screen\":[" + Format(screen.x, 1) + "," +
                    Format(static_cast<float>(Engine::Screen::Height()) - screen.y, 1) + "]";
            for (const char* property : {"text", "value", "sprite"}) {
                if (auto value = Property(object, property)) {
                    json += ",\"" + std::string(property) + "\":";
                    AppendJsonString(json, *value);
                }
            }
            json += "}";
        }
    }
    json += "]}";
    return json;
}

// Unlike Dump, this takes in inactive objects and scene names as well. The order of scenes and
// objects affects the result, so the same objects listed in another order give another digest.
std::string ScriptRunner::Digest() {
    // FNV-1a over the fields, each ended by a zero byte so that neighbours cannot run together.
    uint64_t hash = 14695981039346656037ull;
    auto add = [&](std::string_view field) {
        for (char c : field) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        // A zero byte leaves the hash unchanged when XORed in, so the multiplication alone is its
        // whole step.
        hash *= 1099511628211ull;
    };
    auto addNumber = [&](float value) {
        // Rounding to two decimals hides smaller differences in position. A value of -0.001 prints
        // as "-0.00" and 0.001 as "0.00", so the sign is dropped to make both count as the same.
        std::string text = Format(value, 2);
        add(text == "-0.00" ? "0.00" : text);
    };
    Engine::Runtime& runtime = Engine::Runtime::Current();
    for (size_t s = 0; s < runtime.SceneCount(); ++s) {
        Engine::Scene& scene = runtime.GetScene(s);
        add(scene.Name());
        for (size_t i = 0; i < scene.ObjectCount(); ++i) {
            const Engine::SceneObject& object = scene.GetObject(i);
            add(object.Name());
            add(object.ActiveInHierarchy() ? "1" : "0");
            const Engine::Vector3 p = object.GetTransform().Position();
            addNumber(p.x);
            addNumber(p.y);
            addNumber(p.z);
            for (const char* property : {"text", "value", "sprite"}) {
                if (auto value = Property(object, property)) {
                    // The name goes in with the value, so a text "x" and a sprite "x" do not hash
                    // alike.
                    add(property);
                    add(*value);
                }
            }
        }
    }
    // Sixteen hex digits and the terminator. Leading zeros are kept because Report compares
    // digests as text, which also means a script must give them in lower case.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

// Steps at most `maxFrames` frames and returns how many it stepped; a later call picks up where
// this one stopped. With parts of 1 and 10 frames and a limit of 4, both inputs are sent, 1 + 3
// frames are stepped, and 7 frames of the second part remain.
int64_t ScriptRunner::Advance(int64_t maxFrames) {
    int64_t stepped = 0;
    while (nextPart < pending.size() && stepped < maxFrames && !runtime->QuitRequested()) {
        Part& part = pending[nextPart];
        if (part.input) {
            part.input();
            // Cleared once sent, so that resuming a part whose frames ran into the limit does not
            // send its input twice.
            part.input = nullptr;
        }
        while (part.frames > 0 && stepped < maxFrames && !runtime->QuitRequested()) {
            runtime->Step();
            --part.frames;
            ++stepped;
        }
        // A part with zero frames sends its input and moves on without a step. Only exactly zero
        // moves on, so frame counts must not be negative.
        if (part.frames == 0) {
            ++nextPart;
        }
    }
    // A requested quit drops the parts that remain, unsent inputs included, since nothing is
    // stepped while the request stands.
    if (nextPart >= pending.size() || runtime->QuitRequested()) {
        pending.clear();
        nextPart = 0;
    }
    return stepped;
}

// Script points count y from the top of the screen, engine points from the bottom: on a screen 720
// high, y 20 becomes 700.
Engine::Vector2 ScriptRunner::FromScriptPoint(Engine::Vector2 p) const {
    return {p.x, static_cast<float>(Engine::Screen::Height()) - p.y};
}

int ScriptRunner::Run(const Script& script, std::ostream& err) {
    for (const ScriptCommand& c : script.commands) {
        if (const int result = RunCommand(script.file, c, err); result != 0) {
            return result;
        }
        // A quit ends the script as a success, and the commands after it, expectations among them,
        // are not run.
        if (runtime->QuitRequested()) {
            break;
        }
    }
    return 0;
}

namespace {

// The object `pattern` names, or null with a message saying so.
Engine::SceneObject* FindOrSay(const std::string& where, const std::string& pattern, bool activeOnly,
                               std::ostream& err) {
    Engine::SceneObject* object = ScriptRunner::Find(pattern, activeOnly);
    if (!object) {
        err << where << "no " << (activeOnly ? "active " : "") << "scene object matches '" << pattern
            << "'\n";
    }
    return object;
}

// 0 when the expectation holds, else 1 with a message.
int CheckExpectation(const std::string& where, const ScriptCommand& c, std::ostream& err) {
    // An expectation about "active" has to find inactive objects too, or expecting "false" could
    // never succeed.
    Engine::SceneObject* object = FindOrSay(where, c.name, c.property != "active", err);
    if (!object) {
        return 1;
    }
    std::optional<std::string> found = ScriptRunner::Property(*object, c.property);
    std::string expected = c.value;
    if (c.property == "value") {
        // Brings the script's number into the form Property returns: "0.5" becomes "0.500".
        expected = Format(std::strtof(c.value.c_str(), nullptr), 3);
    }
    if (!found) {
        err << where << "'" << object->Name() << "' has no " << c.property << "\n";
        return 1;
    }
    if (c.property == "gui") {
        // One of the drawn texts, whole.
        if (("\n" + *found).find("\n" + expected + "\n") == std::string::npos) {
            err << where << "expected the GUI of '" << object->Name() << "' to show '" << expected
                << "'; it shows:\n"
                << *found;
            return 1;
        }
        return 0;
    }
    if (*found != expected) {
        err << where << "expected " << c.property << " of '" << object->Name() << "' to be '" << expected
            << "', found '" << *found << "'\n";
        return 1;
    }
    return 0;
}

} // namespace

void ScriptRunner::Wait(float seconds) {
    // In double and bounded: a tiny frame time must not overflow the frame count.
    const double frames = std::ceil(static_cast<double>(seconds) / input->FrameTime() - 1e-4);
    Then(nullptr, frames >= 9.0e18 ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(frames));
}

int ScriptRunner::Tap(const std::string& where, const ScriptCommand& c, std::ostream& err) {
    Engine::SceneObject* object = FindOrSay(where, c.name, true, err);
    if (!object) {
        return 1;
    }
    // The point is fixed when the command begins, so press and release land on the same spot even
    // if the object moves or goes away in the frame between them.
    Engine::Vector2 at = ScreenCentre(*object);
    Then([this, at] { input->Press(at, 1); }, 1);
    Then([this, at] { input->Release(at, 1); }, 1);
    return 0;
}

int ScriptRunner::Drag(const std::string& where, const ScriptCommand& c, std::ostream& err) {
    Engine::SceneObject* object = FindOrSay(where, c.name, true, err);
    // The target is looked up only if the first object was found, so a failure prints one message,
    // not two.
    Engine::SceneObject* target = object ? FindOrSay(where, c.target, true, err) : nullptr;
    if (!object || !target) {
        return 1;
    }
    Engine::Vector2 from = ScreenCentre(*object);
    Engine::Vector2 to = ScreenCentre(*target);
    Then([this, from] { input->Press(from, 1); }, 1);
    constexpr int STEPS = 10;
    for (int i = 1; i <= STEPS; ++i) {
        // The last step lands exactly on the target. From x 100 to 200 the moves go to 110, 120
        // and so on up to 200; with the press and the release the drag takes 12 frames.
        const Engine::Vector2 at = Engine::Vector2::Lerp(from, to, static_cast<float>(i) / STEPS);
        Then([this, at] { input->Move(at); }, 1);
    }
    Then([this, to] { input->Release(to, 1); }, 1);
    return 0;
}

// Answers at once from the current state of the scenes and queues no frames.
int ScriptRunner::Report(const std::string& where, const ScriptCommand& c, std::ostream& err) {
    if (c.kind == ScriptCommand::Kind::Dump) {
        *out << Dump() << "\n";
        return 0;
    }
    if (c.kind == ScriptCommand::Kind::Digest) {
        if (std::string found = Digest(); found != c.value) {
            err << where << "expected digest " << c.value << ", found " << found << "\n";
            return 1;
        }
        return 0;
    }
    // This message stands when no screenshot function is set; one that is set receives the string
    // and can put its own reason there.
    std::string error = "screenshots need the offscreen renderer, which this build lacks";
    if (!screenshot || !screenshot(c.name, c.width, c.height, error)) {
        err << where << error << "\n";
        return 1;
    }
    return 0;
}

// The result is settled by Begin, as the queued parts have no way to report a failure. Tap and
// Drag queue nothing when they fail, so the loop has no input left to send then.
int ScriptRunner::RunCommand(const std::string& file, const ScriptCommand& command, std::ostream& err) {
    const int result = Begin(file, command, err);
    while (Busy()) {
        Advance(std::numeric_limits<int64_t>::max());
    }
    return result;
}

// A result of 0 from a command that queues parts means only that it has started: the caller must
// go on calling Advance to send its inputs.
int ScriptRunner::Begin(const std::string& file, const ScriptCommand& c, std::ostream& err) {
    // Whatever an earlier command left unfinished is dropped, so a new one should begin only after
    // the last has been played out.
    pending.clear();
    nextPart = 0;
    const std::string where = file + ":" + std::to_string(c.line) + ": ";
    switch (c.kind) {
    case ScriptCommand::Kind::Frames:
        Then(nullptr, c.frames);
        break;
    case ScriptCommand::Kind::Wait:
        Wait(c.seconds);
        break;
    case ScriptCommand::Kind::Press:
        // The point and the click count are captured by value because the input may be sent long
        // after this call, when the command may no longer exist. The y flip uses the screen height
        // at this moment.
        Then([this, at = FromScriptPoint(c.point), clicks = c.clicks] { input->Press(at, clicks); }, 1);
        break;
    case ScriptCommand::Kind::Move:
        Then([this, at = FromScriptPoint(c.point)] { input->Move(at); }, 1);
        break;
    case ScriptCommand::Kind::Release:
        Then([this, at = FromScriptPoint(c.point), clicks = c.clicks] { input->Release(at, clicks); }, 1);
        break;
    case ScriptCommand::Kind::Tap:
        return Tap(where, c, err);
    case ScriptCommand::Kind::Drag:
        return Drag(where, c, err);
    case ScriptCommand::Kind::Expect:
        return CheckExpectation(where, c, err);
    case ScriptCommand::Kind::Type:
        Then([this, text = c.value] { input->TypeText(text); }, 1);
        break;
    case ScriptCommand::Kind::Key:
        Then([this, key = static_cast<Engine::Key>(c.key), shift = c.shift] { input->PressKey(key, shift); },
             1);
        break;
    case ScriptCommand::Kind::Dump:
    case ScriptCommand::Kind::Digest:
    case ScriptCommand::Kind::Screenshot:
        return Report(where, c, err);
    }
    return 0;
}

} // namespace App
