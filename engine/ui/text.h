#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"

namespace quillby::engine {

class Font;
class TextLayout;

// A label, in the interface or in the world, with the tags of engine/text/markup.h. It wraps at its rectangle's width
// and shrinks if it still does not fit; in a direction in which the rectangle has no size there is no limit. A
// no-break space (U+00A0) holds the words on either side of it on one line, as long as the line can hold them. With
// `balance`, the lines of a wrapped label are made as even as they can be, as a title's are, rather than filled one
// after the other.
//
// A material's "_FaceColor", "_OutlineColor" and "_OutlineWidth" (in ems) take the place of the label's own.
class Text : public Graphic, public ILayoutElement {
public:
    static void Describe(Fields<Text>& fields);

    Text();
    ~Text() override;

    const std::string& GetText() const { return m_text; }
    virtual void SetText(std::string text);
    // Null for the default font.
    Ref<Font> GetFont() const { return m_font; }
    void SetFont(Ref<Font> font);
    float FontSize() const { return m_size; }
    void SetFontSize(float size);
    Align Alignment() const { return m_align; }
    void SetAlignment(Align align);
    void SetWrap(bool wrap);
    void SetRichText(bool hasTags);
    void SetOutline(float width, const Color& color);

    // Without tags; an inline sprite counts as one.
    int CharacterCount() const;
    // The rest keep their places and are not drawn.
    int MaxVisibleCharacters() const { return m_maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count) { m_maxVisibleCharacters = count; }

    // At its full size: the width without wrapping, and the height when wrapped at the rectangle's width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The size that it is drawn at.
    float FittedSize() const;
    // Whether it stands within its rectangle at that size; not when even the least size that fitting may leave runs
    // past it.
    bool Fits() const;
    int LineCount() const;
    // The point on the baseline before a character, or after the last, in its own space.
    Vec2 CaretPosition(int character) const;

    LayoutSize Measure(Axis axis) const override;
    void Draw(DrawList& list) override;

protected:
    void OnEnabled() override { Layout::MarkDirty(this); }
    void OnFieldsChanged() override { Layout::MarkDirty(this); }

private:
    struct Cache;
    enum class Pass { Shadow, Outline, Face };
    struct Ink {
        Color color;
        float edge, softness;
        Vec2 offset;
    };

    template <class T>
    void Change(T& field, T value);
    const TextLayout& Shaped() const;
    const TextLayout& Placed() const;
    float WrapWidth(float size) const;
    bool FitsAt(float size) const;
    float FindFittingSize() const;
    std::optional<Ink> InkFor(Pass pass, const Material* material, const std::optional<Color>& tagged) const;
    void DrawPass(DrawList& list, Pass pass) const;

    std::string m_text;
    Ref<Font> m_font;
    float m_size = 32;
    float m_shrink = 0.5f;  // The least share of the size that fitting may leave.
    Align m_align = Align::Center;
    bool m_wrap = true;
    bool m_balance = false;
    bool m_richText = true;
    bool m_uppercase = false;
    float m_letterSpacing = 0;
    float m_lineSpacing = 1;
    float m_outline = 0;
    Color m_outlineColor = Color::BLACK;
    Vec2 m_shadow;
    float m_shadowBlur = 0;
    Color m_shadowColor{0, 0, 0, 0.5f};
    int m_maxVisibleCharacters = std::numeric_limits<int>::max();
    std::unique_ptr<Cache> m_cache;
};

}  // namespace quillby::engine
