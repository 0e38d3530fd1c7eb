#include "engine/ui/text.h"

#include <sys/stat.h>

#include "base/files.h"
#include "engine/platform/cache_files.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/text/font.h"
#include "engine/text/markup.h"
#include "engine/text/unicode.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace engine;

TEST(Markup, TakesOutTagsAndLeavesTheRest) {
    const std::pair<const char*, const char*> cases[] = {
        {"a<color=#f00>b</color>c", "abc"},
        {"<size=60%>FPS: </size>59<br>x", "FPS: 59\nx"},
        {R"(<sprite="icons" name="coin"> 5)", "\uFFFC 5"},
        {R"(<font="a b" material="m">key</font></font>)", "key"},
        {"1 < 2 <3 <<b>bold</b>> <nonsense>", "1 < 2 <3 <bold> <nonsense>"},
        {"<color=puce><size=0><size=nan><sprite><", "<color=puce><size=0><size=nan><sprite><"},
        {"\xC3(", "\uFFFD("},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(unicode::Encode(ParseMarkup(text, 20).characters), shown) << text;
}

TEST(Markup, NestsStyles) {
    const StyledText text = ParseMarkup(
        R"(<color=red>a<size=30><color=#0000ff>b</color>c</size><sprite="ui" name="gem"></color><font="f" material="m">d)",
        20);
    const auto style = [&](int index) { return text.styles[text.styleOf[index]]; };
    EXPECT_EQ(style(1).color, Color::BLUE);
    EXPECT_EQ(style(2).color, Color::RED);
    EXPECT_EQ(style(2).scale, 1.5f);
    EXPECT_EQ(style(3).sprite, "ui/gem");
    EXPECT_EQ(style(3).scale, 1);
    EXPECT_EQ(style(4).color, std::nullopt);
    EXPECT_EQ(style(4).font + style(4).material + style(4).sprite, "fm");
}

class Labels : public EngineTest {
protected:
    Ref<Text> Label(const std::string& text, Vec2 size, const std::string& fields = "") {
        const Ref<Text> label =
            Spawn(fmt::format("label{}: {{Canvas: , /Label: {{size: [{}, {}], Text: {{size: 40, {}}}}}}}", ++m_count,
                              size.x, size.y, fields))
                ->GetComponentInChildren<Text>();
        label->SetText(text);
        return label;
    }

    static int CountPixels(Pixel color) { return int(std::ranges::count(Graphics::Capture().Pixels(), color)); }

private:
    int m_count = 0;
};

TEST_F(Labels, WrapAndThenShrinkToFit) {
    const struct {
        const char* text;
        Vec2 box;
        int lines;
        bool shrinks;
        bool fits = true;
    } cases[] = {
        {"Case closed", {400, 50}, 1, false},         {"Case closed", {150, 100}, 2, false},
        {"Case closed", {150, 40}, 1, true},          {"Case\nclosed", {400, 0}, 2, false},
        {"Interrogation", {200, 200}, 1, true},       {"Interrogation", {0, 0}, 1, false},
        {"Interrogation", {80, 200}, 2, true, false}, {"", {100, 100}, 0, false},
    };
    for (const auto& [text, box, lines, shrinks, fits] : cases) {
        const Ref<Text> label = Label(text, box);
        EXPECT_EQ(label->LineCount(), lines) << text << " in " << box.x;
        EXPECT_EQ(label->FittedSize() < 40, shrinks) << text << " in " << box.x;
        EXPECT_GE(label->FittedSize(), 20);
        EXPECT_EQ(label->Fits(), fits) << text << " in " << box.x;
    }

    const Ref<Text> label = Label("Exactly this wide", {});
    label->GetRectTransform()->SetSize({label->PreferredWidth(), label->PreferredHeight()});
    EXPECT_EQ(label->LineCount(), 1);
    EXPECT_EQ(label->FittedSize(), 40);
}

// Which word starts each line: a title's lines are shared out evenly with `balance`, and a no-break space keeps the
// two words of a name together, whether or not the label balances, unless a line is too short to hold them.
TEST_F(Labels, BalanceTheirLinesAndKeepWhatMayNotBreakTogether) {
    const struct {
        std::string text;
        std::string widthOf;  // The box is as wide as this, so that it just fits on a line.
        bool balance;
        std::vector<std::string> lines;
    } cases[] = {
        {"The Lamplighter's Last Round", "The Lamplighter's Last", false, {"The Lamplighter's Last", "Round"}},
        {"The Lamplighter's Last Round", "The Lamplighter's Last", true, {"The Lamplighter's", "Last Round"}},
        {"Culprit: Mr Fennick", "Culprit: Mr Fen", false, {"Culprit: Mr", "Fennick"}},
        {"Culprit: Mr\u00a0Fennick", "Culprit: Mr Fen", false, {"Culprit:", "Mr\u00a0Fennick"}},
        {"Culprit: Mr\u00a0Fennick", "Culprit: Mr Fen", true, {"Culprit:", "Mr\u00a0Fennick"}},
        {"Culprit: Harbourmaster\u00a0Tusk", "Harbourmaster", false, {"Culprit:", "Harbourmaster", "Tusk"}},
        {"One two three four five six", "One two three four five six", true, {"One two three four five six"}},
        {"A title\nthat was broken on purpose",
         "that was broken on purpose",
         true,
         {"A title", "that was broken on purpose"}},
    };
    for (const auto& [text, widthOf, balance, lines] : cases) {
        const float width = Label(widthOf, {})->PreferredWidth() + 1;
        const Ref<Text> label = Label(text, {width, 400}, balance ? "balance: true" : "");
        ASSERT_EQ(label->FittedSize(), 40) << text;
        // The characters of each line, found by where the caret stands.
        const std::u32string characters = unicode::Decode(text);
        std::vector<std::string> shown(1);
        for (int i = 0; i < std::ssize(characters); ++i) {
            if (i > 0 && label->CaretPosition(i).y < label->CaretPosition(i - 1).y - 1) shown.emplace_back();
            if (characters[i] != U'\n') shown.back() += unicode::Encode(std::u32string(1, characters[i]));
        }
        for (std::string& line : shown) {
            for (const std::string blank : {" ", "\u00a0"}) {
                if (line.ends_with(blank)) line.resize(line.size() - blank.size());
            }
        }
        EXPECT_EQ(shown, lines) << text << (balance ? ", balanced" : "");
    }
}

TEST_F(Labels, FallBackOnOtherFontsAndRunRightToLeft) {
    EXPECT_EQ(Font::Default()->FontFor(U'a').Name(), "fonts/default");
    EXPECT_EQ(Font::Default()->FontFor(U'Ж').Name(), "fonts/noto");
    const Ref<Text> label = Label("ab سلام", {});
    EXPECT_EQ(label->CharacterCount(), 7);
    EXPECT_LT(label->CaretPosition(0).x, label->CaretPosition(1).x);
    EXPECT_GT(label->CaretPosition(3).x, label->CaretPosition(6).x);
}

TEST_F(Labels, RevealCharactersWithoutMovingThem) {
    const Ref<Text> label = Label("<color=#ff0000>One</color> two three four", {200, 300});
    EXPECT_EQ(label->CharacterCount(), 18);
    const Bitmap whole = Graphics::Capture();
    label->SetMaxVisibleCharacters(3);
    const Bitmap start = Graphics::Capture();

    constexpr Pixel RED{255, 0, 0, 255};
    EXPECT_GT(CountPixels(RED), 200);
    EXPECT_EQ(CountPixels({255, 255, 255, 255}), 0);
    EXPECT_TRUE(
        std::ranges::equal(whole.Pixels(), start.Pixels(), [&](Pixel a, Pixel b) { return (a == RED) == (b == RED); }));
}

TEST_F(Labels, StaySharpWithOutlineAndShadowAtAnySize) {
    Label("Clue", {}, "outline: 3, outlineColor: '#0000ff', shadow: [0, -8], shadowColor: '#00ff00'");
    constexpr Pixel FACE{255, 255, 255, 255};
    const int atReferenceSize = CountPixels(FACE);
    EXPECT_GT(CountPixels({0, 0, 255, 255}), 200);
    EXPECT_GT(CountPixels({0, 255, 0, 255}), 100);

    // A blown-up picture would have about four times as many; a sharp one loses less to its edges.
    Screen::SetSize(2668, 1500);
    Step();
    EXPECT_GT(CountPixels(FACE), 4.4 * atReferenceSize);
}

// The picture and the bounds of the default font's "Q", as its sheet holds them.
std::string GlyphOfQ() {
    Font& font = *Font::Default();
    const Font::GlyphImage& image = font.ImageOf(font.GetTypeface().Shape(U"Q", 0, 1, false).at(0).id);
    const Bitmap& sheet = image.sheet->Pixels();
    const auto texels = [&sheet](float share) { return int(std::lround(share * sheet.Width())); };
    const int left = texels(image.uv.x), top = sheet.Height() - texels(image.uv.y + image.uv.height);
    std::string glyph =
        fmt::format("{} {} {} {}:", image.bounds.x, image.bounds.y, image.bounds.width, image.bounds.height);
    for (int y = top; y < top + texels(image.uv.height); ++y) {
        for (int x = left; x < left + texels(image.uv.width); ++x) glyph += char(sheet.At(x, y).a);
    }
    return glyph;
}

ino_t FileNumber(const Path& path) {
    struct stat status{};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// A field is drawn once: when its font goes, it is kept in the cache folder for later starts.
// Two starts that show different player ids first, and the same text after: with the common glyphs drawn ahead, each
// glyph of that text lies at one place in the sheets, so that it is sampled alike and the two pictures match.
TEST_F(Labels, PlaceTheCommonGlyphsAheadOfWhatComesFirst) {
    std::vector<Rect> places[2];
    for (const auto& [start, firstText] : {std::pair{0, U"Player ID: 70f654ec29"}, {1, U"Player ID: 6a239d4ada"}}) {
        Restart();
        Font::PrepareCommonGlyphs();
        Font& font = *Font::Default();
        for (const std::u32string_view text : {std::u32string_view(firstText), std::u32string_view(U"Tea break!")}) {
            for (const Typeface::Glyph& glyph : font.GetTypeface().Shape(text, 0, text.size(), false)) {
                const Rect uv = font.ImageOf(glyph.id).uv;
                if (text != firstText) places[start].push_back(uv);
            }
        }
    }
    EXPECT_EQ(places[0], places[1]);
}

TEST_F(Labels, KeepTheirGlyphsForLaterStarts) {
    const std::string drawn = GlyphOfQ();
    EXPECT_GT(drawn.size(), 100u);
    Restart();
    const std::vector<Path> files = ListFiles(DataFolder() / "temporary" / "glyphs", ".fields");
    ASSERT_EQ(files.size(), 1u);
    const std::string kept = ReadFile(files[0]);

    // Read, and not written again, since nothing new was drawn.
    const ino_t written = FileNumber(files[0]);
    EXPECT_EQ(GlyphOfQ(), drawn);
    Restart();
    EXPECT_EQ(FileNumber(files[0]), written);

    // A file that is read is in use, however long ago it was made.
    std::filesystem::last_write_time(files[0], std::filesystem::file_time_type::clock::now() - std::chrono::days(60));
    EXPECT_EQ(GlyphOfQ(), drawn);
    RemoveUnusedCacheFiles();
    EXPECT_TRUE(std::filesystem::exists(files[0]));
    Restart();

    for (const std::string& damaged : {kept.substr(0, kept.size() - 1), kept + "?", "Q" + kept.substr(1),
                                       kept.substr(0, kept.size() - 1) + char(kept.back() ^ 1), std::string()}) {
        WriteFile(files[0], damaged);
        EXPECT_EQ(GlyphOfQ(), drawn);
        Restart();
        EXPECT_EQ(ReadFile(files[0]), kept);
    }
}

// The content's own fonts come with the fields of the common characters drawn when it was built, in the form that the
// cache keeps: a first start draws none of them, and writes no file of its own.
TEST_F(Labels, ReadTheFieldsThatTheContentWasBuiltWith) {
    const std::string drawn = GlyphOfQ();
    const std::optional<Font::FieldsFile> made = Font::FieldsMadeAhead(Font::Default()->ReadBytes());
    EXPECT_FALSE(Font::FieldsMadeAhead("no font"));
    ASSERT_TRUE(made);
    Restart();
    const Path cache = DataFolder() / "temporary" / "glyphs";
    std::filesystem::remove_all(cache);
    const Path file = DataFolder() / "content" / Font::MADE_AHEAD / made->name;
    std::filesystem::create_directories(file.parent_path());
    WriteFile(file, made->bytes);
    EXPECT_EQ(GlyphOfQ(), drawn);
    Restart();
    EXPECT_TRUE(ListFiles(cache, ".fields").empty());

    // One that does not check out is passed by, and the glyph drawn again.
    WriteFile(file, made->bytes.substr(0, made->bytes.size() - 1));
    EXPECT_EQ(GlyphOfQ(), drawn);
    Restart();
    EXPECT_EQ(ListFiles(cache, ".fields").size(), 1u);
}

}  // namespace
}  // namespace quillby::test
