/*
 * Holds pictures as rows of four-byte pixels and converts them from and to PNG and JPEG with the
 * stb libraries. Decode passes the file through Measure first, so both refuse the same files.
 * Encoding collects the output in a string, and Paste copies clipped rows between bitmaps.
 */
#include "engine/render/bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace quillby::engine {
namespace {

constexpr int CHANNELS = 4;

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Values above 1 give 255.
std::uint8_t ToByte(float channel) {
    // Written so that a NaN gives 0.
    return channel > 0 ? std::uint8_t(std::min(channel, 1.0f) * 255 + 0.5f) : 0;
}

const stbi_uc* BytesOf(std::string_view file) {
    return reinterpret_cast<const stbi_uc*>(file.data());
}

// Checks the leading bytes, because stb_image may accept other formats as well.
bool IsPngOrJpeg(std::string_view file) {
    return file.starts_with("\x89PNG") || file.starts_with("\xFF\xD8");
}

// stb may call this several times for one picture, so it adds to what is there.
void Append(void* file, void* data, int size) {
    static_cast<std::string*>(file)->append(static_cast<const char*>(data), size);
}

}  // namespace

Pixel Pixel::From(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Bitmap::Bitmap(int width, int height, Pixel fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_pixels(std::size_t(m_width) * m_height, fill) {}

std::optional<Bitmap::Size> Bitmap::Measure(std::string_view file) {
    Size size;
    int channels = 0;
    // stb takes the length as an int.
    if (!IsPngOrJpeg(file) || file.size() > INT_MAX) return std::nullopt;
    if (!stbi_info_from_memory(BytesOf(file), int(file.size()), &size.width, &size.height, &channels)) {
        return std::nullopt;
    }
    if (size.width > MAX_SIDE || size.height > MAX_SIDE) return std::nullopt;
    return size;
}

std::optional<Bitmap> Bitmap::Decode(std::string_view file) {
    // Refuses an oversized picture before its pixels are allocated; at the limit they take 8192 *
    // 8192 * 4 bytes, or 256 MB.
    if (!Measure(file)) return std::nullopt;
    int width = 0, height = 0, channels = 0;
    // Asking for CHANNELS gives four bytes a pixel whatever the file holds, which is the layout of
    // Pixel.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> data(
        stbi_load_from_memory(BytesOf(file), int(file.size()), &width, &height, &channels, CHANNELS), stbi_image_free);
    if (!data) return std::nullopt;
    // Copied once, into pixels that are not cleared first.
    Bitmap bitmap(0, 0);
    const auto* const first = reinterpret_cast<const Pixel*>(data.get());
    bitmap.m_pixels.assign(first, first + std::size_t(width) * height);
    bitmap.m_width = width;
    bitmap.m_height = height;
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    std::string file;
    // The final 0 tells stb that the rows follow each other without gaps.
    if (!m_pixels.empty()) stbi_write_png_to_func(Append, &file, m_width, m_height, CHANNELS, m_pixels.data(), 0);
    return file;
}

std::string Bitmap::EncodeJpeg(int quality) const {
    std::string file;
    // JPEG has no alpha, so stb leaves it out.
    if (!m_pixels.empty()) stbi_write_jpg_to_func(Append, &file, m_width, m_height, CHANNELS, m_pixels.data(), quality);
    return file;
}

void Bitmap::Paste(const Bitmap& source, int left, int top) {
    const int first = std::max(left, 0);
    // Pasting 4 columns at left = -1 gives first = 0 and count = 3, and the copy then starts at
    // source column 1. Without overlap the count is 0 or less.
    const int count = std::min(left + source.m_width, m_width) - first;
    if (count <= 0) return;
    for (int y = std::max(top, 0); y < std::min(top + source.m_height, m_height); ++y) {
        std::ranges::copy(source.Row(y - top).subspan(first - left, count), Row(y).begin() + first);
    }
}

}  // namespace quillby::engine
