/*
 * Builds a GLSL ES program from fixed pieces of shader text around a material's Shade function,
 * and feeds it uniforms. The constructor links the pieces, falling back on the plain Shade
 * function, then looks up locations and sets the texture units once. From then on a caller binds
 * the program with Use and passes values with SetValues, which writes to whichever program is
 * current. Names that begin with u_ belong to the renderer; the other active uniforms are taken to
 * be the material's and are found by asking the linked program.
 */
#include "engine/render/gles/program.h"

#include <array>
#include <numeric>

#include "base/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace quillby::engine {
namespace {

// Has no #version of its own, because Link puts one in front. The 3x2 matrix is an affine
// transform, so the position needs a third component of 1 for the translation to count. v_world
// keeps the position from before the projection, from which Coverage finds its place in the mask.
constexpr std::string_view VERTEX_SHADER = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_region;
layout(location = 4) in vec4 a_style;
uniform mat3x2 u_projection;
out vec2 v_world;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_region;
flat out vec4 v_style;

void main() {
    v_world = a_position;
    v_uv = a_uv;
    v_color = a_color;
    v_region = a_region;
    v_style = a_style;
    gl_Position = vec4(u_projection * vec3(a_position, 1.0), 0.0, 1.0);
}
)";

// Textures hold premultiplied colours, so that filtering leaves no fringes. The tint stays straight, because some
// shaders read its channels as data.
constexpr std::string_view FRAGMENT_HEAD = R"(
precision highp float;
in vec2 v_world;
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_region;
flat in vec4 v_style;  // Texture slot, additive, a distance field's edge and its softness; each from 0 to 255.
uniform sampler2D u_textures[8];
uniform float u_time;
uniform vec4 u_tiling;
out vec4 o_color;

// The less reduced direction picks the mipmap, so that the squeezed middle of a sliced sprite is as sharp as its ends.
vec4 Filtered(sampler2D picture, vec2 uv, vec2 dx, vec2 dy) {
    vec2 size = vec2(textureSize(picture, 0));
    return textureLod(picture, uv, log2(max(min(length(dx * size), length(dy * size)), 1.0)));
}

vec4 Fetch(vec2 uv) {
    const float SHARPEN = 0.7;
    vec2 dx = dFdx(v_uv) * SHARPEN, dy = dFdy(v_uv) * SHARPEN;
    vec4 texel;
#if MANY_TEXTURES
    switch (int(v_style.x)) {
    case 0: texel = Filtered(u_textures[0], uv, dx, dy); break;
    case 1: texel = Filtered(u_textures[1], uv, dx, dy); break;
    case 2: texel = Filtered(u_textures[2], uv, dx, dy); break;
    case 3: texel = Filtered(u_textures[3], uv, dx, dy); break;
    case 4: texel = Filtered(u_textures[4], uv, dx, dy); break;
    case 5: texel = Filtered(u_textures[5], uv, dx, dy); break;
    case 6: texel = Filtered(u_textures[6], uv, dx, dy); break;
    default: texel = Filtered(u_textures[7], uv, dx, dy); break;
    }
#else
    texel = Filtered(u_textures[0], uv, dx, dy);
#endif
#if FIELDS
    float blur = 0.5 * (length(dx) + length(dy)) * FIELD_SLOPE + v_style.w / 255.0;
    if (v_style.z > 0.0) texel = vec4(smoothstep(-blur, blur, texel.a - v_style.z / 255.0));
#endif
    return texel;
}

vec4 Straight(vec4 texel) { return vec4(texel.rgb / max(texel.a, 0.0001), texel.a); }
vec2 Local() { return (v_uv - v_region.xy) / (v_region.zw - v_region.xy); }
vec4 Sample(vec2 local) { return Straight(Fetch(mix(v_region.xy, v_region.zw, clamp(local, 0.0, 1.0)))); }

vec4 Texel() {
#if TILED
    return Sample(fract(Local() * u_tiling.xy + u_tiling.zw));
#else
    return Straight(Fetch(v_uv));
#endif
}

#if MASKED
uniform sampler2D u_mask;
uniform mat3x2 u_maskFromWorld;
uniform vec4 u_maskRegion, u_maskBorder, u_maskSpriteBorder;
uniform float u_maskInverted;

float Coverage() {
    vec2 at = u_maskFromWorld * vec3(v_world, 1.0);
    vec2 low = max(u_maskBorder.xy, 0.00001), high = max(u_maskBorder.zw, 0.00001);
    vec2 middle = max(1.0 - low - high, 0.00001);
    vec2 sliced = clamp(at / low, 0.0, 1.0) * u_maskSpriteBorder.xy
        + clamp((at - low) / middle, 0.0, 1.0) * (1.0 - u_maskSpriteBorder.xy - u_maskSpriteBorder.zw)
        + clamp((at - 1.0 + high) / high, 0.0, 1.0) * u_maskSpriteBorder.zw;
    float alpha = textureLod(u_mask, u_maskRegion.xy + sliced * u_maskRegion.zw, 0.0).a;
    return abs(u_maskInverted - (at == clamp(at, 0.0, 1.0) ? alpha : 0.0));
}
#else
float Coverage() { return 1.0; }
#endif
#line 1
)";

// A material's Shade takes this one's place, so it needs the same signature. Texel gives straight
// colours, so a plain product with the tint is right here.
constexpr std::string_view PLAIN_SHADE = "vec4 Shade() { return Texel() * v_color; }";

// Shade gives a straight colour; the mask scales its alpha, and the colour is premultiplied only
// at the end. An additive style, with v_style.y at 1, writes an alpha of 0 but keeps its colour:
// (1, 0.5, 0) at alpha 0.5 comes out as (0.5, 0.25, 0, 0), which covers nothing of what is behind
// it under premultiplied blending.
constexpr std::string_view FRAGMENT_MAIN = R"(
void main() {
    vec4 color = clamp(Shade(), 0.0, 1.0);
    color.a *= Coverage();
    o_color = vec4(color.rgb * color.a, color.a * (1.0 - v_style.y));
}
)";

using Message = std::array<char, 2048>;

// Adds the stage's log to `errors` whether or not it compiled. The status is not asked for here,
// since a stage that did not compile makes the link fail, which Link checks. A longer log is cut
// to fit Message.
void Attach(GLuint program, GLenum stage, const std::string& source, std::string& errors) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    Message message{};
    glGetShaderInfoLog(shader, GLsizei(message.size()), nullptr, message.data());
    errors += message.data();
    glAttachShader(program, shader);
    // Only marks the shader for deletion: it lives on while it is attached and goes with the
    // program.
    glDeleteShader(shader);
}

// Zero when it fails.
GLuint Link(const Program::Variant& variant, std::string_view shade, std::string_view name) {
    // #version has to come first in the source, so the head leads both stages. {:d} prints a bool
    // as 0 or 1, which #if can test, and {:f} prints a decimal point, without which GLSL ES would
    // take the slope for an int and refuse to multiply a float by it.
    const std::string head = fmt::format(
        "#version 300 es\n#define MANY_TEXTURES {:d}\n#define MASKED {:d}\n#define TILED {:d}\n#define FIELDS "
        "{:d}\n#define FIELD_SLOPE {:f}\n",
        variant.manyTextures, variant.masked, variant.tiled, variant.distanceFields, DrawList::FIELD_SLOPE);
    const GLuint program = glCreateProgram();
    std::string errors;
    Attach(program, GL_VERTEX_SHADER, fmt::format("{}{}", head, VERTEX_SHADER), errors);
    Attach(program, GL_FRAGMENT_SHADER, fmt::format("{}{}{}{}", head, FRAGMENT_HEAD, shade, FRAGMENT_MAIN), errors);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    Message message{};
    glGetProgramInfoLog(program, GLsizei(message.size()), nullptr, message.data());
    Log::Error("The shader of material \"{}\" does not compile: {}{}", name, errors, message.data());
    glDeleteProgram(program);
    return 0;
}

}  // namespace

Program::Program(Variant variant, std::string_view shade, std::string_view name) : m_variant(variant), m_shade(shade) {
    if (!shade.empty()) m_id = Link(m_variant, shade, name);
    // Reached with a zero id both for an empty shade and for one that failed. m_shade keeps the
    // text that was asked for even when the plain function stands in, so Is still matches it.
    if (m_id == 0) m_id = Link(m_variant, PLAIN_SHADE, name);
    FindUniforms();
}

Program::~Program() {
    glDeleteProgram(m_id);
}

void Program::FindUniforms() {
    const auto find = [this](const char* name) { return glGetUniformLocation(m_id, name); };
    // Filled by position, so the order must be that of the fields in Uniforms. A uniform that the
    // variant does not use gets -1, which glUniform calls ignore.
    m_locations = {find("u_projection"), find("u_time"),       find("u_tiling"),           find("u_maskFromWorld"),
                   find("u_maskRegion"), find("u_maskBorder"), find("u_maskSpriteBorder"), find("u_maskInverted")};

    // glUniform calls write to the current program, so this one must be bound first; it stays
    // bound afterwards.
    Use();
    std::array<GLint, Batch::MAX_TEXTURES> units{};
    std::iota(units.begin(), units.end(), 0);
    // Slot n reads texture unit n. The shader text spells out the array's size and a case for each
    // slot, so a change of Batch::MAX_TEXTURES needs one there too.
    glUniform1iv(find("u_textures"), m_variant.manyTextures ? Batch::MAX_TEXTURES : 1, units.data());
    // The first unit after those of the pictures, so that the mask never shares one with them.
    glUniform1i(find("u_mask"), Batch::MAX_TEXTURES);

    GLint count = 0;
    glGetProgramiv(m_id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        Message name{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(m_id, index, GLsizei(name.size()), nullptr, &length, &type, name.data());
        if (!std::string_view(name.data()).starts_with("u_")) m_named.push_back({name.data(), type, find(name.data())});
    }
}

// The program must be current. An override wins over the material's value, and zero stands in for
// both. Each uniform is written every time, because a program keeps its values between draws and
// one material's would otherwise show up in the next.
void Program::SetValues(const MaterialValues& values, const MaterialValues* overrides) const {
    static const MaterialValue zero;
    for (const auto& [name, type, location] : m_named) {
        const MaterialValue* value = overrides ? overrides->Find(name) : nullptr;
        if (!value) value = values.Find(name);
        const float* numbers = (value ? *value : zero).numbers.data();
        switch (type) {
            case GL_FLOAT: glUniform1fv(location, 1, numbers); break;
            case GL_FLOAT_VEC2: glUniform2fv(location, 1, numbers); break;
            case GL_FLOAT_VEC3: glUniform3fv(location, 1, numbers); break;
            case GL_FLOAT_VEC4: glUniform4fv(location, 1, numbers); break;
            // Reads 16 floats, column by column.
            case GL_FLOAT_MAT4: glUniformMatrix4fv(location, 1, GL_FALSE, numbers); break;
            // Other types keep the zero that linking gave them.
            default: break;
        }
    }
}

}  // namespace quillby::engine
