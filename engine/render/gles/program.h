#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillby::engine {

class MaterialValues;

// One variant of the renderer's shader, compiled and linked.
class Program {
public:
    struct Variant {
        bool manyTextures = false;
        bool masked = false;
        bool tiled = false;
        bool distanceFields = false;

        bool operator==(const Variant&) const = default;
    };

    struct Uniforms {
        GLint projection, time, tiling, maskFromWorld, maskRegion, maskBorder, maskSpriteBorder, maskInverted;
    };

    // `shade` is a material's own Shade function, or empty for the plain one.
    // One that does not compile is logged under `name`, and the plain one stands in for it.
    Program(Variant variant, std::string_view shade, std::string_view name);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Is(Variant variant, std::string_view shade) const { return variant == m_variant && shade == m_shade; }
    const Uniforms& Locations() const { return m_locations; }
    void Use() const { glUseProgram(m_id); }

    // Sets the uniforms that the Shade function declares. One that neither table names is zero.
    void SetValues(const MaterialValues& values, const MaterialValues* overrides) const;

private:
    struct NamedUniform {
        std::string name;
        GLenum type;
        GLint location;
    };

    void FindUniforms();

    Variant m_variant;
    std::string m_shade;
    GLuint m_id = 0;
    Uniforms m_locations{};
    std::vector<NamedUniform> m_named;
};

}  // namespace quillby::engine
