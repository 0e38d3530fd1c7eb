#pragma once

#include <vector>

#include "engine/render/bitmap.h"
#include "framework/runtime/engine_names.h"

// Resampling and blurring of pictures in memory. Nothing here touches shared state, so it may run on any thread.
// Reads beyond a picture give its nearest edge, so every size and radius is safe.
namespace quillby::korvel::TextureExtensions {

// A cheap, slightly smearing resample that is meant for pictures about to be blurred.
Bitmap ResamplePixels(const Bitmap& source, int width, int height);

// The centred square of the source, sampled bilinearly to `size` x `size`.
Bitmap CropToSquarePixels(const Bitmap& source, int size);

// Resamples when the size differs and blurs when `radius` is above 0. Blurred pixels are opaque.
Bitmap ResampleAndBlurPixels(const Bitmap& source, int width, int height, int radius);

// The same blur without rounding between the passes.
Bitmap BlurPixels(Bitmap picture, int radius);

// The widths of `count` box filters that together come close to a Gaussian.
std::vector<int> GetBoxesForGauss(float sigma, int count);

}  // namespace quillby::korvel::TextureExtensions
