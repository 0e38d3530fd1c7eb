#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/texture.h"
#include "engine/text/typeface.h"

namespace quillby::engine {

// A typeface, and the fonts that stand behind it for the characters it lacks. Its glyphs are drawn once, as distance
// fields, which stay sharp at any size.
class Font final : public Asset {
public:
    // Where a glyph lies in the shared sheets. One that draws nothing has no sheet.
    struct GlyphImage {
        Ref<Texture> sheet;
        Rect uv;
        Rect bounds;
    };

    // "fonts/default". Its fallbacks start as the other fonts of that folder, and serve every font.
    static Ref<Font> Default();

    const std::vector<Ref<Font>>& Fallbacks() const { return m_fallbacks; }
    void SetFallbacks(std::vector<Ref<Font>> fallbacks);
    // Draws now, in one order, the common characters of the default font that a window would draw one a frame. A
    // glyph's place in the shared sheets, and so the last bit of how it is sampled, then no longer depends on which
    // texts came first, nor on how many frames they took.
    static void PrepareCommonGlyphs();
    // The content's folder of the common characters' fields of its own fonts, made when it was built, so that not even
    // a first start draws them; they are kept as in the cache folder, which is looked in first.
    static constexpr std::string_view MADE_AHEAD = "glyphs";
    struct FieldsFile {
        std::string name, bytes;
    };
    // Such a file for a font file; nothing for a file that is no font.
    static std::optional<FieldsFile> FieldsMadeAhead(std::string_view fontFile);
    // This font or the first fallback that has the character; this font if none has.
    Font& FontFor(char32_t character);
    // Changes when any font's fallbacks do or a font goes away, after which texts must be shaped again.
    static int Generation();

    ~Font() override;

    // Throws when the file is no font.
    const Typeface& GetTypeface();
    const GlyphImage& ImageOf(std::uint32_t glyph);

private:
    Font* FindFontFor(char32_t character);

    std::string m_file;
    std::unique_ptr<Typeface> m_typeface;
    std::vector<Ref<Font>> m_fallbacks;
    std::unordered_map<std::uint32_t, GlyphImage> m_images;
};

}  // namespace quillby::engine
