/*
 * Decides whether a new draw list would look different from the last one kept, and which commands
 * differ. Compare checks the commands pairwise and answers None, Some with the changed indices, or
 * Whole. On a difference, Keep copies the list, along with texture serials, versions and text
 * contents, as the basis for the next call. The copies matter because the pointers in kept
 * commands may no longer be valid: they are compared, but not followed.
 */
#include "Engine/Render/RepaintCheck.h"

#include "Engine/Render/Texture.h"

#include <algorithm>

namespace Engine {

namespace {

// Every field that changes the picture; the text and the texture's pixels are compared apart, since
// their pointers may stay while what they point at changes.
bool SameFields(const DrawCommand& a, const DrawCommand& b) {
    // A new field of DrawCommand that affects the picture must be added here, or its changes go
    // unnoticed. For text only the presence is compared.
    return a.kind == b.kind && a.screenRect == b.screenRect && a.color == b.color && a.texture == b.texture &&
           a.sourceRect == b.sourceRect && a.rotationDegrees == b.rotationDegrees && a.flipX == b.flipX &&
           a.flipY == b.flipY && (a.text == nullptr) == (b.text == nullptr) && a.fontSize == b.fontSize &&
           a.alignment == b.alignment && a.bold == b.bold && a.shrinkToFit == b.shrinkToFit &&
           a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex &&
           a.indexCount == b.indexCount;
}

bool SameVertex(const GeometryVertex& a, const GeometryVertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

// The command's vertices and indices, equal in both buffers; ranges that do not fit count as different.
bool SameGeometry(const DrawCommand& c, const std::vector<GeometryVertex>& v1, const std::vector<int32_t>& i1,
                  const std::vector<GeometryVertex>& v2, const std::vector<int32_t>& i2) {
    // Widened before adding, so that the sum of two 32-bit values does not wrap where size_t is
    // larger.
    const size_t vEnd = size_t{c.firstVertex} + c.vertexCount;
    const size_t iEnd = size_t{c.firstIndex} + c.indexCount;
    if (vEnd > v1.size() || vEnd > v2.size() || iEnd > i1.size() || iEnd > i2.size()) {
        return false;
    }
    // std::equal gets no end for the second range, so it relies on the size test above.
    return std::equal(i1.begin() + c.firstIndex, i1.begin() + static_cast<std::ptrdiff_t>(iEnd),
                      i2.begin() + c.firstIndex) &&
           std::equal(v1.begin() + c.firstVertex, v1.begin() + static_cast<std::ptrdiff_t>(vEnd),
                      v2.begin() + c.firstVertex, SameVertex);
}

} // namespace

RepaintCheck::Change RepaintCheck::Compare(const DrawList& list) {
    changed.clear();
    Change result = Change::None;
    // A different number of commands leaves no reliable pairing by index, so the list of changes
    // stays empty.
    if (repaintRequested || list.commands.size() != commands.size()) {
        result = Change::Whole;
    } else {
        for (size_t i = 0; i < commands.size(); ++i) {
            if (SameAsKept(list, i)) {
                continue;
            }
            // A clip that moved changes what every later command shows.
            if (list.commands[i].kind == DrawCommand::Kind::Clip ||
                commands[i].kind == DrawCommand::Kind::Clip) {
                // The indices gathered so far are dropped, as a whole repaint covers them.
                result = Change::Whole;
                changed.clear();
                break;
            }
            result = Change::Some;
            changed.push_back(static_cast<uint32_t>(i));
        }
    }
    // With None the kept copy already matches, so copying is skipped. A pending request has made
    // the result Whole, so it is cleared here as well.
    if (result != Change::None) {
        repaintRequested = false;
        Keep(list);
    }
    return result;
}

bool RepaintCheck::SameAsKept(const DrawList& list, size_t i) const {
    const DrawCommand& now = list.commands[i];
    const DrawCommand& kept = commands[i];
    if (!SameFields(now, kept)) {
        return false;
    }
    // The pointers are equal by now. The stamps reveal new pixels in the same texture, or another
    // texture at the same address.
    if (now.texture && (now.texture->Serial() != stamps[i].textureSerial ||
                        now.texture->Version() != stamps[i].textureVersion)) {
        return false;
    }
    // NO_TEXT is tested first because it is not an index into texts.
    if (now.text && (stamps[i].text == NO_TEXT || *now.text != texts[stamps[i].text])) {
        return false;
    }
    // Runs last because it may walk the command's whole geometry. Equal ranges were established by
    // SameFields, so one command describes both buffers.
    return now.kind != DrawCommand::Kind::Geometry ||
           SameGeometry(now, list.vertices, list.indices, vertices, indices);
}

void RepaintCheck::Keep(const DrawList& list) {
    commands.assign(list.commands.begin(), list.commands.end());
    stamps.resize(commands.size());
    // Counts only commands with text: for text, none, text the stamps are 0, NO_TEXT, 1. Strings
    // past the count remain for later use and no stamp refers to them.
    uint32_t textCount = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Texture* texture = commands[i].texture;
        Stamp& stamp = stamps[i];
        stamp.textureSerial = texture ? texture->Serial() : 0;
        stamp.textureVersion = texture ? texture->Version() : 0;
        stamp.text = NO_TEXT;
        if (const std::string* text = commands[i].text) {
            // Assigned into the strings kept from before, so that a warm check allocates nothing.
            if (textCount == texts.size()) {
                texts.emplace_back();
            }
            texts[textCount].assign(*text);
            stamp.text = textCount++;
        }
    }
    vertices.assign(list.vertices.begin(), list.vertices.end());
    indices.assign(list.indices.begin(), list.indices.end());
}

} // namespace Engine
