/*
 * Reads a texture's pixels through `Graphics`, passes them to a pixel filter and makes a new
 * texture of the result. The asynchronous version runs only the filter on another thread; a
 * routine on the host then creates the texture.
 */
#include "framework/util/texture_extensions.h"

#include <algorithm>
#include <future>

#include "engine/render/graphics.h"
#include "engine/scene/frame_time.h"
#include "framework/runtime/routine_extensions.h"
#include "framework/util/pixel_filters.h"

namespace quillby::korvel::TextureExtensions {
namespace {

// Both parameters are taken by value, so they live in the coroutine's frame while it is suspended.
Steps CoCreateWhenReady(std::future<Bitmap> pixels, Callback<Ref<Texture>> callback) {
    // Under a fixed step the work takes no frames, so that every run is the same.
    co_yield Co::WaitUntil([&] {
        return FrameTime::IsFixedStep() || pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // `get` blocks until the filter is done, which a fixed step relies on, and rethrows what the
    // filter threw. Without a callback no texture is made, as nobody would hold it.
    if (callback) callback(Texture::Create(pixels.get()));
}

}  // namespace

Ref<Texture> CropToSquareAndResample(Ref<Texture> texture, int size) {
    return Texture::Create(CropToSquarePixels(Graphics::Read(texture), size));
}

Ref<Texture> Resample(Ref<Texture> texture, int width, int height) {
    return Texture::Create(ResamplePixels(Graphics::Read(texture), width, height));
}

bool HasAlpha(Ref<Texture> texture) {
    const Bitmap picture = Graphics::Read(texture);
    return std::ranges::any_of(picture.Pixels(), [](Pixel pixel) { return pixel.a < 255; });
}

Ref<Texture> Blur(Ref<Texture> texture, int radius) {
    return Texture::Create(BlurPixels(Graphics::Read(texture), radius));
}

Ref<Texture> ResampleAndBlur(Ref<Texture> texture, int width, int height, int radius) {
    return Texture::Create(ResampleAndBlurPixels(Graphics::Read(texture), width, height, radius));
}

Routine ResampleAndBlurAsync(Ref<Texture> texture, Ref<SceneElement> host, int width, int height, int radius,
                             Callback<Ref<Texture>> callback) {
    // The texture is read here, on the calling thread, before the worker starts. `launch::async`
    // matters: a deferred task would never report `ready`, and the routine would wait for ever.
    auto pixels = std::async(std::launch::async, ResampleAndBlurPixels, Graphics::Read(texture), width, height, radius);
    return RunRoutine(host, CoCreateWhenReady(std::move(pixels), std::move(callback)));
}

}  // namespace quillby::korvel::TextureExtensions
