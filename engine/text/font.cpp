#include "engine/text/font.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "base/crypto.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/platform/cache_files.h"
#include "engine/platform/folders.h"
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

// The characters whose glyphs are drawn ahead.
constexpr char32_t FIRST_COMMON = U'!', LAST_COMMON = U'~';

// Drawing a field takes milliseconds, so the fields drawn of a font are kept in the cache folder for the next start, in
// a file named by a hash of the font's file. A kept file that does not check out is passed by, and written anew.
// Those of the content's own fonts are made when it is built, in the same form, and read when the cache holds none.
class KeptFields {
public:
    explicit KeptFields(std::string_view fontFile) : m_font(FontHashOf(fontFile)) {
        m_path = Folders::TemporaryCache() / GLYPH_CACHE / FileName();
        if (const std::optional<std::string> file = TryReadFile(m_path)) {
            if (Read(*file)) {
                TouchCacheFile(m_path);
                return;
            }
            m_fields.clear();
        }
        if (const std::optional<std::string> file = TryReadFile(Folders::Content() / Font::MADE_AHEAD / FileName())) {
            if (!Read(*file)) m_fields.clear();
        }
    }
    // The fields of the common characters that the typeface has, drawn now, for a file made ahead.
    KeptFields(std::string_view fontFile, const Typeface& typeface) : m_font(FontHashOf(fontFile)) {
        for (char32_t character = FIRST_COMMON; character <= LAST_COMMON; ++character) {
            if (!typeface.Has(character)) continue;
            for (const Typeface::Glyph& glyph : typeface.Shape(std::u32string(1, character), 0, 1, false)) {
                if (!Find(glyph.id)) Add(glyph.id, typeface.Draw(glyph.id));
            }
        }
        // They are for a file of their own, not for the cache folder.
        m_isChanged = false;
    }
    KeptFields(const KeptFields&) = delete;
    ~KeptFields() {
        if (m_isChanged) Write();
    }

    const Typeface::Field* Find(std::uint32_t glyph) const {
        const auto found = m_fields.find(glyph);
        return found == m_fields.end() ? nullptr : &found->second;
    }
    const Typeface::Field& Add(std::uint32_t glyph, Typeface::Field field) {
        m_isChanged = true;
        return m_fields.insert_or_assign(glyph, std::move(field)).first->second;
    }

    std::string FileName() const { return fmt::format("{:016x}.fields", m_font); }

    // In order, so that the same fields always make the same file.
    std::string Bytes() const {
        std::vector<std::uint32_t> glyphs;
        for (const auto& entry : m_fields) glyphs.push_back(entry.first);
        std::ranges::sort(glyphs);
        std::string body;
        for (const std::uint32_t glyph : glyphs) {
            const Typeface::Field& field = m_fields.at(glyph);
            const Entry entry{glyph, std::uint16_t(field.picture.Width()), std::uint16_t(field.picture.Height()),
                              field.bounds};
            body.append(reinterpret_cast<const char*>(&entry), sizeof(Entry));
            for (const Pixel& pixel : field.picture.Pixels()) body += char(pixel.a);
        }
        const Header header{MAGIC, m_font, std::uint32_t(m_fields.size()), 0, QuickHash(body)};
        std::string file(reinterpret_cast<const char*>(&header), sizeof(Header));
        file += body;
        return file;
    }

private:
    static constexpr std::uint64_t FORMAT = 1;
    static constexpr std::array<char, 8> MAGIC{'Q', 'G', 'L', 'Y', 'P', 'H', 'S', '1'};

    struct Header {
        std::array<char, 8> magic;
        std::uint64_t font;
        std::uint32_t count, unused;
        std::uint64_t checksum;  // Of all that follows.
    };
    struct Entry {
        std::uint32_t glyph;
        std::uint16_t width, height;  // Of the picture.
        Rect bounds;
    };

    bool Read(std::string_view file) {
        Header header{};
        if (file.size() < sizeof(Header)) return false;
        std::memcpy(&header, file.data(), sizeof(Header));
        file.remove_prefix(sizeof(Header));
        if (header.magic != MAGIC || header.font != m_font || header.checksum != QuickHash(file)) return false;
        for (std::uint32_t index = 0; index < header.count; ++index) {
            Entry entry{};
            if (file.size() < sizeof(Entry)) return false;
            std::memcpy(&entry, file.data(), sizeof(Entry));
            file.remove_prefix(sizeof(Entry));
            const std::size_t count = std::size_t(entry.width) * entry.height;
            if (file.size() < count) return false;
            Typeface::Field& field = m_fields[entry.glyph];
            field.picture = Bitmap(entry.width, entry.height);
            for (std::size_t at = 0; at < count; ++at)
                field.picture.Pixels()[at] = {255, 255, 255, std::uint8_t(file[at])};
            field.bounds = entry.bounds;
            file.remove_prefix(count);
        }
        return file.empty();
    }

    static std::uint64_t FontHashOf(std::string_view fontFile) {
        return QuickHash(fontFile, FORMAT ^ (Typeface::FIELD_EM << 8) ^ (Typeface::FIELD_SPREAD << 16));
    }

    void Write() const { WriteCacheFile(m_path, Bytes()); }

    std::uint64_t m_font;
    Path m_path;
    std::unordered_map<std::uint32_t, Typeface::Field> m_fields;
    bool m_isChanged = false;
};

// The kept fields of each font that has drawn a glyph; they are written when their font goes.
struct FontFields {
    std::unordered_map<const Font*, std::unique_ptr<KeptFields>> byFont;

    KeptFields& For(const Font* font, std::string_view file) {
        std::unique_ptr<KeptFields>& kept = byFont[font];
        if (!kept) kept = std::make_unique<KeptFields>(file);
        return *kept;
    }
};

struct DefaultFont : Object {
    Ref<Font> font;
    char32_t next = FIRST_COMMON;

    // A field takes milliseconds to draw, so the common ones are made ahead, one a frame, or new texts would stutter.
    // Not while a screen only waits, such as the splash until its buttons are up: its frames come as fast as they can
    // to move the waiting on, and what it shows draws its own glyphs.
    void PrepareOneGlyph() {
        if (!font || next > LAST_COMMON) return OnFrame(FramePhase::EndOfFrame).RemoveAll(this);
        if (!Window::IsPaced()) return;
        PrepareNext();
    }
    void PrepareNext() {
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

void Font::PrepareCommonGlyphs() {
    Default();
    DefaultFont& ahead = Service<DefaultFont>();
    while (ahead.next <= LAST_COMMON) ahead.PrepareNext();
}

std::optional<Font::FieldsFile> Font::FieldsMadeAhead(std::string_view fontFile) {
    const std::unique_ptr<Typeface> typeface = Typeface::Open(fontFile);
    if (!typeface) return std::nullopt;
    const KeptFields fields(fontFile, *typeface);
    return FieldsFile{fields.FileName(), fields.Bytes()};
}

Font::~Font() {
    ++generation;
    if (FontFields* fields = FindService<FontFields>()) fields->byFont.erase(this);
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
    if (isNew) {
        const Typeface& typeface = GetTypeface();
        KeptFields& kept = Service<FontFields>().For(this, m_file);
        const Typeface::Field* field = kept.Find(glyph);
        entry->second = Service<GlyphSheets>().Add(field ? *field : kept.Add(glyph, typeface.Draw(glyph)));
    }
    return entry->second;
}

}  // namespace quillby::engine
