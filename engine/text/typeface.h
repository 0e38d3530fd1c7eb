#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/bitmap.h"

namespace quillby::engine {

// An opened font file: it shapes characters into glyphs and draws glyphs as distance fields. Lengths are in ems.
class Typeface {
public:
    static constexpr int FIELD_EM = 64;      // Texels an em in a distance field.
    static constexpr int FIELD_SPREAD = 14;  // Texels that the field reaches to either side of the contour.

    struct Glyph {
        std::uint32_t id = 0;
        std::size_t character = 0;  // The first character of the cluster that it draws.
        Vec2 offset;
        float advance = 0;
    };

    // Alpha is one half on the contour and grows inwards.
    struct Field {
        Bitmap picture;
        Rect bounds;  // Relative to the pen.
    };

    // Null when the file is no font. The file must outlive the typeface.
    static std::unique_ptr<Typeface> Open(std::string_view file);
    virtual ~Typeface() = default;

    virtual bool Has(char32_t character) const = 0;
    virtual float Ascent() const = 0;
    virtual float Descent() const = 0;  // Positive.

    // The glyphs of a run of `text`, from left to right.
    virtual std::vector<Glyph> Shape(std::u32string_view text, std::size_t first, std::size_t count,
                                     bool rightToLeft) const = 0;
    virtual Field Draw(std::uint32_t glyph) const = 0;
};

}  // namespace quillby::engine
