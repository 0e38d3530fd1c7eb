/*
 * Resizes, crops and blurs bitmaps on the CPU. ResamplePixels and CropToSquarePixels blend four
 * neighbouring source pixels for each target pixel and read them through Sample, which clamps
 * positions to the picture. Both blurs run BlurOpaque, which sends each colour channel through box
 * filters with widths from GetBoxesForGauss, first along the rows and then along the columns.
 * ResampleAndBlurPixels rounds to integers after every filtered line, while BlurPixels carries
 * floats to the end.
 */
#include "framework/util/pixel_filters.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace quillby::korvel::TextureExtensions {
namespace {

constexpr int BLUR_PASSES = 3;

Pixel Sample(const Bitmap& picture, int column, int row) {
    // An empty picture has no nearest pixel, and std::clamp must not get an upper bound below its
    // lower one.
    if (picture.Pixels().empty()) return {};
    return picture.At(std::clamp(column, 0, picture.Width() - 1), std::clamp(row, 0, picture.Height() - 1));
}

// Each channel is cut to a byte.
Pixel Blend(Pixel from, Pixel to, float weight) {
    const auto blend = [&](std::uint8_t Pixel::* channel) {
        return static_cast<std::uint8_t>(Lerp(from.*channel, to.*channel, weight));
    };
    return {blend(&Pixel::r), blend(&Pixel::g), blend(&Pixel::b), blend(&Pixel::a)};
}

// Blends the square of four pixels whose first is at (column, row).
Pixel BlendSquare(const Bitmap& picture, int column, int row, float columnWeight, float rowWeight) {
    const auto line = [&](int at) {
        return Blend(Sample(picture, column, at), Sample(picture, column + 1, at), columnWeight);
    };
    return Blend(line(row), line(row + 1), rowWeight);
}

// A running-sum box filter along one row or column of `count` values that lie `stride` apart.
template <class Value>
void BoxFilterLine(const Value* input, Value* output, int count, std::size_t stride, int radius) {
    const auto at = [&](int index) {
        return input[static_cast<std::size_t>(std::clamp(index, 0, count - 1)) * stride];
    };
    const float share = 1.0f / static_cast<float>(2 * radius + 1);
    // Primes the sum for the window centred just before the first value; positions left of the
    // line count as the first value. With radius 1 and the values 3, 6, 9 it starts at 9. The
    // first step adds 6 and drops 3, and 12 / 3 gives 4.
    Value sum = static_cast<Value>(radius + 1) * at(0);
    for (int index = 0; index < radius; ++index) sum += at(index);
    for (int index = 0; index < count; ++index) {
        // `input` and `output` must be different arrays, since values already passed are read
        // again as they leave the window. The work per value is the same for any radius.
        sum += at(index + radius) - at(index - radius - 1);
        const float mean = static_cast<float>(sum) * share;
        output[index * stride] = static_cast<Value>(std::is_integral_v<Value> ? std::nearbyint(mean) : mean);
    }
}

template <class Value>
void BlurOpaque(Bitmap& picture, int radius) {
    const std::span<Pixel> pixels = picture.Pixels();
    if (pixels.empty()) return;
    const auto rowLength = static_cast<std::size_t>(picture.Width());
    std::vector<Value> values(pixels.size());
    std::vector<Value> scratch(pixels.size());
    for (const auto channel : {&Pixel::r, &Pixel::g, &Pixel::b}) {
        std::ranges::transform(pixels, values.begin(), channel);
        for (const int box : GetBoxesForGauss(static_cast<float>(radius), BLUR_PASSES)) {
            const int boxRadius = (box - 1) / 2;
            // Rows go from `values` to `scratch` and columns back again, so each box leaves its
            // result in `values`, ready for the next.
            for (std::size_t start = 0; start < pixels.size(); start += rowLength) {
                BoxFilterLine(&values[start], &scratch[start], picture.Width(), 1, boxRadius);
            }
            for (std::size_t start = 0; start < rowLength; ++start) {
                BoxFilterLine(&scratch[start], &values[start], picture.Height(), rowLength, boxRadius);
            }
        }
        for (std::size_t index = 0; index < pixels.size(); ++index) {
            pixels[index].*channel = static_cast<std::uint8_t>(std::lrint(values[index]));
        }
    }
    for (Pixel& pixel : pixels) pixel.a = 255;
}

}  // namespace

Bitmap ResamplePixels(const Bitmap& source, int width, int height) {
    Bitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        const float down = static_cast<float>(y) / static_cast<float>(height);
        const int row = static_cast<int>(down * static_cast<float>(source.Height()));
        for (int x = 0; x < width; ++x) {
            const float across = static_cast<float>(x) / static_cast<float>(width);
            const int column = static_cast<int>(across * static_cast<float>(source.Width()));
            // Any weights stay within one source pixel of the sample, which is all that a blur needs.
            result.At(x, y) = BlendSquare(source, column, row, down, across);
        }
    }
    return result;
}

Bitmap CropToSquarePixels(const Bitmap& source, int size) {
    const int side = std::min(source.Width(), source.Height());
    const auto sourcePosition = [&](int index, int extent) {
        // For a 300 x 200 source and size 100 the side is 200, so columns start at 50 and go on in
        // steps of 2.
        return static_cast<float>(extent - side) / 2 + static_cast<float>(side * index) / static_cast<float>(size);
    };
    Bitmap result(size, size);
    for (int y = 0; y < size; ++y) {
        const float row = sourcePosition(y, source.Height());
        for (int x = 0; x < size; ++x) {
            const float column = sourcePosition(x, source.Width());
            result.At(x, y) =
                BlendSquare(source, FloorToInt(column), FloorToInt(row), Repeat(column, 1), Repeat(row, 1));
        }
    }
    return result;
}

Bitmap ResampleAndBlurPixels(const Bitmap& source, int width, int height, int radius) {
    Bitmap result =
        width == source.Width() && height == source.Height() ? source : ResamplePixels(source, width, height);
    // Without a blur, alpha is not forced to 255 either.
    if (radius > 0) BlurOpaque<int>(result, radius);
    return result;
}

Bitmap BlurPixels(Bitmap picture, int radius) {
    BlurOpaque<float>(picture, radius);
    return picture;
}

std::vector<int> GetBoxesForGauss(float sigma, int count) {
    const float variance = 12 * sigma * sigma;
    int ideal = static_cast<int>(std::sqrt(variance / static_cast<float>(count) + 1));
    // Makes `ideal` even, so that the widths on either side of it are odd and each box has a
    // middle value. For sigma 2 and 3 boxes, the square root of 17 is cut to 4, which gives the
    // widths 3 and 5.
    ideal += ideal % 2;
    const int lower = ideal - 1;
    const float excess = variance - static_cast<float>(count * (lower * lower + 4 * lower + 3));
    // The number of narrow boxes that brings the combined variance close to the wanted one. In the
    // same example (48 - 72) / -16 is 1.5, which rounds to 2, so the boxes are 3, 3 and 5.
    const long lowerCount = std::lrint(excess / static_cast<float>(-4 * lower - 4));

    std::vector<int> boxes;
    for (int index = 0; index < count; ++index) boxes.push_back(index < lowerCount ? lower : ideal + 1);
    return boxes;
}

}  // namespace quillby::korvel::TextureExtensions
