/*
 * Keeps shader values as sixteen floats under the uniform's name and converts them to and from
 * JSON. The setters write through Edit, which finds or creates an entry, while the getters only
 * look one up and fall back to zeros.
 */
#include "engine/render/material.h"

namespace quillby::engine {

ASSET(Shader);
ASSET(Material);

// The lookup comes first, so a std::string is built only for a new name.
MaterialValue& MaterialValues::Edit(std::string_view name) {
    MaterialValue* existing = FindValue(m_values, name);
    return existing ? *existing : m_values[std::string(name)];
}

Vec4 MaterialValues::GetVector(std::string_view name) const {
    const MaterialValue* value = Find(name);
    return value ? Vec4{value->numbers[0], value->numbers[1], value->numbers[2], value->numbers[3]} : Vec4{};
}

Color MaterialValues::GetColor(std::string_view name) const {
    const Vec4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

void MaterialValues::SetMatrix(std::string_view name, const Matrix& value) {
    const auto& [x, y, z, origin] = value;
    // Each axis is padded with 0 and the origin with 1, so a translation by (5, 6, 7) lands in
    // numbers 12 to 14.
    Edit(name) = {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1}};
}

void Material::Describe(Fields<Material>& fields) {
    FIELD(m_shader);
    FIELD(m_blend);
    FIELD(m_texture);
    FIELD(m_sprite);
    FIELD(m_offset);
    FIELD(m_scale);
    FIELD(m_values);
}

Ref<Material> Material::Copy() const {
    return CreateAsset<Material>(*this);
}

}  // namespace quillby::engine

namespace quillby {

void Codec<engine::MaterialValue>::Read(engine::MaterialValue& value, const Json& json, const ReadOptions&) {
    // Starting from zeros lets a short list stand: [1, 2] leaves the other fourteen numbers at 0.
    value = {};
    if (json.IsNumber()) {
        value.numbers[0] = float(json.AsReal());
    } else if (json.IsString()) {
        const auto color = FromJsonValue<engine::Color>(json);
        value = {{color.r, color.g, color.b, color.a}};
    } else {
        const auto numbers = FromJsonValue<std::vector<float>>(json);
        // The array has a fixed size, so this check must precede the copy.
        if (numbers.size() > value.numbers.size()) throw JsonError("expected at most 16 numbers");
        std::ranges::copy(numbers, value.numbers.begin());
    }
}

Json Codec<engine::MaterialValue>::Write(const engine::MaterialValue& value, const WriteOptions&) {
    return ToJsonValue(value.numbers);
}

}  // namespace quillby
