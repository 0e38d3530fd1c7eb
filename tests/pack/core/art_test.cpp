/*
 * Packs small SVG texts with AddArt and looks at the resulting sprites: size, pivot, pixels and
 * shared texture. TexelOf reads single pixels relative to a sprite's region, and the second test
 * checks that a fault names its file and line.
 */
#include "engine/render/sprite.h"
#include "tests/support/engine/engine_test.h"
#include "tools/pack/core/source.h"

namespace quillby::pack {
namespace {

using namespace engine;

using Art = test::EngineTest;

// From the top left of the sprite's region; it may lie in the padding.
Color TexelOf(const Sprite& sprite, int x, int y) {
    // Negative x or y reach left of or above the region, which is how the padding is read.
    const Vec2 texel = sprite.Region().Min() + Vec2(x, y);
    return sprite.GetTexture()->Pixels().At(RoundToInt(texel.x), RoundToInt(texel.y)).ToColor();
}

TEST_F(Art, GroupsBecomeSpritesAroundTheirOwnOrigin) {
    AddArt("kit", R"svg(<svg xmlns="http://www.w3.org/2000/svg" fill="#f00">
        <g id="tile" transform="translate(500 500)" data-size="20 10" data-border="3 2">
            <rect x="-10" y="-5" width="10" height="10"/><rect y="-5" width="10" height="10" fill="#00f"/>
        </g>
        <use id="mirrored" href="#tile" transform="translate(900) scale(-1 1)" data-size="20 10" data-scale="1"/>
        <rect id="arm" x="-300" y="-40" width="100" height="20"/>
    </svg>)svg");
    const Sprite& tile = *Assets::Require<Sprite>("kit/tile");
    EXPECT_EQ(tile.Size(), Vec2(20, 10));
    // Two texels for each unit by default: 20 by 10 units fill 40 by 20, so red ends at texel 19
    // and blue starts at 20.
    EXPECT_EQ(tile.Region().Size(), Vec2(40, 20));
    EXPECT_EQ(TexelOf(tile, 19, 0), Color::RED);
    EXPECT_EQ(TexelOf(tile, 20, 19), Color::BLUE);
    EXPECT_EQ(TexelOf(tile, -2, -2), Color::RED) << "the edge goes on into the padding";

    const Sprite& mirrored = *Assets::Require<Sprite>("kit/mirrored");
    // With data-scale 1 the half is 10 texels wide; the mirroring puts blue on the left, up to
    // texel 9.
    EXPECT_EQ(TexelOf(mirrored, 9, 0), Color::BLUE);
    EXPECT_TRUE(mirrored.GetTexture() == tile.GetTexture());

    const Sprite& arm = *Assets::Require<Sprite>("kit/arm");
    EXPECT_EQ(arm.Size(), Vec2(101, 21));
    // The rectangle's centre is (-250, -30) in SVG, where y points down, hence 30 here.
    EXPECT_LT(Distance((Vec2(0.5f, 0.5f) - arm.Pivot()) * arm.Size(), Vec2(-250, 30)), 0.01f);
}

TEST_F(Art, FaultsNameTheirLine) {
    const struct {
        const char* element;
        const char* error;
    } cases[] = {
        {R"svg(<rect id="a" width="5" height="5" fill="url(#gone)"/>)svg", "nothing has the id \"gone\""},
        {R"(<filter id="f"><feDropShadow/></filter>)", "feDropShadow"},
        {R"(<g id="a"/>)", "draws nothing"},
        {R"(<g id="a" data-size="9000"/>)", "18000 x 18000"},
        {R"(<g id="a" data-box="1 2 3"/>)", "data-box takes 4 numbers"},
        {"<g></rect>", "mismatch"},
    };
    for (const auto& [element, error] : cases) {
        EXPECT_THAT(
            [&] { AddArt("kit", fmt::format("<svg>\n{}\n</svg>", element)); },
            testing::ThrowsMessage<SourceError>(AllOf(testing::StartsWith("kit.svg:2: "), testing::HasSubstr(error))));
    }
}

}  // namespace
}  // namespace quillby::pack
