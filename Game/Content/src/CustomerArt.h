#pragma once

#include "Canvas.h"

namespace Game::Content::Art {

enum class HairStyle { Spiky, Long, Grey };
enum class ShirtStyle { Striped, Flower, Polo };

struct CustomerStyle {
    Color skin;
    Color hair;
    Color shirt;
    Color pants;
    HairStyle hairStyle = HairStyle::Spiky;
    ShirtStyle shirtStyle = ShirtStyle::Striped;
};

inline constexpr int BODY_WIDTH = 150;
inline constexpr int BODY_HEIGHT = 220;
inline constexpr int FACE_SIZE = 90;
// Where the face picture's centre sits in the body picture (pixels from the top left), a whole pixel
// so that the face lines up exactly with the head drawn underneath it.
inline constexpr Vector2 HEAD_CENTRE{75.0f, 60.0f};
inline constexpr float HEAD_RADIUS = 38.0f;

// Torso, arms and the head with its hair, without a face.
void CustomerBody(Canvas& c, const CustomerStyle& style);
// The same head with a happy or a sad face, centred in a FACE_SIZE square.
void CustomerFace(Canvas& c, const CustomerStyle& style, bool happy);

} // namespace Game::Content::Art
