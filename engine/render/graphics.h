#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/callback.h"

namespace quillby::engine {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

// Draws the scenes. With a window that happens every frame; without one, only when something asks for pixels, and
// then off screen. A target of null is the screen.
class Graphics {
public:
    // Draws a frame to the window.
    static void RenderFrame();
    // The screen as it would be drawn now.
    static Bitmap Capture();
    // Does all the work of a frame short of the graphics library, and tells what it would draw.
    static FrameStats Measure();
    static FrameStats LastFrame();
    // The number of the last frame drawn to the window; none before the first. A window that only waits draws
    // fewer frames than it runs.
    static std::optional<int> DrawnFrame();
    // Fired after the cameras have drawn to the window, for overlays that draw by themselves.
    static Signal<>& FrameDrawn();

    // Readies the graphics library now for drawing in each state that it has drawn in before, in this run or an earlier
    // one, so that a frame that first draws so need not wait while a software renderer makes its code for it. Nothing
    // is drawn. Before anything was drawn there is nothing to ready. Gives how many states it readied.
    static int PrepareDrawing();
    // Sends a picture to the graphics library now, rather than in the frame that first draws it, which would wait for
    // it. Without a window nothing is sent.
    static void Upload(Ref<Texture> picture);
    // The pictures from files that the window has drawn since that frame; sending one ahead does not count.
    static std::vector<Ref<Texture>> PicturesDrawnSince(int frame);
    // Lets go at once of the pictures from files that the last frame drawn to the window did not draw, but for those
    // kept: for a change of screen, so that what the next one does not draw takes no memory. What goes is read again
    // from the cache when it is next drawn or sent. Without a window nothing was sent, and nothing goes.
    static void ReleaseUndrawn(std::span<const Ref<Texture>> kept);
    // The pixels of any texture, a target included.
    static Bitmap Read(Ref<Texture> texture);
    // A target of the screen's size, the same for each index; its content lasts until someone else draws into it.
    static Ref<Texture> ScratchTarget(int index);
    static void Clear(Ref<Texture> target, const Color& color);
    // Covers the target with the source: a plain copy, or through a material.
    static void Blit(Ref<Texture> source, Ref<Texture> target, Ref<Material> material = nullptr,
                     const MaterialValues* overrides = nullptr);
    // Draws at once with the material's picture. After `placement` the target is the square from -1 to 1.
    static void DrawMesh(const Mesh& mesh, const Matrix& placement, Ref<Texture> target, Ref<Material> material,
                         const MaterialValues* overrides = nullptr);

    // From 1 to 8. The default suits the device.
    static void SetTexturesPerBatch(int count);
    // What the textures sent to the graphics library take of its memory; 0 before anything was drawn.
    static std::int64_t TextureBytes();
    // The memory that the graphics library draws with; 0 before anything was drawn, or where its driver does not say.
    static int MemoryMegabytes();
};

}  // namespace quillby::engine
