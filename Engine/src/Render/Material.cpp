/*
 * Stores a material's shader name and named floats, and picks the texture that drawing should use.
 * The shader name decides two flags, two-sidedness and the use of a cutoff. DrawnTexture returns
 * either the main texture itself or a cached copy in which texels below the alpha cutoff are
 * cleared. That copy is built on demand inside a const method and rebuilt when the source or the
 * cutoff changes.
 */
#include "Engine/Render/Material.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Material::Material(std::string_view name) {
    SetShaderName(name);
}

Material::~Material() = default;

void Material::SetShaderName(std::string_view name) {
    shaderName = std::string(name);
    const bool noCulling = name == NO_CULLING_TRANSPARENT;
    if (!noCulling && name != DEFAULT_SHADER) {
        Log::Warning("Unknown shader '" + shaderName + "': drawn as '" + std::string(DEFAULT_SHADER) + "'");
    }
    twoSided = noCulling;
    usesCutoff = noCulling;
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& [key, stored] : floats) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    floats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& [key, stored] : floats) {
        if (key == name) {
            return stored;
        }
    }
    // A name that was never set reads as zero; HasFloat tells that apart from a stored zero.
    return 0.0f;
}

bool Material::HasFloat(std::string_view name) const {
    return std::any_of(floats.begin(), floats.end(),
                       [name](const auto& entry) { return entry.first == name; });
}

const Texture* Material::DrawnTexture() const {
    const Texture* source = mainTexture.get();
    const float cutoff = AlphaCutoff();
    // Written as a negation so that a NaN cutoff also takes this exit.
    if (!source || !(cutoff > 0.0f)) {
        return source;
    }
    if (cutTexture && cutSerial == source->Serial() && cutVersion == source->Version() &&
        cutValue == cutoff && cutTexture->Width() == source->Width() &&
        cutTexture->Height() == source->Height()) {
        return cutTexture.get();
    }
    if (!cutTexture || cutTexture->Width() != source->Width() || cutTexture->Height() != source->Height()) {
        cutTexture =
            std::make_unique<Texture>(source->Name() + " (cut off)", source->Width(), source->Height());
    }
    // Alpha is compared in the texture's own 8-bit steps, as the texel is stored.
    const uint32_t limit = static_cast<uint32_t>(std::ceil(std::min(cutoff, 1.0f) * 255.0f - 1e-3f));
    const size_t count = static_cast<size_t>(source->Width()) * static_cast<size_t>(source->Height());
    const uint32_t* in = source->Pixels();
    uint32_t* out = cutTexture->Pixels();
    for (size_t i = 0; i < count; ++i) {
        // A cutoff of 0.5 gives 127.499, rounded up to a limit of 128: alpha 127 is cleared and
        // 128 stays. The small subtraction keeps float error from lifting an exact step to the
        // next one.
        out[i] = (in[i] >> 24) < limit ? 0u : in[i];
    }
    cutTexture->Touch();
    cutSerial = source->Serial();
    cutVersion = source->Version();
    cutValue = cutoff;
    return cutTexture.get();
}

} // namespace Engine
