#include "SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
int SharedVertices(const int* a, const int* b) {
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        n += a[i] == b[0] || a[i] == b[1] || a[i] == b[2];
    }
    return n;
}
bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
// Texture coordinates that fall on a texel corner inside the texture: the copy's source is in whole texels.
bool OnTexelCorner(const SDL_FPoint& uv, int width, int height) {
    const float x = uv.x * static_cast<float>(width);
    const float y = uv.y * static_cast<float>(height);
    return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f && x == std::floor(x) &&
           y == std::floor(y);
}
} // namespace

// SDL's software renderer copies two triangles that make an upright rectangle as one picture, far faster
// than it fills triangles; but it sees a rectangle only when the two come split along the diagonal from the
// top-left corner, and it cannot tell texture coordinates that do not span a rectangle. So rectangles are
// handed over split that way, and other neighbouring triangles that share two vertices get a copy of one of
// them, so that they are never mistaken for a rectangle. Other renderers draw the same triangles either way.
void SdlRenderer::ArrangeTriangles(const int32_t* in, uint32_t count, int textureWidth, int textureHeight) {
    indexScratch.clear();
    int prev[3] = {-1, -1, -1};
    bool pending = false; // prev is a triangle the renderer may still pair with the next one
    for (uint32_t t = 0; t + 2 < count; t += 3) {
        int32_t corners[4]; // top left, top right, bottom right, bottom left, on SDL's screen
        if (t + 5 < count && RectangleOf(in + t, in + t + 3, textureWidth, textureHeight, corners)) {
            const int first[3] = {corners[0], corners[1], corners[2]};
            if (!pending || SharedVertices(prev, first) < 2) {
                indexScratch.insert(indexScratch.end(), {corners[0], corners[1], corners[2]});
                indexScratch.insert(indexScratch.end(), {corners[0], corners[2], corners[3]});
                pending = false;
                t += 3;
                continue;
            }
        }
        int triangle[3] = {in[t], in[t + 1], in[t + 2]};
        while (pending && SharedVertices(prev, triangle) >= 2) {
            for (int& k : triangle) {
                if (k == prev[0] || k == prev[1] || k == prev[2]) {
                    const SDL_Vertex copy = geometryScratch[static_cast<size_t>(k)];
                    geometryScratch.push_back(copy);
                    k = static_cast<int>(geometryScratch.size() - 1);
                    break;
                }
            }
        }
        indexScratch.insert(indexScratch.end(), {triangle[0], triangle[1], triangle[2]});
        std::copy(triangle, triangle + 3, prev);
        pending = true;
    }
}

bool SdlRenderer::RectangleOf(const int32_t* a, const int32_t* b, int textureWidth, int textureHeight,
                              int32_t corners[4]) const {
    if (SharedVertices(a, b) != 2 || a[0] == a[1] || a[1] == a[2] || a[0] == a[2] || b[0] == b[1] ||
        b[1] == b[2] || b[0] == b[2]) {
        return false;
    }
    int32_t all[4] = {a[0], a[1], a[2], -1};
    for (int i = 0; i < 3; ++i) {
        if (b[i] != a[0] && b[i] != a[1] && b[i] != a[2]) {
            all[3] = b[i];
        }
    }
    const SDL_Vertex& v0 = geometryScratch[static_cast<size_t>(all[0])];
    float left = v0.position.x, right = v0.position.x, top = v0.position.y, bottom = v0.position.y;
    for (int32_t k : all) {
        const SDL_FPoint& p = geometryScratch[static_cast<size_t>(k)].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (!(left < right) || !(top < bottom)) {
        return false;
    }
    corners[0] = corners[1] = corners[2] = corners[3] = -1;
    for (int32_t k : all) {
        const SDL_FPoint& p = geometryScratch[static_cast<size_t>(k)].position;
        const bool isLeft = p.x == left;
        const bool isTop = p.y == top;
        if ((!isLeft && p.x != right) || (!isTop && p.y != bottom)) {
            return false;
        }
        int32_t& slot = corners[isTop ? (isLeft ? 0 : 1) : (isLeft ? 3 : 2)];
        if (slot != -1) {
            return false;
        }
        slot = k;
    }
    // The shared edge must be a diagonal, or the two triangles would overlap.
    auto shared = [a, b](int32_t k) {
        return (k == b[0] || k == b[1] || k == b[2]) && (k == a[0] || k == a[1] || k == a[2]);
    };
    if (!(shared(corners[0]) && shared(corners[2])) && !(shared(corners[1]) && shared(corners[3]))) {
        return false;
    }
    const SDL_Vertex& tl = geometryScratch[static_cast<size_t>(corners[0])];
    const SDL_Vertex& tr = geometryScratch[static_cast<size_t>(corners[1])];
    const SDL_Vertex& br = geometryScratch[static_cast<size_t>(corners[2])];
    const SDL_Vertex& bl = geometryScratch[static_cast<size_t>(corners[3])];
    if (!SameColor(tl.color, tr.color) || !SameColor(tl.color, br.color) || !SameColor(tl.color, bl.color)) {
        return false;
    }
    if (textureWidth == 0) {
        return true; // untextured: filled as a rectangle
    }
    // Texture coordinates of a rectangle of whole texels, upright (or mirrored) like the corners.
    return tl.tex_coord.x == bl.tex_coord.x && tr.tex_coord.x == br.tex_coord.x &&
           tl.tex_coord.y == tr.tex_coord.y && bl.tex_coord.y == br.tex_coord.y &&
           tl.tex_coord.x != tr.tex_coord.x && tl.tex_coord.y != bl.tex_coord.y &&
           OnTexelCorner(tl.tex_coord, textureWidth, textureHeight) &&
           OnTexelCorner(br.tex_coord, textureWidth, textureHeight);
}

} // namespace Engine
