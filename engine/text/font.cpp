#include "engine/text/font.h"

#include <stdexcept>

#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/platform/window.h"
#include "engine/render/draw_list.h"

namespace quillby::engine {
namespace {

constexpr int SHEET_SIDE = 1024;
static_assert(DrawList::FIELD_SLOPE == SHEET_SIDE / (2.0f * Typeface::FIELD_SPREAD));

int generation = 0;

// The textures that the glyphs of all fonts share, filled row by row.
class GlyphSheets {
public:
    Font::GlyphImage Add(const Typeface::Field& field) {
        const int width = field.picture.Width(), height = field.picture.Height();
        if (width == 0 || std::max(width, height) > SHEET_SIDE) return {};
        if (m_left + width > SHEET_SIDE) {
            m_left = 0;
            m_top = m_nextTop;
        }
        if (!m_sheet || m_top + height > SHEET_SIDE) {
            m_sheet = Texture::Create(Bitmap(SHEET_SIDE, SHEET_SIDE), "Glyphs", Texture::Kind::Sheet);
            m_left = m_top = m_nextTop = 0;
        }
        m_sheet->Paste(field.picture, m_left, m_top);
        constexpr float TEXEL = 1.0f / SHEET_SIDE;
        const Rect uv{m_left * TEXEL, 1 - (m_top + height) * TEXEL, width * TEXEL, height * TEXEL};
        m_left += width + 1;
        m_nextTop = std::max(m_nextTop, m_top + height + 1);
        return {m_sheet, uv, field.bounds};
    }

private:
    Ref<Texture> m_sheet;
    int m_left = 0;
    int m_top = 0;
    int m_nextTop = 0;
};

struct DefaultFont : Object {
    Ref<Font> font;
    char32_t next = U'!';

    // A field takes milliseconds to draw, so the common ones are made ahead, one a frame, or new texts would stutter.
    void PrepareOneGlyph() {
        if (!font || next > U'~') return OnFrame(FramePhase::EndOfFrame).RemoveAll(this);
        const std::u32string character(1, next++);
        for (const Typeface::Glyph& glyph : font->GetTypeface().Shape(character, 0, 1, false)) font->ImageOf(glyph.id);
    }
};

}  // namespace

ASSET(Font);

Ref<Font> Font::Default() {
    Ref<Font>& font = Service<DefaultFont>().font;
    if (!font) {
        font = Assets::Require<Font>("fonts/default");
        font->m_fallbacks = Assets::LoadAll<Font>("fonts/");
        std::erase(font->m_fallbacks, font);
        if (Window::IsOpen())
            OnFrame(FramePhase::EndOfFrame).Add(&Service<DefaultFont>(), &DefaultFont::PrepareOneGlyph);
    }
    return font;
}

Font::~Font() {
    ++generation;
}

int Font::Generation() {
    return generation;
}

void Font::SetFallbacks(std::vector<Ref<Font>> fallbacks) {
    m_fallbacks = std::move(fallbacks);
    ++generation;
}

Font& Font::FontFor(char32_t character) {
    Font* font = FindFontFor(character);
    if (!font) font = Default()->FindFontFor(character);
    return font ? *font : *this;
}

Font* Font::FindFontFor(char32_t character) {
    if (GetTypeface().Has(character)) return this;
    for (const Ref<Font>& fallback : m_fallbacks) {
        if (fallback && fallback->GetTypeface().Has(character)) return fallback.Get();
    }
    return nullptr;
}

const Typeface& Font::GetTypeface() {
    if (!m_typeface) {
        m_file = ReadBytes();
        m_typeface = Typeface::Open(m_file);
        if (!m_typeface) throw std::runtime_error(fmt::format("The file of font \"{}\" is broken", Name()));
    }
    return *m_typeface;
}

const Font::GlyphImage& Font::ImageOf(std::uint32_t glyph) {
    const auto [entry, isNew] = m_images.try_emplace(glyph);
    if (isNew) entry->second = Service<GlyphSheets>().Add(GetTypeface().Draw(glyph));
    return entry->second;
}

}  // namespace quillby::engine
