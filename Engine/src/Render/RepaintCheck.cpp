#include "Engine/Render/RepaintCheck.h"

#include "Engine/Render/Texture.h"

#include <algorithm>

namespace Engine {

namespace {

// Every field that changes the picture; the text and the texture's pixels are compared apart, since
// their pointers may stay while what they point at changes.
bool SameFields(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.screenRect == b.screenRect && a.color == b.color && a.texture == b.texture &&
           a.sourceRect == b.sourceRect && a.rotationDegrees == b.rotationDegrees && a.flipX == b.flipX &&
           a.flipY == b.flipY && (a.text == nullptr) == (b.text == nullptr) && a.fontSize == b.fontSize &&
           a.alignment == b.alignment && a.bold == b.bold && a.firstVertex == b.firstVertex &&
           a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
}

bool SameVertex(const GeometryVertex& a, const GeometryVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

} // namespace

bool RepaintCheck::NeedsDrawing(const DrawList& list) {
    if (!repaintRequested && SameAsKept(list)) {
        return false;
    }
    repaintRequested = false;
    Keep(list);
    return true;
}

bool RepaintCheck::SameAsKept(const DrawList& list) const {
    if (list.commands.size() != commands.size() || list.vertices.size() != vertices.size() ||
        list.indices.size() != indices.size()) {
        return false;
    }
    size_t text = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& now = list.commands[i];
        if (!SameFields(now, commands[i])) {
            return false;
        }
        if (now.texture &&
            (now.texture->Serial() != stamps[i].serial || now.texture->Version() != stamps[i].version)) {
            return false;
        }
        if (now.text && (text == keptTexts || *now.text != texts[text++])) {
            return false;
        }
    }
    return std::equal(list.indices.begin(), list.indices.end(), indices.begin()) &&
           std::equal(list.vertices.begin(), list.vertices.end(), vertices.begin(), SameVertex);
}

void RepaintCheck::Keep(const DrawList& list) {
    commands.assign(list.commands.begin(), list.commands.end());
    stamps.resize(commands.size());
    size_t textCount = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Texture* texture = commands[i].texture;
        stamps[i] = texture ? TextureStamp{texture->Serial(), texture->Version()} : TextureStamp{};
        if (const std::string* text = commands[i].text) {
            // Assigned into the strings kept from before, so that a warm check allocates nothing.
            if (textCount == texts.size()) {
                texts.emplace_back();
            }
            texts[textCount++].assign(*text);
        }
    }
    keptTexts = textCount;
    vertices.assign(list.vertices.begin(), list.vertices.end());
    indices.assign(list.indices.begin(), list.indices.end());
}

} // namespace Engine
