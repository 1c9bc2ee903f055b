/*
 * Checks how a repaint test compares each draw list with the one it saw before and decides whether
 * drawing is needed. NeedsDrawing gives a yes or no, while Compare also tells a partial change
 * from a whole one and leaves the changed command indices in ChangedCommands. Both remember the
 * frame they are given, so the order of calls matters: a first call sets the baseline, a change
 * follows, and the next call is judged against it. Changes are made in the list itself and also
 * behind its pointers, in the label and the texture.
 */
#include "Engine/Render/RepaintCheck.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::DrawCommand;
using Engine::DrawList;
using Engine::RepaintCheck;

// A frame as a play builds one: a sprite, a label and a mesh, pointing at a texture and a string that
// outlive the list and change in place, as a scene's do.
struct Frame {
    // The commands hold raw pointers to these two textures and to the label, so the Frame must
    // outlive any list copied from it.
    std::shared_ptr<Engine::Texture> texture = std::make_shared<Engine::Texture>("Art", 4, 4);
    std::shared_ptr<Engine::Texture> other = std::make_shared<Engine::Texture>("Other", 4, 4);
    std::string label = "Served 3";
    DrawList list;

    Frame() {
        // The order of the three commands matters to the tests, which address them by index: 0 is
        // the sprite, 1 the label, 2 the mesh.
        DrawCommand sprite;
        sprite.kind = DrawCommand::Kind::Sprite;
        sprite.screenRect = {10, 20, 100, 100};
        sprite.texture = texture.get();
        sprite.sourceRect = {0, 0, 4, 4};
        list.commands.push_back(sprite);

        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.screenRect = {0, 0, 200, 40};
        // Points at the member string, so assigning to label changes what the command shows
        // without touching the list. A check that compared only pointers would miss it.
        text.text = &label;
        text.fontSize = 24;
        list.commands.push_back(text);

        DrawCommand mesh;
        mesh.kind = DrawCommand::Kind::Geometry;
        // Shares the sprite's texture, so touching that texture affects commands 0 and 2 but not
        // the label.
        mesh.texture = texture.get();
        mesh.vertexCount = 3;
        mesh.indexCount = 3;
        list.commands.push_back(mesh);
        list.vertices = {
            {{0, 0}, {1, 1, 1, 1}, {0, 0}}, {{50, 0}, {1, 1, 1, 1}, {1, 0}}, {{0, 50}, {1, 1, 1, 1}, {0, 1}}};
        list.indices = {0, 1, 2};
    }
};

TEST(RepaintCheck, TheFirstFrameIsDrawnAndTheSameFrameAgainIsNot) {
    Frame frame;
    RepaintCheck check;
    EXPECT_TRUE(check.NeedsDrawing(frame.list));
    EXPECT_FALSE(check.NeedsDrawing(frame.list));
    // Built again from scratch, equal field by field: still the same picture.
    DrawList rebuilt = frame.list;
    // The copy has its own command, vertex and index storage but the same texture and label
    // pointers, so equality has to be found by content rather than by the list's address.
    EXPECT_FALSE(check.NeedsDrawing(rebuilt));
}

TEST(RepaintCheck, EveryChangeToThePictureIsDrawnOnceAndThenKept) {
    struct Case {
        const char* what;
        // Applied to a frame the check has already seen; it may edit the list, the label or the
        // texture.
        std::function<void(Frame&)> change;
    };
    const Case cases[] = {
        {"a sprite moved (a tween, a camera that moved)",
         [](Frame& f) { f.list.commands[0].screenRect.x += 0.5f; }},
        {"a sprite resized (the window's size)", [](Frame& f) { f.list.commands[0].screenRect.width = 90; }},
        {"a sprite faded", [](Frame& f) { f.list.commands[0].color.a = 0.5f; }},
        {"a sprite turned", [](Frame& f) { f.list.commands[0].rotationDegrees = 3; }},
        {"a sprite flipped", [](Frame& f) { f.list.commands[0].flipX = true; }},
        {"another frame of an animation", [](Frame& f) { f.list.commands[0].texture = f.other.get(); }},
        {"another part of the texture", [](Frame& f) { f.list.commands[0].sourceRect.x = 2; }},
        {"the texture's pixels drawn anew", [](Frame& f) { f.texture->Touch(); }},
        {"a label's text changed in place", [](Frame& f) { f.label = "Served 4"; }},
        {"a label's size", [](Frame& f) { f.list.commands[1].fontSize = 30; }},
        {"a label made bold", [](Frame& f) { f.list.commands[1].bold = true; }},
        {"a mesh's vertex moved", [](Frame& f) { f.list.vertices[1].position.x = 51; }},
        {"a vertex's colour", [](Frame& f) { f.list.vertices[2].color.g = 0.5f; }},
        {"a vertex's texture point", [](Frame& f) { f.list.vertices[2].uv.y = 0.5f; }},
        {"the triangles' order",
         [](Frame& f) {
             // The same three indices with the last two swapped: count and vertices are unchanged,
             // so only comparing index values finds it.
             f.list.indices = {0, 2, 1};
         }},
        {"a particle appeared", [](Frame& f) { f.list.commands.push_back(f.list.commands[0]); }},
        {"something went", [](Frame& f) { f.list.commands.pop_back(); }},
        {"a camera's background",
         [](Frame& f) {
             DrawCommand clear;
             clear.screenRect = {0, 0, 540, 960};
             // Inserting at the front shifts the sprite, label and mesh one place along, so no
             // command lines up with its old index.
             f.list.commands.insert(f.list.commands.begin(), clear);
         }},
        {"a clip set", [](Frame& f) { f.list.commands[0].kind = DrawCommand::Kind::Clip; }},
    };
    for (const Case& c : cases) {
        // Each case gets a new frame and a new check, so one change cannot carry over into the
        // next.
        Frame frame;
        RepaintCheck check;
        ASSERT_TRUE(check.NeedsDrawing(frame.list));
        c.change(frame);
        EXPECT_TRUE(check.NeedsDrawing(frame.list)) << c.what;
        // The second call passes the same list, so it is false only if the previous call stored
        // the changed content, including text and pixels changed in place.
        EXPECT_FALSE(check.NeedsDrawing(frame.list)) << c.what << ": the changed frame was not kept";
    }
}

// A change where the lists line up names the commands that differ, so that only where they draw is
// drawn again; anything else is drawn whole.
TEST(RepaintCheck, NamesTheCommandsThatChangedOrAsksForTheWholeFrame) {
    using Change = RepaintCheck::Change;
    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        Change expected;
        // Indices into the list's commands, in ascending order; left empty and not compared unless
        // expected is Some.
        std::vector<uint32_t> commands;
    };
    const Case cases[] = {
        {"nothing", [](Frame&) {}, Change::None, {}},
        {"a sprite moved", [](Frame& f) { f.list.commands[0].screenRect.x += 1; }, Change::Some, {0}},
        {"a label's text and a mesh's vertex",
         [](Frame& f) {
             // Two changes in one frame: the string belongs to command 1 and vertex 0 to the mesh,
             // command 2, so both indices are expected and the sprite's is not.
             f.label = "Served 4";
             f.list.vertices[0].uv.x = 0.5f;
         },
         Change::Some,
         {1, 2}},
        {"the texture's pixels: everything showing it",
         [](Frame& f) { f.texture->Touch(); },
         Change::Some,
         {0, 2}},
        {"a command more",
         [](Frame& f) { f.list.commands.push_back(f.list.commands[0]); },
         Change::Whole,
         {}},
        {"a clip", [](Frame& f) { f.list.commands[1].kind = DrawCommand::Kind::Clip; }, Change::Whole, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame frame;
        RepaintCheck check;
        // With nothing to compare against, the first frame counts as Whole, and it becomes the
        // baseline for the change below.
        ASSERT_EQ(check.Compare(frame.list), Change::Whole); // the first frame
        c.change(frame);
        EXPECT_EQ(check.Compare(frame.list), c.expected);
        // The changed indices are checked only for Some, since None and Whole name no particular
        // commands.
        if (c.expected == Change::Some) {
            EXPECT_EQ(check.ChangedCommands(), c.commands);
        }
        // Compare has taken over the changed frame, so the same list now differs in nothing.
        EXPECT_EQ(check.Compare(frame.list), Change::None);
    }
}

TEST(RepaintCheck, ARequestedRepaintDrawsTheSameFrameOnce) {
    Frame frame;
    RepaintCheck check;
    check.NeedsDrawing(frame.list);
    // The request overrides the comparison for one call; the call after it compares as usual and
    // finds the frame equal.
    check.RequestRepaint();
    EXPECT_TRUE(check.NeedsDrawing(frame.list));
    EXPECT_FALSE(check.NeedsDrawing(frame.list));
}

TEST(RepaintCheck, ALabelThatComesBackAfterAFrameWithoutItIsCompared) {
    // Fewer labels than before, then as many again: the kept texts must follow.
    Frame frame;
    RepaintCheck check;
    check.NeedsDrawing(frame.list);
    DrawList without = frame.list;
    // Index 1 is the label, so the sprite and mesh remain and the frame has no text at all.
    without.commands.erase(without.commands.begin() + 1);
    EXPECT_TRUE(check.NeedsDrawing(without));
    EXPECT_TRUE(check.NeedsDrawing(frame.list));
    // Changed in place after the label came back. This is noticed only if the check kept the text
    // "Served 3" again on the previous call, rather than losing it with the frame that had no
    // label.
    frame.label = "Served 9";
    EXPECT_TRUE(check.NeedsDrawing(frame.list));
}

} // namespace
