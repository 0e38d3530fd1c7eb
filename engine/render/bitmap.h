#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace quillby::engine {

// A colour as it is stored in pictures and vertices. Alpha is straight, not multiplied in.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Pixel From(const Color& color);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Pixel&) const = default;
};

// A picture in memory, top row first.
class Bitmap {
public:
    struct Size {
        int width = 0, height = 0;
    };
    static constexpr int MAX_SIDE = 8192;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    // Both read PNG and JPEG, and give nothing for a broken or oversized file. Measure reads only the header.
    static std::optional<Bitmap> Decode(std::string_view file);
    static std::optional<Size> Measure(std::string_view file);

    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 75) const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Pixel& At(int x, int y) { return Row(y)[x]; }
    const Pixel& At(int x, int y) const { return Row(y)[x]; }
    std::span<Pixel> Row(int y) { return Pixels().subspan(std::size_t(y) * m_width, m_width); }
    std::span<const Pixel> Row(int y) const { return Pixels().subspan(std::size_t(y) * m_width, m_width); }
    std::span<Pixel> Pixels() { return m_pixels; }
    std::span<const Pixel> Pixels() const { return m_pixels; }

    // Copies `source` with its top left corner at (left, top). What falls outside is dropped.
    void Paste(const Bitmap& source, int left, int top);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Pixel> m_pixels;
};

}  // namespace quillby::engine
