#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "engine/assets/asset.h"
#include "engine/render/sprite.h"

namespace quillby::engine {

// The GLSL source of a `vec4 Shade()` function and its uniforms; docs/content.md lists what it may call.
class Shader final : public Asset {
public:
    const std::string& Source() const { return m_source; }

private:
    void OnLoaded() override { m_source = ReadBytes(); }

    std::string m_source;
};

// A number, vector, colour or matrix for a shader.
struct MaterialValue {
    std::array<float, 16> numbers{};
};

// Values by the name of the uniform they are for. One that was never set reads as zero.
class MaterialValues {
public:
    const MaterialValue* Find(std::string_view name) const { return FindValue(m_values, name); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    bool IsEmpty() const { return m_values.empty(); }

    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value) { Edit(name) = {{value}}; }
    void SetVector(std::string_view name, Vec4 value) { Edit(name) = {{value.x, value.y, value.z, value.w}}; }
    void SetColor(std::string_view name, Color value) { Edit(name) = {{value.r, value.g, value.b, value.a}}; }
    void SetMatrix(std::string_view name, const Matrix& value);

protected:
    MaterialValue& Edit(std::string_view name);

    OrderedMap<std::string, MaterialValue> m_values;
};

ENUMERATION(Blend, Alpha, Additive, Multiply, Opaque);

// How something is drawn, when tinting its texture is not enough. All who use a material see a change to it.
// One that is only additive, or only carries values for text, shares a batch with plain sprites.
class Material final : public Asset, public MaterialValues {
public:
    static void Describe(Fields<Material>& fields);

    // It lives until it is destroyed.
    Ref<Material> Copy() const;

    Ref<Shader> GetShader() const { return m_shader; }
    std::string_view ShaderSource() const { return m_shader ? m_shader->Source() : std::string_view(); }
    Blend GetBlend() const { return m_blend; }
    void SetBlend(Blend blend) { m_blend = blend; }

    // Drawn by whoever has no picture of their own: the texture, or else the sprite.
    Ref<Texture> MainTexture() const { return m_texture; }
    void SetMainTexture(Ref<Texture> texture) { m_texture = texture; }
    Ref<Sprite> MainSprite() const { return m_sprite; }

    // In picture sizes. A shifted or scaled picture repeats, also one that lies in an atlas.
    Vec2 TextureOffset() const { return m_offset; }
    void SetTextureOffset(Vec2 offset) { m_offset = offset; }
    Vec2 TextureScale() const { return m_scale; }
    void SetTextureScale(Vec2 scale) { m_scale = scale; }
    bool IsTiled() const { return m_offset != Vec2::ZERO || m_scale != Vec2::ONE; }

    bool NeedsOwnBatch() const { return m_shader || IsTiled() || m_blend > Blend::Additive; }

private:
    Ref<Shader> m_shader;
    Blend m_blend = Blend::Alpha;
    Ref<Texture> m_texture;
    Ref<Sprite> m_sprite;
    Vec2 m_offset;
    Vec2 m_scale = Vec2::ONE;
};

}  // namespace quillby::engine

template <>
struct quillby::Codec<quillby::engine::MaterialValue> {
    static void Read(engine::MaterialValue& value, const Json& json, const ReadOptions& options);
    static Json Write(const engine::MaterialValue& value, const WriteOptions& options);
};
