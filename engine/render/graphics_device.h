#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/bitmap.h"

namespace quillby::engine {

class DrawList;
class Texture;

// The graphics library behind the renderer: it turns draw lists into pixels. It needs a window's context to be current
// for as long as it lives.
class GraphicsDevice {
public:
    // Where drawing goes: a texture, or the window when there is none.
    struct Target {
        const Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    static std::unique_ptr<GraphicsDevice> Create();
    virtual ~GraphicsDevice() = default;

    // True when the processor does the drawing, which favours many simple batches over a few general ones.
    virtual bool IsSoftware() const = 0;

    virtual void Clear(const Target& target, const Color& color) = 0;
    // `projection` takes the list's coordinates to the square from -1 to 1.
    virtual void Draw(const Target& target, const DrawList& list, const Matrix& projection, float time) = 0;
    virtual Bitmap Read(const Target& target) = 0;
    // Sends a texture's pixels as drawing it would, so that the frame that first draws it need not.
    virtual void Upload(const Texture& texture) = 0;
    // A software renderer makes code of its own the first time it draws in a state: a program with a way of blending,
    // a kind of target and a shape of texture. These are the states drawn in since the last call, each a line that
    // begins with the name of the material's shader (empty for the plain one) and a tab.
    virtual std::vector<std::string> TakeNewStates() = 0;
    // Makes that code ahead for a state that such a line gives, `shade` being the named shader's source, without
    // changing a pixel. False for a state that it has met already, or a line that it cannot read.
    virtual bool Prepare(std::string_view state, std::string_view shade) = 0;
    // What the textures that it holds now take of the graphics library's memory, their levels of detail included.
    virtual std::int64_t TextureBytes() const = 0;
    // The memory that the graphics library draws with; 0 where its driver does not say.
    virtual int MemoryMegabytes() const = 0;
};

}  // namespace quillby::engine
