/*
 * Runs the enabled immediate-mode panels for pointer events and for drawing. Each panel gets a
 * Layout pass and then the real one, both through the shared GuiEvent and with a fresh layout.
 * Deliver goes from the topmost panel down and stops once the event is used; Repaint goes from the
 * bottom up, while Add appends the panels' commands to the target list.
 */
#include "Engine/Ui/GuiPass.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Ui/GuiEvent.h"
#include "Engine/Ui/GuiLayout.h"
#include "Engine/Ui/ImmediateGui.h"

#include <deque>
#include <exception>
#include <string>
#include <vector>

namespace Engine {

namespace {

struct PassState : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::GuiPass;
    // Kept between passes so that a warm pass allocates nothing.
    std::vector<Weak<ImmediateGui>> panels;
    // The list a repaint pass draws into, set only while it runs.
    DrawList* target = nullptr;
    // A deque keeps its strings in place as it grows, so the commands' text pointers stay good.
    std::deque<std::string> texts;
    // How many strings this repaint has taken. Setting it back to zero reuses them along with
    // their capacity.
    size_t textsUsed = 0;
};

PassState& Pass() {
    return Runtime::StateOf<PassState>();
}

// Lowest order first; equal orders in the order they were enabled.
std::vector<Weak<ImmediateGui>>& CollectPanels() {
    std::vector<Weak<ImmediateGui>>& panels = Pass().panels;
    panels.clear();
    for (size_t i = 0; i < ImmediateGui::EnabledCount(); ++i) {
        ImmediateGui* gui = &ImmediateGui::EnabledAt(i);
        size_t at = panels.size();
        panels.emplace_back();
        // The strict comparison stops at an equal order: panels enabled with orders 2, 1, 2 end as
        // 1, first 2, second 2.
        for (; at > 0 && panels[at - 1]->order > gui->order; --at) {
            panels[at] = panels[at - 1];
        }
        panels[at] = Weak<ImmediateGui>(gui);
    }
    return panels;
}

} // namespace

class GuiPassRunner {
public:
    static void Run(ImmediateGui& gui, GuiEvent& event) {
        // Drops areas that the previous pass left open and puts the cursor back at the top.
        GuiLayout::Reset();
        try {
            // What a panel throws is logged here, so the remaining panels still get their turn.
            gui.OnGuiEvent(event);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("Unknown exception");
        }
    }
};

bool GuiPass::Deliver(const PointerEvent& pointer) {
    if (ImmediateGui::EnabledCount() == 0 || pointer.kind == PointerEvent::Kind::Move) {
        return false;
    }
    const std::vector<Weak<ImmediateGui>>& panels = CollectPanels();
    GuiEvent& event = GuiEvent::Current();
    const GuiEvent::Type type =
        pointer.kind == PointerEvent::Kind::Press ? GuiEvent::Type::PointerDown : GuiEvent::Type::PointerUp;
    // The panel drawn last lies on top, so it is asked first.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        // If this panel is skipped before its first pass, the check below must not see a used flag
        // left by an earlier event.
        event.used = false;
        for (GuiEvent::Type pass : {GuiEvent::Type::Layout, type}) {
            // Fetched again for each pass, because the Layout pass may destroy or disable the
            // panel.
            ImmediateGui* gui = it->Get();
            if (!gui || !gui->IsActiveAndEnabled()) {
                break;
            }
            event.type = pass;
            event.mousePosition = GuiEvent::ScreenToGui(pointer.screenPosition);
            event.clickCount = pointer.clickCount;
            event.used = false;
            GuiPassRunner::Run(*gui, event);
        }
        // Only use in the pointer pass counts. If the panel went away after Layout, the type is
        // still Layout and the next panel is asked.
        if (event.used && event.type == type) {
            return true;
        }
    }
    return false;
}

void GuiPass::Repaint(DrawList& list) {
    if (ImmediateGui::EnabledCount() == 0) {
        return;
    }
    const std::vector<Weak<ImmediateGui>>& panels = CollectPanels();
    PassState& state = Pass();
    state.target = &list;
    // The strings are overwritten from here on, so text pointers in commands from an earlier
    // repaint hold only until this point.
    state.textsUsed = 0;
    GuiEvent& event = GuiEvent::Current();
    for (const Weak<ImmediateGui>& handle : panels) {
        for (GuiEvent::Type pass : {GuiEvent::Type::Layout, GuiEvent::Type::Repaint}) {
            ImmediateGui* gui = handle.Get();
            if (!gui || !gui->IsActiveAndEnabled()) {
                break;
            }
            event.type = pass;
            event.mousePosition = GuiEvent::ScreenToGui(Input::PointerPosition());
            event.clickCount = 0;
            event.used = false;
            GuiPassRunner::Run(*gui, event);
        }
    }
    state.target = nullptr;
}

bool GuiPass::IsRepainting() {
    // Both tests are needed: the target is also set during Layout passes, and the event's type
    // stays Repaint after the last panel has drawn.
    return Pass().target != nullptr && GuiEvent::Current().type == GuiEvent::Type::Repaint;
}

void GuiPass::Add(DrawCommand command, const char* text, size_t textLength) {
    PassState& pass = Pass();
    if (!pass.target) {
        return;
    }
    if (text) {
        if (pass.textsUsed == pass.texts.size()) {
            pass.texts.emplace_back();
        }
        std::string& stored = pass.texts[pass.textsUsed++];
        // The command keeps a pointer, so the text is copied to storage that outlives the caller's
        // buffer.
        stored.assign(text, textLength);
        command.text = &stored;
    }
    pass.target->commands.push_back(command);
}

} // namespace Engine
