#pragma once

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "framework/runtime/routine.h"

// Small textures made from others. Each result is the caller's to destroy.
namespace quillby::korvel::TextureExtensions {

Ref<Texture> CropToSquareAndResample(Ref<Texture> texture, int size);
Ref<Texture> Resample(Ref<Texture> texture, int width, int height);
// Some of it is not opaque.
bool HasAlpha(Ref<Texture> texture);

// Blurred textures are opaque.
Ref<Texture> Blur(Ref<Texture> texture, int radius);
Ref<Texture> ResampleAndBlur(Ref<Texture> texture, int width, int height, int radius);
// Does the pixel work in the background. There is no callback when the host is destroyed first.
Routine ResampleAndBlurAsync(Ref<Texture> texture, Ref<SceneElement> host, int width, int height, int radius,
                             Callback<Ref<Texture>> callback);

}  // namespace quillby::korvel::TextureExtensions
