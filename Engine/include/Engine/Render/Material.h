#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// How a mesh is drawn: a shader chosen by name, a main texture, a tint and named float settings.
//
// Shaders are kinds of our renderer:
//  - "Default": one-sided (triangles that run clockwise on the screen are not drawn), blended by alpha;
//  - "NoCullingTransparent": two-sided, blended by alpha, and texels whose alpha is below the float
//    "_Cutoff" are not drawn at all.
// An unknown shader name is reported once and drawn as "Default".
class Material {
public:
    static constexpr std::string_view DEFAULT_SHADER = "Default";
    static constexpr std::string_view NO_CULLING_TRANSPARENT = "NoCullingTransparent";
    static constexpr std::string_view CUTOFF = "_Cutoff";

    explicit Material(std::string_view shaderName = DEFAULT_SHADER);
    ~Material();
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    const std::string& ShaderName() const { return shaderName; }
    void SetShaderName(std::string_view name);

    const TextureRef& MainTexture() const { return mainTexture; }
    void SetMainTexture(TextureRef texture) { mainTexture = std::move(texture); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

    // Floats the shader may read; an unset one reads as 0.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

    bool IsTwoSided() const { return twoSided; }
    // Texel alpha below which nothing is drawn; 0 when the shader has no cut-off.
    float AlphaCutoff() const { return usesCutoff ? GetFloat(CUTOFF) : 0.0f; }

    // The texture as drawn: the main texture, or a copy of it with the cut-off texels made fully
    // see-through. The copy is made again only when the texture, its pixels or the cut-off change.
    const Texture* DrawnTexture() const;

private:
    std::string shaderName;
    TextureRef mainTexture;
    Color color{1, 1, 1, 1};
    std::vector<std::pair<std::string, float>> floats;
    bool twoSided = false;
    bool usesCutoff = false;

    mutable std::unique_ptr<Texture> cutTexture;
    mutable uint64_t cutSerial = 0;
    mutable uint64_t cutVersion = 0;
    mutable float cutValue = 0.0f;
};

using MaterialRef = std::shared_ptr<Material>;

} // namespace Engine
