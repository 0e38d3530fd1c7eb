/*
 * Opens a font from bytes in memory: HarfBuzz turns characters into positioned glyphs, and
 * FreeType answers for metrics, coverage and pictures. Open hands out an object only if Load
 * succeeds, so the other methods can rely on the face and the shaper. Both read the same bytes, so
 * a glyph id from Shape is what Draw takes. Draw renders into the face's one glyph slot, so calls
 * on a typeface must not overlap.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb.h>

#include "engine/text/typeface.h"

namespace quillby::engine {
namespace {

template <auto Release>
struct Releaser {
    void operator()(auto* handle) const { Release(handle); }
};
template <typename T, auto Release>
using Owned = std::unique_ptr<T, Releaser<Release>>;

class FreeTypeTypeface final : public Typeface {
public:
    bool Load(std::string_view file) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) return false;
        m_library.reset(library);
        FT_Property_Set(library, "bsdf", "spread", &FIELD_SPREAD);

        FT_Face face = nullptr;
        const auto* bytes = reinterpret_cast<const FT_Byte*>(file.data());
        if (FT_New_Memory_Face(library, bytes, FT_Long(file.size()), 0, &face) != 0) return false;
        m_face.reset(face);
        // At FIELD_EM pixels an em, a rendered pixel is one texel of the field. A font with only
        // fixed bitmaps is refused.
        if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, FIELD_EM) != 0) return false;

        const Owned<hb_blob_t, hb_blob_destroy> blob(
            hb_blob_create(file.data(), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
        const Owned<hb_face_t, hb_face_destroy> shapingFace(hb_face_create(blob.get(), 0));
        // HarfBuzz counts references: the font keeps the face and the face the blob, so both
        // locals may go here. No scale is set, so positions come in font units, as ToEms expects.
        m_shaper.reset(hb_font_create(shapingFace.get()));
        return true;
    }

    bool Has(char32_t character) const override { return FT_Get_Char_Index(m_face.get(), character) != 0; }
    float Ascent() const override { return ToEms(m_face->ascender); }
    float Descent() const override { return -ToEms(m_face->descender); }

    std::vector<Glyph> Shape(std::u32string_view text, std::size_t first, std::size_t count,
                             bool rightToLeft) const override {
        const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
        // The whole text goes in though only the run is shaped: joining letters see their
        // neighbours outside it, and clusters come back as indexes into the whole text.
        hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()), int(text.size()),
                            unsigned(first), int(count));
        hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer.get());
        // Without optional ligatures, letters can be coloured and revealed one by one.
        const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
        hb_shape(m_shaper.get(), buffer.get(), &noLigatures, 1);

        std::vector<Glyph> glyphs(hb_buffer_get_length(buffer.get()));
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), nullptr);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            glyphs[i] = {infos[i].codepoint,
                         infos[i].cluster,
                         {ToEms(positions[i].x_offset), ToEms(positions[i].y_offset)},
                         ToEms(positions[i].x_advance)};
        }
        return glyphs;
    }

    Field Draw(std::uint32_t glyph) const override {
        // A field made from the rendered glyph is quicker than one from its outline, and survives overlapping contours.
        if (FT_Load_Glyph(m_face.get(), glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
        const FT_GlyphSlot slot = m_face->glyph;
        // The second rendering turns coverage into distances and adds the spread on every side: 30
        // by 40 pixels become 58 by 68. A space has no width and gives an empty field.
        if (slot->bitmap.width == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) return {};

        Bitmap picture(int(slot->bitmap.width), int(slot->bitmap.rows));
        for (int y = 0; y < picture.Height(); ++y) {
            const unsigned char* distance = slot->bitmap.buffer + std::ptrdiff_t(y) * slot->bitmap.pitch;
            for (Pixel& pixel : picture.Row(y)) pixel = {255, 255, 255, *distance++};
        }
        constexpr float TEXEL = 1.0f / FIELD_EM;
        // bitmap_top is the top edge's height above the baseline: with a top of 60 and 68 rows,
        // the bottom lies at -8 texels, or -0.125 em.
        const Rect bounds{slot->bitmap_left * TEXEL, (slot->bitmap_top - picture.Height()) * TEXEL,
                          picture.Width() * TEXEL, picture.Height() * TEXEL};
        return {std::move(picture), bounds};
    }

private:
    float ToEms(int fontUnits) const { return float(fontUnits) / m_face->units_per_EM; }

    // Members are destroyed from last to first, and the face must go before its library, which
    // would free it too.
    Owned<FT_LibraryRec_, FT_Done_FreeType> m_library;
    Owned<FT_FaceRec_, FT_Done_Face> m_face;
    Owned<hb_font_t, hb_font_destroy> m_shaper;
};

}  // namespace

std::unique_ptr<Typeface> Typeface::Open(std::string_view file) {
    auto typeface = std::make_unique<FreeTypeTypeface>();
    return typeface->Load(file) ? std::move(typeface) : nullptr;
}

}  // namespace quillby::engine
