/*
 * Draws small command lists into memory and checks the resulting pixels, the renderer's counters
 * and its error messages. Helpers build the commands, which point to textures and strings owned by
 * the test. Later tests compare two renderers: one that keeps its caches against a fresh one, and
 * one that redraws just what changed against one that draws the whole list. PixelAt counts rows
 * from the bottom, while the vector from Pixels starts with the top row.
 */
#include "LogCapture.h"

#include "Engine/Render/DrawList.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/Texture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::DrawCommand;
using Engine::DrawList;
using Engine::OffscreenRenderer;
using Engine::Rect;
using Engine::Texture;

constexpr uint32_t RED = 0xFF0000FFu; // packed as Texture pixels: bytes R, G, B, A
// Read from the high end, the number is alpha, blue, green, red, so the green byte is the second
// from the right.
constexpr uint32_t GREEN = 0xFF00FF00u;
constexpr uint32_t BLUE = 0xFFFF0000u;
constexpr uint32_t WHITE = 0xFFFFFFFFu;
constexpr uint32_t BLACK = 0xFF000000u;

DrawCommand Fill(Rect rect, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::FillRect;
    c.screenRect = rect;
    c.color = color;
    return c;
}

// The command keeps a pointer to the texture, which must therefore outlive every list holding it.
// The source rect covers the whole texture; tests that want a part of it overwrite the field.
DrawCommand SpriteOf(const Texture& texture, Rect rect, Color tint = {1, 1, 1, 1}) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.screenRect = rect;
    c.color = tint;
    c.texture = &texture;
    c.sourceRect = {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    return c;
}

// Stores the address of the string, not a copy. The string must outlive the list, and changing it
// later changes what the command draws, which the label tests rely on; a temporary must not be
// passed.
DrawCommand TextOf(const std::string& text, Rect rect, float size, DrawCommand::TextAlignment alignment,
                   Color color = {1, 1, 1, 1}) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.screenRect = rect;
    c.color = color;
    c.text = &text;
    c.fontSize = size;
    c.alignment = alignment;
    return c;
}

// Red, green / blue, white: each quadrant says where the picture's corners went.
Texture Quadrants() {
    // Row 0 is the top of the picture, so red ends up at the upper left when the sprite is drawn
    // unturned.
    Texture t("Quadrants", 2, 2);
    t.SetPixel(0, 0, RED);
    t.SetPixel(1, 0, GREEN);
    t.SetPixel(0, 1, BLUE);
    t.SetPixel(1, 1, WHITE);
    return t;
}

// The smallest box around a set of pixels, with both ends inclusive. The minimums start huge and
// the maximums at -1, so the first pixel added sets all four, and xMax still at -1 means none was
// added.
struct Bounds {
    int xMin = 1 << 30, yMin = 1 << 30, xMax = -1, yMax = -1;
    bool Empty() const { return xMax < 0; }
    // Halfway between the first and last pixel index: 10 and 13 give 11.5.
    float CenterX() const { return (xMin + xMax) * 0.5f; }
    float CenterY() const { return (yMin + yMax) * 0.5f; }
};

// Pixels that are not the background, in screen coordinates.
Bounds LitBounds(const OffscreenRenderer& r, uint32_t background = BLACK) {
    // Looks at every pixel and compares exactly, so even a faint antialiased edge counts as lit.
    Bounds b;
    for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
            if (r.PixelAt(x, y) != background) {
                b.xMin = std::min(b.xMin, x);
                b.xMax = std::max(b.xMax, x);
                b.yMin = std::min(b.yMin, y);
                b.yMax = std::max(b.yMax, y);
            }
        }
    }
    return b;
}

class OffscreenRendererTest : public ::testing::Test {
protected:
    // Made anew for each test, as gtest builds a fixture object per test, so the counters in
    // GetStats start from zero.
    OffscreenRenderer renderer{200, 100};
    DrawList list;
};

TEST_F(OffscreenRendererTest, DrawsRectsSpritesAndTextInOrderWithTheOriginAtTheLowerLeft) {
    // Nothing below means anything without a working renderer, so the test stops here.
    ASSERT_TRUE(renderer.IsReady());
    Texture quadrants = Quadrants();
    const std::string label = "Go!";
    // The order is the drawing order, and each rect is placed so that a sample point tells whether
    // it was kept. The half blue of the background is 0x80 in the pixel checks.
    list.commands = {
        Fill({0, 0, 200, 100}, {0, 0, 0.5f, 1}),
        Fill({10, 10, 40, 20}, {1, 1, 0, 1}),
        SpriteOf(quadrants, {100, 50, 40, 40}),
        Fill({120, 50, 20, 20}, {0, 1, 1, 1}), // drawn after the sprite: covers its lower-right quarter
        TextOf(label, {0, 60, 90, 40}, 24, DrawCommand::TextAlignment::Center),
    };
    renderer.Render(list);

    // Red and green both full, blue zero; in the packed order that reads 0xFF00FFFF.
    EXPECT_EQ(renderer.PixelAt(30, 20), 0xFF00FFFFu); // the yellow rect's centre
    EXPECT_EQ(renderer.PixelAt(30, 40), 0xFF800000u); // above it: the background
    // The sprite spans x 100 to 140 and y 50 to 90, so each texel is 20 pixels wide and the
    // samples sit in the middle of the quadrants.
    EXPECT_EQ(renderer.PixelAt(110, 80), RED);        // the texture's top row at the top
    EXPECT_EQ(renderer.PixelAt(130, 80), GREEN);
    EXPECT_EQ(renderer.PixelAt(110, 60), BLUE);
    EXPECT_EQ(renderer.PixelAt(130, 60), 0xFFFFFF00u); // the cyan rect, not the sprite's white
    // Counts pixels in the label's rect that differ from the background; no other command reaches
    // into that rect. The limit is loose because the exact shapes depend on the font.
    int textPixels = 0;
    for (int y = 60; y < 100; ++y) {
        for (int x = 0; x < 90; ++x) {
            textPixels += renderer.PixelAt(x, y) != 0xFF800000u;
        }
    }
    EXPECT_GT(textPixels, 30);
    // Outside the picture the answer is 0, whose zero alpha tells it from opaque black.
    EXPECT_EQ(renderer.PixelAt(-1, 0), 0u);
}

TEST_F(OffscreenRendererTest, SpritesTurnFlipAndTakeTheirTint) {
    Texture quadrants = Quadrants();
    // Three corners are enough: the four colours differ, and any turn or mirroring that puts three
    // in place fixes the fourth.
    struct Case {
        const char* name;
        float rotation;
        bool flipX, flipY;
        uint32_t topLeft, topRight, bottomLeft;
    };
    const Case cases[] = {
        {"as drawn", 0, false, false, RED, GREEN, BLUE},
        {"flipped in x", 0, true, false, GREEN, RED, WHITE},
        {"flipped in y", 0, false, true, BLUE, WHITE, RED},
        {"a quarter turn counter-clockwise", 90, false, false, GREEN, WHITE, RED},
        {"a half turn", 180, false, false, WHITE, BLUE, GREEN},
        {"a quarter turn clockwise", -90, false, false, BLUE, RED, WHITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Its centre is (100, 50), and the samples lie 10 pixels from it in each direction. As the
        // sprite turns about its centre, they stay in the middle of a quadrant after any quarter
        // turn.
        DrawCommand sprite = SpriteOf(quadrants, {80, 30, 40, 40});
        sprite.rotationDegrees = c.rotation;
        sprite.flipX = c.flipX;
        sprite.flipY = c.flipY;
        list.commands = {sprite};
        renderer.Render(list);
        EXPECT_EQ(renderer.PixelAt(90, 60), c.topLeft);
        EXPECT_EQ(renderer.PixelAt(110, 60), c.topRight);
        EXPECT_EQ(renderer.PixelAt(90, 40), c.bottomLeft);
    }

    Texture white("White", 4, 4);
    white.Fill(WHITE);
    // Over a cleared black picture, colour times alpha remains: 1 x 0.5 for red, 0.5 x 0.5 for
    // green and nothing for blue.
    list.commands = {SpriteOf(white, {0, 0, 50, 50}, {1, 0.5f, 0, 0.5f})};
    renderer.Render(list);
    const Color seen = Texture::Unpack(renderer.PixelAt(25, 25));
    EXPECT_NEAR(seen.r, 0.5f, 0.01f); // half of the tint's red over black
    EXPECT_NEAR(seen.g, 0.25f, 0.01f);
    EXPECT_NEAR(seen.b, 0.0f, 0.01f);
}

TEST_F(OffscreenRendererTest, UploadsATextureAgainOnlyWhenItsVersionMovesOn) {
    Texture texture("Changing", 2, 2);
    texture.Fill(RED);
    list.commands = {SpriteOf(texture, {0, 0, 20, 20})};
    renderer.Render(list);
    // Drawn twice with nothing changed in between, so that a renderer uploading every frame would
    // count 2.
    renderer.Render(list);
    EXPECT_EQ(renderer.GetStats().textureUploads, 1u);

    texture.Fill(GREEN); // moves the version on
    renderer.Render(list);
    EXPECT_EQ(renderer.PixelAt(10, 10), GREEN);
    EXPECT_EQ(renderer.GetStats().textureUploads, 2u);
    // Still one: the second upload replaced the first instead of being kept beside it.
    EXPECT_EQ(renderer.GetStats().cachedTextures, 1u);
}

TEST_F(OffscreenRendererTest, ALabelIsRasterisedOnceAndTintedWhenItsColourChanges) {
    std::string label = "Score: 0";
    list.commands = {TextOf(label, {0, 0, 200, 100}, 30, DrawCommand::TextAlignment::Center, {1, 0, 0, 1})};
    for (int i = 0; i < 5; ++i) {
        renderer.Render(list);
    }
    EXPECT_EQ(renderer.GetStats().textRenders, 1u);

    // Changes the colour and leaves the text alone. The counter must stay at 1 and the pixels must
    // still come out in the new colour.
    list.commands[0].color = {0, 1, 0, 1};
    renderer.Render(list);
    EXPECT_EQ(renderer.GetStats().textRenders, 1u);
    bool green = false;
    bool red = false;
    for (uint32_t p : renderer.Pixels()) {
        // Some pixel must be pure green, which a fully covered part of a glyph gives; blended
        // edges over black are darker.
        green |= p == GREEN;
        // The lowest byte is red. Any value there would be left over from the earlier red label.
        red |= (p & 0xFFu) != 0;
    }
    EXPECT_TRUE(green);
    EXPECT_FALSE(red);

    // The command points to this string, so the list needs no change for the next render to see
    // new text.
    label = "Score: 1";
    renderer.Render(list);
    EXPECT_EQ(renderer.GetStats().textRenders, 2u);
}

TEST_F(OffscreenRendererTest, AlignsTextInItsRectAndCentresItVertically) {
    // Capital H has straight sides and no part below the baseline, so its lit box is close to the
    // box of the text as laid out.
    const std::string label = "HHH";
    const Rect rect{20, 10, 160, 80};
    struct Case {
        DrawCommand::TextAlignment alignment;
        const char* name;
    };
    const Case cases[] = {{DrawCommand::TextAlignment::Left, "left"},
                          {DrawCommand::TextAlignment::Center, "centre"},
                          {DrawCommand::TextAlignment::Right, "right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.commands = {TextOf(label, rect, 30, c.alignment)};
        renderer.Render(list);
        Bounds lit = LitBounds(renderer);
        // With nothing lit, the bounds hold their starting values and the checks below would
        // compare meaningless numbers.
        ASSERT_FALSE(lit.Empty());
        EXPECT_GE(lit.xMin, 20);
        EXPECT_LE(lit.xMax, 180);
        EXPECT_NEAR(lit.CenterY(), rect.Center().y, 6.0f);
        // The rect spans x 20 to 180. The slack of a few pixels leaves room for the glyph's own
        // side margin; the centred case is compared with the middle, x 100.
        if (c.alignment == DrawCommand::TextAlignment::Left) {
            EXPECT_LT(lit.xMin, 26);
        } else if (c.alignment == DrawCommand::TextAlignment::Right) {
            EXPECT_GT(lit.xMax, 173);
        } else {
            EXPECT_NEAR(lit.CenterX(), rect.Center().x, 2.0f);
        }
    }
}

TEST_F(OffscreenRendererTest, SavesAPngAndSaysWhyWhenItCannot) {
    Texture quadrants = Quadrants();
    list.commands = {SpriteOf(quadrants, {0, 0, 200, 100})};
    renderer.Render(list);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lugaw-offscreen-test.png";
    ASSERT_TRUE(renderer.SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 100);
    // Brings the file's pixels to R, G, B, A byte order, the one the colour constants use, since a
    // PNG may load in another format.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The file's first pixel is the picture's top-left corner.
    EXPECT_EQ(static_cast<const uint32_t*>(rgba->pixels)[0], RED);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);

    LogCapture log;
    // The folder does not exist, so the file cannot be opened for writing. The call must return
    // false and log one error that names the path.
    EXPECT_FALSE(renderer.SavePng("/nonexistent-folder/shot.png"));
    auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Could not save the picture to '/nonexistent-folder/shot.png'"),
              std::string::npos)
        << errors[0];
}

// Pictures drawn at another size than their own are scaled once and then copied. One that grows
// every frame, or shows another part of its texture, or whose texture is drawn anew, shows what a
// fresh renderer draws of that frame, never an older copy.
TEST(OffscreenRendererScaling, APictureScaledOnceShowsWhatEachFrameAsks) {
    Texture art("Art", 16, 16);
    // Gives every texel its own alpha, from 0 at (0, 0) to 255 at (15, 15), and a red that rises
    // with x. The low four bits of 0xE0 are free, so x up to 15 fits without a carry.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            art.SetPixel(x, y,
                         (static_cast<uint32_t>(x * 16 + y) << 24) | 0x00A0C0E0u | static_cast<uint32_t>(x));
        }
    }
    Texture backdrop("Backdrop", 27, 48);
    // Opaque, with a fine diagonal pattern that shows the slightest shift in scaling. The added
    // part is at most 26 x 5 + 47 = 177, which on top of 0x20 stays within the red byte.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 27; ++x) {
            backdrop.SetPixel(x, y,
                              (x + y) % 3 == 0 ? WHITE : 0xFF804020u + static_cast<uint32_t>(x * 5 + y));
        }
    }
    // Lives through all twelve frames and so collects scaled copies, while the renderer it is
    // compared with is built anew for each frame and has none.
    OffscreenRenderer kept(200, 356);
    DrawList list;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        list.commands = {SpriteOf(backdrop, {0, 0, 200, 356}),
                         SpriteOf(art, {10.6f, 20.3f, 40.0f + 3.3f * static_cast<float>(frame), 51}),
                         SpriteOf(art, {100, 200, 9, 7}, {1, 0.5f, 0.25f, 0.7f})};
        // From here the third command shows a different part of the texture each frame. The source
        // height grows from 6 to 11, and 5 + 11 = 16 just reaches the last row.
        if (frame >= 6) {
            list.commands[2].sourceRect = {3, 5, 11, static_cast<float>(frame)};
        }
        if (frame == 9) {
            // The texture changes late in the run, when the kept renderer has already drawn it
            // nine times; from this frame on it must match one that never saw the old pixels.
            art.SetPixel(0, 0, RED);
            art.Touch();
        }
        kept.Render(list);
        OffscreenRenderer fresh(200, 356);
        fresh.Render(list);
        // Compared as a plain condition, so a failure gives the frame number and not the contents
        // of two vectors of 71,200 pixels.
        EXPECT_TRUE(kept.Pixels() == fresh.Pixels());
    }
}

// A picture brought up to date only where its list changed shows what drawing the whole list shows,
// whatever changed: a scaled, a turned or a see-through picture over others, a label, a mesh, something
// under a clip, two things far apart.
TEST(OffscreenRendererUpdate, DrawingOnlyWhatChangedShowsWhatDrawingTheWholeListShows) {
    Texture sky("Sky", 27, 48); // scaled up about seven times, as the games' art is to a large window
    for (int y = 0; y < sky.Height(); ++y) {
        for (int x = 0; x < sky.Width(); ++x) {
            sky.SetPixel(x, y, (x + y) % 3 == 0 ? WHITE : 0xFF804020u + static_cast<uint32_t>(x * 5 + y));
        }
    }
    Texture quadrants = Quadrants();
    std::string label = "Votes 12";
    DrawList base;
    // The cases below pick commands by index: 0 the sky, 1 and 2 sprites, 3 the label, 4 the
    // shade, 5 the clip, 6 the clipped sprite, 7 the end of the clip, 8 the mesh. Inserting a
    // command means renumbering them.
    base.commands = {
        SpriteOf(sky, {0, 0, 200, 356}),
        SpriteOf(quadrants, {20, 200, 40, 40}),
        SpriteOf(quadrants, {110, 250, 30, 30}, {1, 1, 1, 0.6f}),
        TextOf(label, {40, 20, 120, 30}, 20, DrawCommand::TextAlignment::Center),
        Fill({0, 300, 200, 20}, {0, 0, 0, 0.4f}),
    };
    DrawCommand clip;
    clip.kind = DrawCommand::Kind::Clip;
    // Cuts the sprite pushed after it: that spans 90 to 140 both ways, so its left and lower 10
    // pixels fall outside.
    clip.screenRect = {100, 100, 60, 60};
    base.commands.push_back(clip);
    base.commands.push_back(SpriteOf(quadrants, {90, 90, 50, 50}));
    DrawCommand unclip;
    // A second Clip with its rect left at the default. It has to come before the mesh, which lies
    // wholly outside the first clip's rect.
    unclip.kind = DrawCommand::Kind::Clip;
    base.commands.push_back(unclip);
    DrawCommand mesh;
    mesh.kind = DrawCommand::Kind::Geometry;
    mesh.texture = &quadrants;
    mesh.vertexCount = 3;
    mesh.indexCount = 3;
    base.commands.push_back(mesh);
    // Vertices and indices belong to the list, not to the command, so a case can move a vertex
    // without touching any command.
    base.vertices = {{{10, 60}, {1, 1, 1, 1}, {0, 0}},
                     {{70, 60}, {1, 1, 1, 1}, {1, 0}},
                     {{10, 120}, {1, 0.5f, 1, 1}, {0, 1}}};
    base.indices = {0, 1, 2};

    // A std::function instead of a function pointer, because the case for the label's text
    // captures the string it changes.
    struct Case {
        const char* what;
        std::function<void(DrawList&)> change;
    };
    const Case cases[] = {
        {"a sprite moved by part of a pixel", [](DrawList& l) { l.commands[1].screenRect.x += 3.4f; }},
        {"a sprite turned", [](DrawList& l) { l.commands[1].rotationDegrees = 17; }},
        {"a see-through sprite faded", [](DrawList& l) { l.commands[2].color.a = 0.3f; }},
        {"a sprite faded out", [](DrawList& l) { l.commands[2].color.a = 0; }},
        {"the label's text", [&label](DrawList&) { label = "Votes 9999"; }},
        {"a shade moved", [](DrawList& l) { l.commands[4].screenRect.y -= 7; }},
        {"a mesh's vertex",
         [](DrawList& l) {
             l.vertices[1].position = {90, 30};
         }},
        {"a sprite under a clip", [](DrawList& l) { l.commands[6].screenRect.x += 15; }},
        {"two things far apart",
         [](DrawList& l) {
             // The sprite drops from y 200 to 50, into the area of the mesh, while the label turns
             // red in place. The places to redraw are thus the sprite's old spot, its new one and
             // the label.
             l.commands[1].screenRect.y -= 150;
             l.commands[3].color = {1, 0, 0, 1};
         }},
        {"a sprite moved across the picture",
         [](DrawList& l) {
             // Both the place it leaves and the place it goes to must be redrawn. The new one
             // overlaps the label's rect, and the label comes later in the list and must stay on
             // top.
             l.commands[1].screenRect = {150, 10, 40, 40};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the label case. Copying the base list copies the pointer, so without this the
        // cases after it would start from the longer text.
        label = "Votes 12";
        // New renderers for each case, so that no cache carries over and the count of partly drawn
        // frames can be compared with exactly 1.
        OffscreenRenderer updated(200, 356);
        OffscreenRenderer whole(200, 356);
        // Both draw the list as often: a picture is scaled as it is drawn at first, and from its
        // scaled copy once it has been seen at that size two frames in a row.
        DrawList list = base;
        for (int frame = 0; frame < 3; ++frame) {
            updated.Render(list);
            whole.Render(list);
        }
        updated.Update(list); // after a render, drawn whole
        whole.Render(list);
        // A copy brought up to date only where each update says it changed the picture, as the page's
        // canvas is.
        std::vector<uint32_t> copy = updated.Pixels();
        auto bringUp = [&] {
            const std::vector<uint32_t>& now = updated.Pixels();
            for (const OffscreenRenderer::Area& a : updated.ChangedAreas()) {
                // Clamped to the picture, because an area may reach beyond its edges and the copy
                // would then be indexed out of range.
                for (int y = std::max(a.y, 0); y < std::min(a.y + a.height, updated.Height()); ++y) {
                    for (int x = std::max(a.x, 0); x < std::min(a.x + a.width, updated.Width()); ++x) {
                        const size_t at = static_cast<size_t>(y * updated.Width() + x);
                        copy[at] = now[at];
                    }
                }
            }
        };
        updated.Update(list); // the same again: nothing to draw
        EXPECT_TRUE(updated.ChangedAreas().empty());
        c.change(list);
        updated.Update(list);
        // Must run before the next update, since the changed areas describe the latest one.
        bringUp();
        // Just this update counts: the first drew the whole picture and the second drew nothing.
        // Without the check, a renderer that always drew everything would pass the pixel
        // comparison.
        EXPECT_EQ(updated.GetStats().framesDrawnInPart, 1u);
        whole.Render(list);
        int differing = 0;
        int differingInCopy = 0;
        for (int y = 0; y < whole.Height(); ++y) {
            for (int x = 0; x < whole.Width(); ++x) {
                differing += updated.PixelAt(x, y) != whole.PixelAt(x, y);
                // Pixels holds the top row first and PixelAt counts from the bottom, so the row is
                // mirrored: y = 0 is row 355 of 356.
                differingInCopy += copy[static_cast<size_t>((whole.Height() - 1 - y) * whole.Width() + x)] !=
                                   whole.PixelAt(x, y);
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(differingInCopy, 0);
        // Adds up the reported areas, counting any overlap twice, so the real area can be no
        // larger than this sum.
        int64_t changedArea = 0;
        for (const OffscreenRenderer::Area& a : updated.ChangedAreas()) {
            changedArea += int64_t{a.width} * a.height;
        }
        EXPECT_LT(changedArea, int64_t{whole.Width()} * whole.Height()) << "only part of the picture changed";
    }
}

TEST(OffscreenRendererFonts, AMissingFontFileIsNamedAndTextIsLeftOut) {
    // Set up before the renderer, because the missing file is reported while the renderer is being
    // constructed.
    LogCapture log;
    // The regular face is missing and the bold one is real, so the two can be seen to fail
    // independently.
    OffscreenRenderer renderer(100, 50, {"/nowhere/Regular.ttf", Engine::FontFiles::Default().bold});
    auto errors = log.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Text cannot be drawn: the font file '/nowhere/Regular.ttf' is missing (Debian's "
                         "fonts-dejavu-core installs it)");

    const std::string label = "plain";
    DrawList list;
    list.commands = {TextOf(label, {0, 0, 100, 50}, 20, DrawCommand::TextAlignment::Center)};
    renderer.Render(list);
    // The label asks for the missing regular face, and the picture must stay entirely black: no
    // substitute from the bold face.
    EXPECT_TRUE(LitBounds(renderer).Empty());
    list.commands[0].bold = true; // the other face still draws
    renderer.Render(list);
    EXPECT_FALSE(LitBounds(renderer).Empty());
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 1u); // said once, not every frame
}

} // namespace
