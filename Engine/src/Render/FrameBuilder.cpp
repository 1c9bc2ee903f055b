/*
 * Turns the scene into one ordered list of draw commands per frame, where later commands paint
 * over earlier ones. Build sorts the cameras and the world's sprites and meshes once, then goes
 * through that one sorted list for each camera, adding its clear, clip, world and particle
 * commands. The canvases follow as trees of UI elements, and the immediate-mode GUI comes last.
 * Clipping is a state carried by the list: a clip command holds until the next one, so code that
 * sets a clip must also lift it.
 */
#include "Engine/Render/FrameBuilder.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Ui/GuiPass.h"
#include "Engine/Ui/UiButton.h"
#include "Engine/Ui/UiCanvas.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiKeyFocus.h"
#include "Engine/Ui/UiRect.h"
#include "Engine/Ui/UiSlider.h"
#include "Engine/Ui/UiText.h"

#include "MeshDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Render/StableSortShort.h"

namespace Engine {

namespace {

std::vector<Camera*>& CameraScratch();

// The result is the shared scratch list, which the next call clears and fills again.
const std::vector<Camera*>& SortedCameras() {
    std::vector<Camera*>& cameraScratch = CameraScratch();
    cameraScratch.clear();
    for (size_t i = 0; i < Camera::EnabledCount(); ++i) {
        cameraScratch.push_back(&Camera::EnabledAt(i));
    }
    // Lower depths come first, so cameras of higher depth paint over them.
    StableSortShort(cameraScratch, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameraScratch;
}

// Sprites and meshes sort by sorting layer, then order, then far to near, then in the order they were
// enabled (sprites before meshes): the keys are read once per renderer and the place in the list breaks
// ties, so an unstable sort without a buffer gives the stable order.
struct SpriteKey {
    int32_t layer;
    int32_t order;
    float z;
    size_t index;
    // One of these two pointers is set and the other null; Build tells sprites from meshes by
    // whether renderer is null.
    SpriteRenderer* renderer;
    const Renderer* mesh;
};
// Scratch lists kept between frames so that sorting allocates nothing once warm; what they hold is
// good only within the frame that filled them.
struct FrameScratch : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Frame;
    std::vector<Camera*> cameras;
    std::vector<SpriteKey> spriteKeys;
};

FrameScratch& Scratch() {
    return Runtime::StateOf<FrameScratch>();
}

std::vector<Camera*>& CameraScratch() {
    return Scratch().cameras;
}

const std::vector<SpriteKey>& SortedSprites() {
    std::vector<SpriteKey>& spriteKeys = Scratch().spriteKeys;
    spriteKeys.clear();
    for (size_t i = 0; i < SpriteRenderer::EnabledCount(); ++i) {
        SpriteRenderer& r = SpriteRenderer::EnabledAt(i);
        // Drops sprites that would show nothing before they cost any sorting. AddSprite relies on
        // this, as it uses the sprite and its texture without checking them.
        if (r.sprite && r.sprite->texture && r.color.a > 0.0f) {
            spriteKeys.push_back({r.sortingLayer.Rank(), r.sortingOrder, r.GetTransform().Position().z,
                                  spriteKeys.size(), &r, nullptr});
        }
    }
    for (size_t i = 0; i < Renderer::EnabledCount(); ++i) {
        Renderer& r = Renderer::EnabledAt(i);
        // Called from here, it runs once per frame for each mesh however many cameras draw it.
        r.PrepareFrame();
        // The index goes on from the sprites: after three kept sprites the first mesh gets 3, so
        // it loses ties against them.
        spriteKeys.push_back({r.sortingLayer.Rank(), r.sortingOrder, r.GetTransform().Position().z,
                              spriteKeys.size(), nullptr, &r});
    }
    std::sort(spriteKeys.begin(), spriteKeys.end(), [](const SpriteKey& a, const SpriteKey& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.z != b.z) {
            return a.z > b.z;
        }
        // Indices are unique, so two different keys never compare equal.
        return a.index < b.index;
    });
    return spriteKeys;
}

void AddSprite(DrawList& list, const Camera& camera, const SpriteRenderer& renderer) {
    const Sprite& sprite = *renderer.sprite;
    const Transform& t = renderer.GetTransform();
    Vector3 scale = t.LossyScale();
    Vector2 size = sprite.WorldSize();
    // The size stays positive under a mirrored scale; the mirroring itself goes into the flip
    // flags below.
    float w = size.x * std::fabs(scale.x);
    float h = size.y * std::fabs(scale.y);
    Vector3 p = t.Position();
    // The pivot is a fraction of the size: a sprite 2 wide with pivot 0.5 at x = 10 spans 9 to 11.
    Vector3 low{p.x - sprite.pivot.x * w, p.y - sprite.pivot.y * h, p.z};
    Vector3 high{low.x + w, low.y + h, p.z};
    Vector3 a = camera.WorldToScreenPoint(low);
    Vector3 b = camera.WorldToScreenPoint(high);
    // A turned camera can swap the two corners on screen, so the rectangle is rebuilt from their
    // minimum and distance.
    Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    if (!screen.Overlaps(camera.PixelRect()) || a.z < 0.0f) {
        return; // off this camera's picture, or behind it
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.screenRect = screen;
    c.color = renderer.color;
    c.texture = sprite.texture.get();
    c.sourceRect = sprite.textureRect;
    float z = t.EulerAngles().z;
    // Angles over 180 become the equal negative turn: 350 gives -10.
    c.rotationDegrees = z > 180.0f ? z - 360.0f : z;
    // A flip and a negative scale cancel out, so exactly one of them must hold for the picture to
    // be mirrored.
    c.flipX = renderer.flipX != (scale.x < 0.0f);
    c.flipY = renderer.flipY != (scale.y < 0.0f);
    list.commands.push_back(c);
}

// A held button and what lies under it are drawn shrunk about the button's centre.
struct PressShrink {
    Vector2 centre;
    // A factor of 1 means that no held button is in effect; AddUiTree tests for it.
    float factor = 1.0f;

    Rect Apply(const Rect& r) const {
        // About a centre at x = 100 with factor 0.9, a rectangle from 80 with width 40 becomes one
        // from 82 with width 36.
        return {centre.x + (r.x - centre.x) * factor, centre.y + (r.y - centre.y) * factor, r.width * factor,
                r.height * factor};
    }
};

// Draws the command over the whole screen; inside a canvas clipped to its camera's picture (`clip`), the
// clip is lifted for it and put back after.
void AddOverScreen(DrawList& list, DrawCommand c, const Rect* clip) {
    c.screenRect = {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // A clip command with its default rectangle lifts the clip.
    DrawCommand lift;
    lift.kind = DrawCommand::Kind::Clip;
    if (clip) {
        list.commands.push_back(lift);
    }
    list.commands.push_back(c);
    if (clip) {
        lift.screenRect = *clip;
        list.commands.push_back(lift);
    }
}

// Adds the object's image, then its slider, then its text, so that text on the same object lies on
// top. Children are left to AddUiTree.
void AddUiElement(DrawList& list, const SceneObject& object, float scale, const PressShrink& press,
                  const Rect* clip) {
    const UiRect* rect = object.GetComponent<UiRect>();
    if (!rect) {
        return;
    }
    Rect screen = press.Apply(UiCanvas::ScreenRect(*rect));
    if (const UiImage* image = object.GetComponent<UiImage>(); image && image->IsActiveAndEnabled()) {
        Color color = image->color;
        if (const UiButton* button = object.GetComponent<UiButton>();
            button && button->IsActiveAndEnabled()) {
            color = color * (button->IsHeld() ? button->pressedColor : button->normalColor);
        }
        DrawCommand c;
        c.screenRect = screen;
        c.color = color;
        // Without a textured sprite the command keeps its default kind, as the slider's bars and
        // the focus ring do.
        if (image->sprite && image->sprite->texture) {
            c.kind = DrawCommand::Kind::Sprite;
            c.texture = image->sprite->texture.get();
            c.sourceRect = image->sprite->textureRect;
        }
        if (c.color.a > 0.0f && image->coversScreen) {
            AddOverScreen(list, c, clip);
        } else if (c.color.a > 0.0f) {
            list.commands.push_back(c);
        }
    }
    if (const UiSlider* slider = object.GetComponent<UiSlider>(); slider && slider->IsActiveAndEnabled()) {
        DrawCommand back;
        back.screenRect = screen;
        back.color = slider->backgroundColor;
        list.commands.push_back(back);
        DrawCommand fill;
        fill.screenRect = {screen.x, screen.y,
                           screen.width * std::clamp(slider->NormalizedValue(), 0.0f, 1.0f), screen.height};
        fill.color = slider->fillColor;
        if (fill.screenRect.width > 0.0f) {
            list.commands.push_back(fill);
        }
    }
    if (const UiText* text = object.GetComponent<UiText>();
        text && text->IsActiveAndEnabled() && !text->text.empty()) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.screenRect = screen;
        c.color = text->color;
        // The command points at the component's own string, so the text must stay alive and
        // unchanged until the list has been used.
        c.text = &text->text;
        // The canvas scale and the press both count: size 20 at scale 1.5 under a press of 0.9 is
        // drawn at 27.
        c.fontSize = text->fontSize * scale * press.factor;
        c.alignment = static_cast<DrawCommand::TextAlignment>(text->alignment);
        c.bold = text->bold;
        c.shrinkToFit = text->shrinkToFit;
        list.commands.push_back(c);
    }
}

// The keyboard's focus ring about `around`: a dark band outside a light one, so that it reads on a
// light background and on a dark one alike.
void AddFocusRing(DrawList& list, const Rect& around, float scale) {
    // Never thinner than two pixels, so the ring stays visible on a small canvas scale.
    const float band = std::max(2.0f, std::round(UiKeyFocus::RING_BAND * scale));
    const Color colors[] = {{0.08f, 0.06f, 0.05f, 1.0f}, {1.0f, 0.93f, 0.35f, 1.0f}};
    // With a band of 4, the dark pass covers 8 to 4 pixels outside the control and the light pass
    // 4 to 0.
    for (int i = 0; i < 2; ++i) {
        // The light band hugs the control; the dark one lies outside it.
        const float out = band * static_cast<float>(2 - i);
        // Inside the screen: a control as big as the screen has its ring along the screen's edges.
        const float x = std::max(0.0f, around.x - out);
        const float y = std::max(0.0f, around.y - out);
        const Rect r{x, y, std::min(static_cast<float>(Screen::Width()), around.XMax() + out) - x,
                     std::min(static_cast<float>(Screen::Height()), around.YMax() + out) - y};
        // Two strips take the full width, and the other two are shortened by a band at each end so
        // that the corners aren't drawn twice.
        const Rect sides[] = {{r.x, r.y, r.width, band},
                              {r.x, r.YMax() - band, r.width, band},
                              {r.x, r.y + band, band, r.height - 2 * band},
                              {r.XMax() - band, r.y + band, band, r.height - 2 * band}};
        for (const Rect& side : sides) {
            DrawCommand c;
            c.screenRect = side;
            c.color = colors[i];
            list.commands.push_back(c);
        }
    }
}

// Draws an object before its children, so children paint over their parent. An inactive object
// hides its whole subtree. The press is passed by value: a held button shrinks itself and its
// descendants but not its siblings.
void AddUiTree(DrawList& list, const SceneObject& object, float scale, PressShrink press,
               const SceneObject* ring, const Rect* clip) {
    if (!object.ActiveSelf()) {
        return;
    }
    // The factor test lets the outermost shrinking button win, so nested held buttons don't shrink
    // twice.
    if (const UiButton* button = object.GetComponent<UiButton>();
        button && button->IsHeld() && button->IsActiveAndEnabled() && press.factor == 1.0f) {
        if (const UiRect* rect = object.GetComponent<UiRect>()) {
            const Rect r = UiCanvas::ScreenRect(*rect);
            press = {{r.x + r.width * 0.5f, r.y + r.height * 0.5f}, button->pressedScale};
        }
    }
    AddUiElement(list, object, scale, press, clip);
    const Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        AddUiTree(list, t.GetChild(i).Owner(), scale, press, ring, clip);
    }
    // Added after the children so that they can't cover the ring.
    if (&object == ring) {
        const UiButton* button = object.GetComponent<UiButton>();
        // A button may name another rectangle for the ring to surround; otherwise the ring goes
        // about the object's own.
        const UiRect* frame = button ? button->focusFrame.Get() : nullptr;
        if (const UiRect* rect = frame ? frame : object.GetComponent<UiRect>()) {
            AddFocusRing(list, press.Apply(UiCanvas::ScreenRect(*rect)), scale);
        }
    }
}

} // namespace

void FrameBuilder::Build(DrawList& list) {
    list.Clear();
    // Both lists hold plain pointers gathered before any before-render step runs, so those steps
    // must leave the listed cameras and renderers alive.
    const std::vector<Camera*>& cameraScratch = SortedCameras();
    const std::vector<SpriteKey>& spriteKeys = SortedSprites();
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    bool clipped = false;
    for (const Camera* camera : cameraScratch) {
        camera->RunBeforeRenderSteps(list);
        // Read after the steps, so that a viewport changed by one of them counts in this frame.
        const Rect picture = camera->PixelRect();
        if (camera->clearBackground) {
            DrawCommand clear;
            clear.screenRect = picture;
            clear.color = camera->background;
            list.commands.push_back(clear);
        }
        // A camera that shows part of the screen draws nothing outside it.
        const bool clip = picture.x > 0.0f || picture.y > 0.0f || picture.XMax() < screen.width ||
                          picture.YMax() < screen.height;
        // A command is needed when this camera clips or when the previous one left a clip behind;
        // full-screen cameras in a row add none.
        if (clip || clipped) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Clip;
            c.screenRect = clip ? picture : Rect{};
            list.commands.push_back(c);
            clipped = clip;
        }
        for (const SpriteKey& key : spriteKeys) {
            if (key.renderer) {
                AddSprite(list, *camera, *key.renderer);
            } else {
                AddMeshDrawCommand(list, *camera, *key.mesh);
            }
        }
        // Bursts fly over the world's sprites.
        ParticleSystem::AddDrawCommands(list, *camera);
    }
    // The last camera's clip must not carry over to the canvases.
    if (clipped) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Clip;
        list.commands.push_back(c);
    }
    const SceneObject* ring = UiKeyFocus::RingObject();
    for (const UiCanvas* canvas : UiCanvas::EnabledInDrawOrder()) {
        // A canvas of a camera draws nothing on the bars beside that camera's picture.
        const bool clip = canvas->camera.Get() != nullptr;
        const Rect area = canvas->PixelRect();
        if (clip) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Clip;
            c.screenRect = area;
            list.commands.push_back(c);
        }
        // The area is passed on only when a clip is set, which tells AddOverScreen whether there
        // is one to lift and restore.
        AddUiTree(list, canvas->Owner(), canvas->Scale(), {}, ring, clip ? &area : nullptr);
        if (clip) {
            DrawCommand c;
            c.kind = DrawCommand::Kind::Clip;
            list.commands.push_back(c);
        }
    }
    // The immediate-mode GUI draws last, over the world and the canvases.
    GuiPass::Repaint(list);
}

} // namespace Engine
