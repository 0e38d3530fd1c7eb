/*
 * Draws a DrawList through OpenGL ES and keeps the GL side of textures. Draw loads the whole list
 * into two buffers, then sets program, material, scissor, mask and textures for each batch. Bind
 * gives a texture its storage and sends its changed rows, and bitmaps go up premultiplied with the
 * bottom row first. Each new combination of program, blend, target and texture shapes is written
 * down as a line of text, which Prepare can later read to meet that state ahead of time. The GL
 * context must be current throughout.
 */
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <list>
#include <set>
#include <sstream>

#include "base/text.h"
#include "engine/platform/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/gles/program.h"
#include "engine/render/graphics_device.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/render/texture_levels.h"

namespace quillby::engine {
namespace {

// What the device's textures take, for as long as the device lives.
struct Ledger {
    std::int64_t textureBytes = 0;
};

// A texture may outlive the device, and its names then went with the context.
struct GlesTexture final : Texture::Storage {
    GlesTexture(std::weak_ptr<Ledger> device, std::int64_t bytes) : device(std::move(device)), bytes(bytes) {
        glGenTextures(1, &name);
        if (const std::shared_ptr<Ledger> ledger = this->device.lock()) ledger->textureBytes += bytes;
    }
    ~GlesTexture() override {
        const std::shared_ptr<Ledger> ledger = device.lock();
        // The ledger dies with the device, so an empty lock means the names must be left alone.
        if (!ledger) return;
        ledger->textureBytes -= bytes;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &name);
    }

    std::weak_ptr<Ledger> device;
    std::int64_t bytes = 0;
    GLuint name = 0;
    GLuint framebuffer = 0;
};

std::uint8_t Scaled(int channel, int alpha) {
    // Adding 127 rounds to nearest: 100 at alpha 130 is 50.98 and becomes 51, where plain division
    // would give 50.
    return std::uint8_t((channel * alpha + 127) / 255);
}

// Premultiplied and bottom row first.
std::vector<Pixel> ForUpload(const Bitmap& bitmap, Texture::Rows rows) {
    std::vector<Pixel> pixels(std::size_t(rows.end - rows.first) * bitmap.Width());
    Pixel* out = pixels.data();
    // Bitmap rows count from the top and GL's from the bottom, so the range is walked backwards.
    // Wholly transparent pixels are passed over and keep the value the vector gave them.
    for (int y = rows.end - 1; y >= rows.first; --y) {
        const Pixel* in = bitmap.Row(y).data();
        for (const Pixel* end = in + bitmap.Width(); in != end; ++in, ++out) {
            if (in->a == 255) {
                *out = *in;
            } else if (in->a > 0) {
                *out = {Scaled(in->r, in->a), Scaled(in->g, in->a), Scaled(in->b, in->a), in->a};
            }
        }
    }
    return pixels;
}

void Straighten(Pixel& pixel) {
    if (pixel.a == 0) return;
    // Undoes Scaled: 51 at alpha 130 gives 100 again. The cap is needed because additive drawing
    // can leave a channel above its alpha, and the result must fit a byte.
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) *channel = std::min(*channel * 255 / pixel.a, 255);
}

void SetUniform(GLint location, const Matrix& matrix) {
    const float columns[] = {matrix.x.x, matrix.x.y, matrix.y.x, matrix.y.y, matrix.origin.x, matrix.origin.y};
    glUniformMatrix3x2fv(location, 1, GL_FALSE, columns);
}

void SetUniform(GLint location, const Border& border) {
    glUniform4f(location, border.left, border.bottom, border.right, border.top);
}

void SetBlend(Blend blend) {
    switch (blend) {
        case Blend::Alpha:
        // Colours arrive premultiplied, so the source is added as it is. An additive colour comes
        // with alpha 0, which keeps all of what lies beneath.
        case Blend::Additive: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        // Gives target * (source + 1 - alpha), so black at alpha 0.5 halves the target's colour,
        // and leaves the target's alpha alone.
        case Blend::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); break;
        case Blend::Opaque: glBlendFunc(GL_ONE, GL_ZERO); break;
    }
}

void SetScissor(const ClipRegion* clip, const Matrix& projection, const GraphicsDevice::Target& target) {
    if (!clip) return glDisable(GL_SCISSOR_TEST);
    const Rect box = BoundsOf(projection, clip->bounds);
    // Maps -1..1 to pixels: -0.5 on a width of 800 gives 200. Each edge is rounded by itself and
    // the size taken as the difference, so clips that share an edge meet without gap or overlap,
    // and the clamp keeps the box within the target.
    const auto toPixel = [](float at, int size) {
        return int(std::lround(std::clamp(at * 0.5f + 0.5f, 0.0f, 1.0f) * size));
    };
    const int left = toPixel(box.x, target.width), bottom = toPixel(box.y, target.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, toPixel(box.x + box.width, target.width) - left,
              toPixel(box.y + box.height, target.height) - bottom);
}

// What the software renderer makes code for beside the program. Additive blending is alpha blending of a colour with no
// alpha; a texture counts by whether it has levels of detail and whether its sides are powers of two.
struct DrawState {
    static constexpr int SLOTS = Batch::MAX_TEXTURES + 1;  // the mask's last

    const Program* program = nullptr;
    Blend blend = Blend::Alpha;
    bool isOffScreen = false;
    std::array<std::uint8_t, SLOTS> shapes{};

    // Compares the program by address, which serves as long as programs stay where they are;
    // m_programs, being a list, sees to that.
    auto operator<=>(const DrawState&) const = default;
};

enum Shape : std::uint8_t { BOUND = 1, LEVELS = 2, POWER_WIDE = 4, POWER_HIGH = 8 };

bool IsPowerOfTwo(int side) {
    return (side & (side - 1)) == 0;
}

std::uint8_t ShapeOf(const Texture* texture) {
    if (!texture) return 0;
    // A picture of 256 by 100 gives 1 + 2 + 4 = 7.
    return std::uint8_t(BOUND | (texture->GetKind() == Texture::Kind::Picture ? LEVELS : 0) |
                        (IsPowerOfTwo(texture->Width()) ? POWER_WIDE : 0) |
                        (IsPowerOfTwo(texture->Height()) ? POWER_HIGH : 0));
}

Blend DrawnAs(Blend blend) {
    // SetBlend treats the two alike, so they are recorded as one state.
    return blend == Blend::Additive ? Blend::Alpha : blend;
}

bool HasExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint index = 0; index < count; ++index) {
        if (reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(index))) == name) return true;
    }
    return false;
}

// A processor that draws does so in the machine's memory; a graphics card tells its own where its driver says.
int ReadMemoryMegabytes(bool isSoftware) {
    constexpr GLenum DEDICATED_MEMORY_KILOBYTES = 0x9047;
    if (isSoftware) return Device::MemoryMegabytes();
    // 0 stands for unknown. The query below belongs to this extension, so it is made once the
    // extension is found.
    if (!HasExtension("GL_NVX_gpu_memory_info")) return 0;
    GLint kilobytes = 0;
    glGetIntegerv(DEDICATED_MEMORY_KILOBYTES, &kilobytes);
    return kilobytes / 1024;
}

class GlesDevice final : public GraphicsDevice {
public:
    GlesDevice() {
        const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        m_isSoftware = Contains(renderer, "llvmpipe") || Contains(renderer, "softpipe");
        m_memoryMegabytes = ReadMemoryMegabytes(m_isSoftware);

        glGenVertexArrays(1, &m_layout);
        glGenBuffers(1, &m_vertices);
        glGenBuffers(1, &m_indexes);
        // Attribute pointers remember the buffer bound at the time, so the buffers are bound
        // first. Draw later replaces the contents and not the names, which keeps this layout
        // valid.
        BindBuffers();
        const auto attribute = [](GLuint index, GLint size, GLenum type, bool normalised, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, type, normalised, sizeof(Vertex), reinterpret_cast<void*>(offset));
        };
        attribute(0, 2, GL_FLOAT, false, offsetof(Vertex, position));
        attribute(1, 2, GL_FLOAT, false, offsetof(Vertex, uv));
        attribute(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
        // Normalised, so the 65535 that ToShort makes of 1 reaches the shader as 1 again.
        attribute(3, 4, GL_UNSIGNED_SHORT, true, offsetof(Vertex, region));
        // Reads slot, additive, edge and softness as one attribute, so the four must stay next to
        // each other in Vertex. Not normalised: slot 3 arrives as 3.
        attribute(4, 4, GL_UNSIGNED_BYTE, false, offsetof(Vertex, slot));
    }

    ~GlesDevice() override {
        // The members go after this body, and m_alive with them; textures that live on then stop
        // calling GL.
        glDeleteFramebuffers(1, &m_preparingFramebuffer);
        glDeleteTextures(1, &m_preparingTexture);
        for (const GLuint name : m_standIns) glDeleteTextures(1, &name);
        glDeleteBuffers(1, &m_vertices);
        glDeleteBuffers(1, &m_indexes);
        glDeleteVertexArrays(1, &m_layout);
    }

    bool IsSoftware() const override { return m_isSoftware; }
    std::int64_t TextureBytes() const override { return m_alive->textureBytes; }
    int MemoryMegabytes() const override { return m_memoryMegabytes; }

    void Clear(const Target& target, const Color& color) override {
        Select(target);
        glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void Draw(const Target& target, const DrawList& list, const Matrix& projection, float time) override {
        Select(target);
        BindBuffers();
        glBufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indexes().size_bytes(), list.Indexes().data(), GL_STREAM_DRAW);
        glEnable(GL_BLEND);
        for (const Batch& batch : list.Batches()) {
            const Program& program = ProgramFor(batch);
            // Uniforms belong to a program, so they are set again for each batch, and after Use,
            // since glUniform writes to the current program.
            program.Use();
            SetUniform(program.Locations().projection, projection);
            glUniform1f(program.Locations().time, time);
            SetMaterial(program, batch);
            SetScissor(batch.clip, projection, target);
            if (IsMasked(batch)) SetMask(program, batch.clip->shape);
            for (int slot = 0; slot < batch.textureCount; ++slot) Bind(slot, *batch.textures[slot]);
            Record(StateOf(program, batch, target), batch);
            // The last argument is an offset in bytes into the index buffer: a batch that starts
            // at index 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint32_t)));
        }
        // glClear obeys the scissor, so one left on would confine the next Clear.
        glDisable(GL_SCISSOR_TEST);
    }

    Bitmap Read(const Target& target) override {
        Select(target);
        Bitmap bitmap(target.width, target.height);
        for (int y = 0; y < target.height; ++y) {
            Pixel* const row = bitmap.Row(y).data();
            // GL's row 0 is the bottom one: in a target 480 high, bitmap row 0 is read from 479.
            glReadPixels(0, target.height - 1 - y, target.width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row);
            for (int x = 0; x < target.width; ++x) {
                if (row[x].a < 255) Straighten(row[x]);
            }
        }
        return bitmap;
    }

    void Upload(const Texture& texture) override {
        Bind(0, texture, false);
        texture.MarkSent();
    }

    std::vector<std::string> TakeNewStates() override { return std::exchange(m_newStates, {}); }

    // A state is met by drawing one triangle in it that the scissor cuts away whole.
    bool Prepare(std::string_view line, std::string_view shade) override {
        // Takes the form that Record writes: a name, a tab, then numbers. The name matters only
        // for a program that has to be made.
        std::istringstream fields{std::string(line.substr(line.find('\t') + 1))};
        int many = 0, masked = 0, tiled = 0, distanceFields = 0, blend = 0, isOffScreen = 0;
        fields >> many >> masked >> tiled >> distanceFields >> blend >> isOffScreen;
        DrawState state{.blend = Blend(std::clamp(blend, 0, int(Blend::Opaque))), .isOffScreen = isOffScreen != 0};
        for (std::uint8_t& shape : state.shapes) {
            // Read as an int because a std::uint8_t would be read as a single character.
            int value = 0;
            fields >> value;
            shape = std::uint8_t(value);
        }
        // A failed read sticks, so one test covers all the fields, and a short or broken line ends
        // here before a program is made.
        if (!fields) return false;
        const Program::Variant variant{.manyTextures = many != 0,
                                       .masked = masked != 0,
                                       .tiled = tiled != 0,
                                       .distanceFields = distanceFields != 0};
        state.program = &ProgramFor(variant, shade, line.substr(0, line.find('\t')));
        // Shares m_states with Record, so a state prepared here is not reported when Draw meets
        // it, and one already met is not drawn again.
        if (!m_states.insert(state).second) return false;

        glBindFramebuffer(GL_FRAMEBUFFER, state.isOffScreen ? PreparingFramebuffer() : 0);
        BindBuffers();
        constexpr std::uint32_t INDEXES[] = {0, 1, 2};
        const Vertex vertices[3]{};
        glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof INDEXES, INDEXES, GL_STREAM_DRAW);
        state.program->Use();
        glEnable(GL_BLEND);
        SetBlend(state.blend);
        for (int slot = 0; slot < DrawState::SLOTS; ++slot) {
            if (!state.shapes[slot]) continue;
            // The unit is chosen first, since StandIn may bind a texture while making it.
            glActiveTexture(GL_TEXTURE0 + slot);
            glBindTexture(GL_TEXTURE_2D, StandIn(state.shapes[slot]));
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        glDisable(GL_SCISSOR_TEST);
        return true;
    }

private:
    DrawState StateOf(const Program& program, const Batch& batch, const Target& target) const {
        DrawState state{.program = &program,
                        .blend = DrawnAs(batch.material ? batch.material->GetBlend() : Blend::Alpha),
                        .isOffScreen = target.texture != nullptr};
        for (int slot = 0; slot < batch.textureCount; ++slot) state.shapes[slot] = ShapeOf(batch.textures[slot]);
        // The last place, index 8, is also the unit to which SetMask binds the mask.
        if (IsMasked(batch)) state.shapes.back() = ShapeOf(batch.clip->shape.texture);
        return state;
    }

    void Record(const DrawState& state, const Batch& batch) {
        if (!m_states.insert(state).second) return;
        const Ref<Shader> shader = batch.material ? batch.material->GetShader() : nullptr;
        const Program::Variant variant = VariantOf(batch);
        // Prepare reads these fields back in this order, so the two must change together. The :d
        // prints a bool as 0 or 1, which Prepare reads as an int.
        std::string line =
            fmt::format("{}\t{:d} {:d} {:d} {:d} {} {:d}", shader ? shader->Name() : "", variant.manyTextures,
                        variant.masked, variant.tiled, variant.distanceFields, int(state.blend), state.isOffScreen);
        for (const std::uint8_t shape : state.shapes) line += fmt::format(" {}", shape);
        m_newStates.push_back(std::move(line));
    }

    // A texture of that shape, as small as it can be, whose levels of detail hold nothing.
    GLuint StandIn(std::uint8_t shape) {
        GLuint& name = m_standIns[shape & 0xf];
        if (name) return name;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        const int width = shape & POWER_WIDE ? 4 : 3, height = shape & POWER_HIGH ? 4 : 3;
        const int lastLevel = shape & LEVELS ? TextureLevels::LAST_LEVEL : 0;
        // Every level up to the last is given storage: with a mipmap filter, GL treats a texture
        // that lacks one as incomplete.
        for (int level = 0; level <= lastLevel; ++level) {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, TextureLevels::Side(width, level),
                         TextureLevels::Side(height, level), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        SetSampling(shape & LEVELS);
        return name;
    }

    // Every target is drawn into in the same form, however large.
    GLuint PreparingFramebuffer() {
        // Made at the first call and then kept; one pixel is enough, as the scissor in Prepare
        // lets nothing through.
        if (!m_preparingFramebuffer) {
            glGenTextures(1, &m_preparingTexture);
            glBindTexture(GL_TEXTURE_2D, m_preparingTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            SetSampling(false);
            glGenFramebuffers(1, &m_preparingFramebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, m_preparingFramebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_preparingTexture, 0);
        }
        return m_preparingFramebuffer;
    }

    // Acts on the texture bound to the active unit, so the caller binds it first.
    void SetSampling(bool hasLevels) const {
        // The software renderer reads from one level and not from a blend of two, which halves the
        // texels to fetch.
        const GLint mipmapFilter = m_isSoftware ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, TextureLevels::LAST_LEVEL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasLevels ? mipmapFilter : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void BindBuffers() const {
        // The index buffer's binding is part of the vertex array, so the array is bound first; the
        // vertex buffer's is not, and glBufferData needs it.
        glBindVertexArray(m_layout);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexes);
    }

    void Select(const Target& target) {
        // No texture means framebuffer 0. A target's texture must be of Kind::Target, as Allocate
        // gives a framebuffer to no other kind.
        glBindFramebuffer(GL_FRAMEBUFFER, target.texture ? Bind(0, *target.texture).framebuffer : 0);
        glViewport(0, 0, target.width, target.height);
    }

    static Program::Variant VariantOf(const Batch& batch) {
        return {.manyTextures = batch.textureCount > 1,
                .masked = IsMasked(batch),
                .tiled = batch.material && batch.material->IsTiled(),
                .distanceFields = batch.hasDistanceFields};
    }

    const Program& ProgramFor(const Batch& batch) {
        const std::string_view shade = batch.material ? batch.material->ShaderSource() : std::string_view();
        return ProgramFor(VariantOf(batch), shade, batch.material ? batch.material->Name() : "");
    }

    const Program& ProgramFor(const Program::Variant& variant, std::string_view shade, std::string_view name) {
        // The name takes no part in the match. Programs are kept for the device's life, and a list
        // leaves them in place as it grows, so the references and the pointers in m_states hold.
        for (const Program& program : m_programs) {
            if (program.Is(variant, shade)) return program;
        }
        return m_programs.emplace_back(variant, shade, name);
    }

    static bool IsMasked(const Batch& batch) { return batch.clip && batch.clip->shape.texture; }

    static void SetMaterial(const Program& program, const Batch& batch) {
        SetBlend(batch.material ? batch.material->GetBlend() : Blend::Alpha);
        if (!batch.material) return;
        const Vec2 scale = batch.material->TextureScale(), offset = batch.material->TextureOffset();
        glUniform4f(program.Locations().tiling, scale.x, scale.y, offset.x, offset.y);
        program.SetValues(*batch.material, batch.overrides);
    }

    void SetMask(const Program& program, const ClipRegion::Shape& shape) {
        const Program::Uniforms& locations = program.Locations();
        Bind(Batch::MAX_TEXTURES, *shape.texture);
        SetUniform(locations.maskFromWorld, shape.fromWorld);
        glUniform4f(locations.maskRegion, shape.uv.x, shape.uv.y, shape.uv.width, shape.uv.height);
        SetUniform(locations.maskBorder, shape.border);
        SetUniform(locations.maskSpriteBorder, shape.spriteBorder);
        glUniform1f(locations.maskInverted, shape.inverted ? 1 : 0);
    }

    const GlesTexture& Bind(int unit, const Texture& texture, bool isDrawn = true) {
        glActiveTexture(GL_TEXTURE0 + unit);
        // Comes after the unit is chosen, since Allocate binds the new texture to the active one.
        if (!texture.GetStorage()) texture.SetStorage(Allocate(texture));
        const auto& storage = static_cast<const GlesTexture&>(*texture.GetStorage());
        glBindTexture(GL_TEXTURE_2D, storage.name);
        if (isDrawn) texture.MarkDrawn();

        if (const Texture::Rows rows = texture.ChangedRows(); rows.first < rows.end) {
            if (texture.GetKind() == Texture::Kind::Picture) {
                UploadLevels(TextureLevels::Of(texture));
            } else {
                // Turns rows counted from the top into an offset from the bottom: rows 10 to 30 of
                // 100 start at 70. GL copies the pixels before it returns, so the temporary lives
                // long enough.
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.Height() - rows.end, texture.Width(),
                                rows.end - rows.first, GL_RGBA, GL_UNSIGNED_BYTE,
                                ForUpload(texture.Pixels(), rows).data());
            }
            texture.MarkUploaded();
        }
        return storage;
    }

    // A picture is sent whole, with levels of detail made once rather than by the driver at each start.
    static void UploadLevels(const TextureLevels& levels) {
        for (int index = 0; const TextureLevels::Level& level : levels.Levels()) {
            glTexSubImage2D(GL_TEXTURE_2D, index++, 0, 0, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            level.pixels.data());
        }
    }

    std::unique_ptr<GlesTexture> Allocate(const Texture& texture) const {
        const bool hasMipmaps = texture.GetKind() == Texture::Kind::Picture;
        const int lastLevel = hasMipmaps ? TextureLevels::LAST_LEVEL : 0;
        std::int64_t bytes = 0;
        for (int level = 0; level <= lastLevel; ++level) {
            // Widened before the multiplication, so large sides do not overflow an int. The total
            // is added to the ledger on creation and taken off by the destructor.
            bytes += std::int64_t(TextureLevels::Side(texture.Width(), level)) *
                     TextureLevels::Side(texture.Height(), level) * sizeof(Pixel);
        }
        auto storage = std::make_unique<GlesTexture>(m_alive, bytes);
        glBindTexture(GL_TEXTURE_2D, storage->name);
        for (int level = 0; level <= lastLevel; ++level) {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, TextureLevels::Side(texture.Width(), level),
                         TextureLevels::Side(texture.Height(), level), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        SetSampling(hasMipmaps);
        if (texture.GetKind() == Texture::Kind::Target) AddFramebuffer(*storage);
        return storage;
    }

    static void AddFramebuffer(GlesTexture& storage) {
        // A target can be first met in the middle of a draw, as a batch's picture, so the
        // framebuffer in use is put back afterwards.
        GLint current = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
        glGenFramebuffers(1, &storage.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, storage.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, storage.name, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(current));
    }

    std::shared_ptr<Ledger> m_alive = std::make_shared<Ledger>();
    std::list<Program> m_programs;
    std::set<DrawState> m_states;
    std::vector<std::string> m_newStates;
    std::array<GLuint, 16> m_standIns{};
    GLuint m_preparingTexture = 0;
    GLuint m_preparingFramebuffer = 0;
    GLuint m_layout = 0;
    GLuint m_vertices = 0;
    GLuint m_indexes = 0;
    bool m_isSoftware = false;
    int m_memoryMegabytes = 0;
};

}  // namespace

std::unique_ptr<GraphicsDevice> GraphicsDevice::Create() {
    // The constructor already calls GL, so a context must be current.
    return std::make_unique<GlesDevice>();
}

}  // namespace quillby::engine
