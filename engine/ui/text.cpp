/*
 * Shapes, fits and draws a text, and tells layouts how much room it wants. Shaped turns the
 * characters into a layout measured in ems, Placed finds the font size and positions the lines in
 * the rectangle, and Draw paints the result in passes. Because the layout is in ems, one shaping
 * serves every size tried while shrinking, and results are multiplied by a size only on the way
 * out. Both steps compare their inputs with those of the cached result, so getters may be called
 * in any order.
 */
#include "engine/ui/text.h"

#include <tuple>

#include "engine/text/text_layout.h"
#include "engine/text/unicode.h"

namespace quillby::engine {
namespace {

constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
// The room above capitals and below descenders, which may stick out of the rectangle.
constexpr float LEADING = 0.25f;
constexpr int FITTING_STEPS = 7;

// A distance field's value on a glyph's contour, its change over an em, and the least that may be drawn without
// showing the box around the glyph.
constexpr float CONTOUR = 0.5f;
// Turns a distance in ems into a change of the field's value.
constexpr float FIELD_PER_EM = Typeface::FIELD_EM / (2.0f * Typeface::FIELD_SPREAD);
constexpr float FIELD_FLOOR = 0.08f;

Color ColorFrom(const Material* material, std::string_view name, const Color& otherwise) {
    return material && material->Has(name) ? material->GetColor(name) : otherwise;
}

}  // namespace

// The layout with what it was made from, so that it stays right however the fields are written.
struct Text::Cache {
    // Copies of the inputs, compared by value. The last one is the font generation, so a new
    // generation shapes the text again even if no field has changed.
    std::optional<std::tuple<std::string, Ref<Font>, float, bool, bool, float, float, int>> shapedFrom;
    std::optional<std::tuple<Rect, Align, bool, bool, float>> placedFrom;
    TextLayout layout;
    float size = 0;
};

COMPONENT(Text);

void Text::Describe(Fields<Text>& fields) {
    fields.Base<Graphic>();
    FIELD(m_text);
    FIELD(m_font);
    FIELD(m_size);
    FIELD(m_shrink);
    FIELD(m_align);
    FIELD(m_wrap);
    FIELD(m_balance);
    FIELD(m_richText);
    FIELD(m_uppercase);
    FIELD(m_letterSpacing);
    FIELD(m_lineSpacing);
    FIELD(m_outline);
    FIELD(m_outlineColor);
    FIELD(m_shadow);
    FIELD(m_shadowBlur);
    FIELD(m_shadowColor);
}

Text::Text() : m_cache(std::make_unique<Cache>()) {
    SetRaycastTarget(false);
}

Text::~Text() = default;

template <class T>
void Text::Change(T& field, T value) {
    // Setting the same value again costs no new layout.
    if (field == value) return;
    field = std::move(value);
    Layout::MarkDirty(this);
}

void Text::SetText(std::string text) {
    Change(m_text, std::move(text));
}

void Text::SetFont(Ref<Font> font) {
    Change(m_font, font);
}

void Text::SetFontSize(float size) {
    Change(m_size, size);
}

void Text::SetAlignment(Align align) {
    // Alignment changes no wish, so no layout is marked; Placed compares it and places the lines
    // again when next asked.
    m_align = align;
}

void Text::SetWrap(bool wrap) {
    Change(m_wrap, wrap);
}

void Text::SetRichText(bool hasTags) {
    Change(m_richText, hasTags);
}

void Text::SetOutline(float width, const Color& color) {
    m_outline = width;
    m_outlineColor = color;
}

const TextLayout& Text::Shaped() const {
    const int generation = Font::Generation();
    const auto inputs =
        std::tie(m_text, m_font, m_size, m_richText, m_uppercase, m_letterSpacing, m_lineSpacing, generation);
    if (m_cache->shapedFrom && *m_cache->shapedFrom == inputs) return m_cache->layout;

    // Resetting the whole cache below also forgets placedFrom, so Placed has to run again after
    // every new shaping. That is why the font size need not be among its own inputs.
    StyledText text = m_richText ? ParseMarkup(m_text, m_size) : PlainText(m_text);
    if (m_uppercase) std::ranges::transform(text.characters, text.characters.begin(), unicode::ToUpper);
    *m_cache = {};
    // A size of zero or less leaves an empty layout and avoids the division.
    if (m_size > 0) {
        m_cache->layout.Shape(text, m_font ? *m_font : *Font::Default(), {m_letterSpacing / m_size, m_lineSpacing});
    }
    m_cache->shapedFrom = inputs;
    return m_cache->layout;
}

const TextLayout& Text::Placed() const {
    // Has to come first: a new shaping clears the placement that is compared below.
    Shaped();
    const Rect rect = GetRect();
    const auto inputs = std::tuple(rect, m_align, m_wrap, m_balance, m_shrink);
    if (std::exchange(m_cache->placedFrom, inputs) != inputs) {
        const float size = m_cache->size = FindFittingSize();
        const float wrapWidth = m_balance ? m_cache->layout.BalancedWidth(WrapWidth(size)) : WrapWidth(size);
        m_cache->layout.Place(Rect::FromMinMax(rect.Min() / size, rect.Max() / size), wrapWidth, m_align);
    }
    return m_cache->layout;
}

float Text::WrapWidth(float size) const {
    const float width = GetRect().width;
    // In ems: a width of 300 at size 20 is 15. A rectangle without width does not wrap, or a text
    // not yet laid out would be broken up.
    return m_wrap && width > 0 ? width / size : UNLIMITED;
}

bool Text::FitsAt(float size) const {
    const Vec2 room = GetRect().Size() / size;
    const TextLayout::Extent extent = Shaped().Measure(WrapWidth(size));
    // A side without room counts as unlimited. The small tolerance keeps a text that was given
    // exactly its preferred width from failing by rounding, and the leading may stick out of the
    // rectangle.
    return !extent.splitsWord && (room.x <= 0 || extent.size.x <= room.x + 0.01f) &&
           (room.y <= 0 || extent.size.y - LEADING <= room.y);
}

float Text::FindFittingSize() const {
    if (FitsAt(m_size)) return m_size;
    // Halves the range between the smallest size allowed and the full one. From 20 to 40, seven
    // steps leave an error below 0.16, and the result is the lower end. That end is not tested at
    // the start, so a text too long even for it gets the smallest size, and Fits tells the
    // difference.
    float fits = m_size * Clamp(m_shrink, 0.05f, 1), overflows = m_size;
    for (int step = 0; step < FITTING_STEPS; ++step) {
        const float size = (fits + overflows) / 2;
        (FitsAt(size) ? fits : overflows) = size;
    }
    return fits;
}

int Text::CharacterCount() const {
    return int(Shaped().Characters().size());
}

float Text::PreferredWidth() const {
    // Taken at the full size and without wrapping, so the wish does not depend on the width that
    // it helps to set.
    return Shaped().Measure(UNLIMITED).size.x * m_size;
}

float Text::PreferredHeight() const {
    // Uses the present width, which is why widths have to be laid out before heights.
    return Shaped().Measure(WrapWidth(m_size)).size.y * m_size;
}

float Text::FittedSize() const {
    Placed();
    return m_cache->size;
}

bool Text::Fits() const {
    return FitsAt(FittedSize());
}

int Text::LineCount() const {
    return Shaped().Measure(WrapWidth(FittedSize())).lineCount;
}

Vec2 Text::CaretPosition(int character) const {
    const std::vector<TextLayout::Character>& characters = Placed().Characters();
    if (characters.empty()) {
        // An empty text has no pen to ask, so the baseline of a single line is worked out. At size
        // 20 the line is 25 high: aligned to the top its baseline lies 20 below the edge, and
        // aligned to the bottom 5 above it.
        constexpr float ASCENT = 1;
        const Rect rect = GetRect();
        const Vec2 room = rect.Size() - Vec2(0, (ASCENT + LEADING) * m_size);
        return rect.Min() + room * FractionOf(m_align) + Vec2(0, LEADING * m_size);
    }
    // An index below zero means the first character, and one past the end gives the place after
    // the last.
    if (character < std::ssize(characters)) return characters[std::max(character, 0)].pen * m_cache->size;
    return (characters.back().pen + Vec2(characters.back().advance, 0)) * m_cache->size;
}

LayoutSize Text::Measure(Axis axis) const {
    // Minimum and flexible stay without a wish, so a row or column that controls the text may
    // shrink it below this.
    return {.preferred = axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight()};
}

void Text::Draw(DrawList& list) {
    if (m_text.empty() || Alpha() <= 0) return;
    Placed();
    if (m_shadow != Vec2::ZERO || m_shadowBlur > 0) DrawPass(list, Pass::Shadow);
    // Each pass covers the whole text, so no outline lies over a neighbouring letter's face. This
    // pass is always run, because a style's material may bring an outline that the component
    // lacks.
    DrawPass(list, Pass::Outline);
    DrawPass(list, Pass::Face);
}

// How a style's glyphs look in a pass; nothing when they are not part of it.
std::optional<Text::Ink> Text::InkFor(Pass pass, const Material* material, const std::optional<Color>& tagged) const {
    const float outline =
        material && material->Has("_OutlineWidth") ? material->GetFloat("_OutlineWidth") : m_outline / m_size;
    // A lower edge makes the glyph wider. The floor limits how far an outline can grow, and the
    // blur below is limited so that its outer end stays above the same floor.
    const float edge = std::max(CONTOUR - outline * FIELD_PER_EM, FIELD_FLOOR);
    // What lies under the letters fades faster than they do, or it would show through them.
    const Color underneath = Color::WHITE.WithAlpha(Alpha() * Alpha());
    switch (pass) {
        case Pass::Shadow:
            // The shadow uses the outline's edge and so has the shape of the outlined letter. Its
            // offset is in ems and shrinks along with a fitted text.
            return Ink{m_shadowColor * underneath, edge,
                       std::min(m_shadowBlur / m_size * FIELD_PER_EM, edge - FIELD_FLOOR), m_shadow / m_size};
        case Pass::Outline:
            if (outline <= 0) return std::nullopt;
            return Ink{ColorFrom(material, "_OutlineColor", m_outlineColor) * underneath, edge, 0, {}};
        case Pass::Face: break;
    }
    // A tag's colour goes before the material's, and that before the component's. The component's
    // own alpha is dropped here, as Alpha() is applied to whichever colour is chosen.
    const Color face = tagged.value_or(ColorFrom(material, "_FaceColor", GetColor().WithAlpha(1)));
    return Ink{face.WithAlpha(face.a * Alpha()), CONTOUR, 0, {}};
}

// Reads the cache directly, so Placed must have run before.
void Text::DrawPass(DrawList& list, Pass pass) const {
    const TextLayout& layout = m_cache->layout;
    const auto boxAt = [size = m_cache->size](Vec2 pen, const Rect& box, float scale) {
        return Rect::FromMinMax((pen + box.Min() * scale) * size, (pen + box.Max() * scale) * size);
    };
    const TextLayout::Style* inked = nullptr;
    std::optional<Ink> ink;
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        // Hidden characters are left out only here. The layout still holds the whole text, so
        // lines do not shift while it is being revealed.
        if (int(glyph.character) >= m_maxVisibleCharacters) continue;
        const TextLayout::Style& style = layout.StyleOf(glyph);
        // The ink is worked out anew only where the style changes, which is told by its address.
        if (std::exchange(inked, &style) != &style) {
            ink = InkFor(pass, (style.material ? style.material : SharedMaterial()).Get(), style.color);
        }
        const Vec2 pen = layout.Characters()[glyph.character].pen + glyph.offset;
        if (style.sprite && pass == Pass::Face) {
            list.Use(style.sprite.Get());
            list.Quad(boxAt(pen, TextLayout::SpriteBox(style), 1), UNIT_RECT, Color::WHITE.WithAlpha(Alpha()));
        } else if (glyph.font && ink) {
            const Font::GlyphImage& image = glyph.font->ImageOf(glyph.id);
            if (!image.sheet) continue;
            list.UseDistanceField(*image.sheet, ink->edge, ink->softness);
            list.Quad(boxAt(pen + ink->offset, image.bounds, style.scale), image.uv, ink->color);
        }
    }
}

}  // namespace quillby::engine
