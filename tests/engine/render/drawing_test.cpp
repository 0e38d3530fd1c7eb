/*
 * Draws small scenes on a screen of 128 by 128 pixels and compares them as strings of letters, one
 * for the middle of each of sixteen squares. Most tests spawn objects from YAML, call Step so that
 * they take effect, and read the picture back through Graphics. Others count draw calls, follow
 * when textures drop their decoded pixels and get them again, or work on graphics devices
 * directly. Picture only captures and does not advance the scene, so a change that needs a frame
 * needs a Step first.
 */
#include "engine/assets/asset_bundle.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/graphics_device.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/image.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace engine;

// "quarters" is red and green above blue and yellow; "frame" is green in a red border a quarter as wide.
constexpr const char* ART = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">
  <g id="white" transform="translate(50 50)"><rect x="-50" y="-50" width="100" height="100" fill="#fff"/></g>
  <g id="disc" transform="translate(150 50)"><circle r="50" fill="#fff"/></g>
  <g id="quarters" transform="translate(250 50)">
    <path d="M0 0h-50v-50h50z" fill="#f00"/><path d="M0 0h50v-50h-50z" fill="#0f0"/>
    <path d="M0 0h-50v50h50z" fill="#00f"/><path d="M0 0h50v50h-50z" fill="#ff0"/>
  </g>
  <g id="frame" transform="translate(350 50)" data-border="30">
    <rect x="-50" y="-50" width="100" height="100" fill="#f00"/><rect x="-25" y="-25" width="50" height="50" fill="#0f0"/>
  </g>
</svg>)svg";

// Each channel counts as 0 below 40, as 1 above 215 and as 8 between. Red, twice green and four
// times blue then add up to an index: yellow is 1 + 2 = 3, the letter Y. A single channel in
// between lifts the sum to 8 or more and gives a question mark, so a blended or blurred colour
// cannot pass for a pure one. Alpha is not looked at, and black is a dot.
char LetterFor(Pixel pixel) {
    const auto level = [](int channel) { return channel < 40 ? 0 : channel > 215 ? 1 : 8; };
    const int index = level(pixel.r) + 2 * level(pixel.g) + 4 * level(pixel.b);
    return index < 8 ? ".RGYBMCW"[index] : '?';
}

// The camera sees four by four units.
class Drawing : public EngineTest {
protected:
    // A camera size is half the height it sees, so 2 shows four units over 128 pixels, 32 to a
    // unit. Picture relies on these numbers.
    Drawing() {
        Screen::SetSize(128, 128);
        AddArt("art", ART);
        Spawn("camera: {Camera: {size: 2}}");
    }

    // The colour in the middle of each unit, in rows from the top.
    static std::string Picture(const Bitmap& bitmap = Graphics::Capture()) {
        // The string has 19 characters, four rows of four with slashes between. Row r and column c
        // are at index 5 * r + c and are read at pixel (32 * c + 16, 32 * r + 16), half a unit
        // from any edge of a square.
        std::string picture;
        for (int row = 0; row < 4; ++row) {
            if (row > 0) picture += '/';
            for (int column = 0; column < 4; ++column) picture += LetterFor(bitmap.At(column * 32 + 16, row * 32 + 16));
        }
        return picture;
    }

    // Shows one node on its own. The object goes at once after the capture, so the next case
    // starts from the bare camera, and the running number keeps the names apart.
    std::string PictureOf(const std::string& node) {
        const Ref<SceneObject> object = Spawn(fmt::format("case{}: {}", ++m_cases, node));
        Step();
        const std::string picture = Picture();
        DestroyImmediate(object);
        return picture;
    }

private:
    int m_cases = 0;
};

TEST_F(Drawing, ShowsEachKindOfRenderer) {
    // A picture of the art is one unit wide at scale 1, so scale 2 covers the four middle squares.
    // Scaling the frame by 4 widens its red border to a full unit, which fills the outer squares.
    // Giving it a size of 4 by 4 instead keeps the border a quarter unit wide, and the samples,
    // half a unit in, see only green. A fillAmount of .25 on a width of 4 leaves one column.
    const std::pair<const char*, const char*> cases[] = {
        {"{scale: 2, SpriteRenderer: art/quarters}", "..../.RG./.BY./...."},
        {"{scale: 2, SpriteRenderer: {sprite: art/quarters, flipX: true}}", "..../.GR./.YB./...."},
        {"{scale: [2, -2], position: [1, 1], SpriteRenderer: art/quarters}", "..BY/..RG/..../...."},
        {"{scale: 2, angle: 90, SpriteRenderer: {sprite: art/quarters, color: '#00ffff'}}", "..../.GG./..B./...."},
        {"{scale: 4, SpriteRenderer: art/frame}", "RRRR/RGGR/RGGR/RRRR"},
        {"{SpriteRenderer: {sprite: art/frame, size: [4, 4]}}", "GGGG/GGGG/GGGG/GGGG"},
        {"{size: [4, 2], Image: {sprite: art/quarters, fillAmount: .25}}", "..../R.../B.../...."},
        {"{size: [4, 4], Image: {sprite: art/quarters, fillAmount: .75, fill: Down}}", "RRGG/RRGG/BBYY/...."},
        {"{size: [4, 4], Image: {sprite: art/quarters, fillAmount: .75, fill: Clockwise}}", "..GG/..GG/BBYY/BBYY"},
        {"{size: [4, 2], Image: {sprite: art/quarters, preserveAspect: true}}", "..../.RG./.BY./...."},
        {"{size: [2, 2], RawImage: {sprite: art/quarters, uv: [.5, 0, .5, 1]}}", "..../.GG./.YY./...."},
        {"{LineRenderer: {width: .8, points: [[-2, .5], [-.1, .5], [.1, .5], [2, .5]],"
         " gradient: [[.49, '#ff0000'], [.51, '#0000ff']]}}",
         "..../RRBB/..../...."},
        {"{MeshRenderer: {color: '#ff00ff', mesh: {triangles: [0, 1, 2],"
         " vertices: [{position: [-2, -2]}, {position: [1.5, -2]}, {position: [-2, 1.5]}]}}}",
         "..../M.../MM../MMM."},
        {"{scale: 2, SpriteRenderer: {sprite: art/quarters, material: {offset: [.5, 0]}}}", "..../.GR./.YB./...."},
        {"{scale: 2, SpriteRenderer: art/quarters,"
         " /Glow: {SpriteRenderer: {sprite: art/white, color: '#0000ff', material: {blend: Additive}}}}",
         "..../.MC./.BW./...."},
        {"{scale: 4, SpriteRenderer: art/disc, Mask: , /Inside: {SpriteRenderer: art/quarters}}",
         ".RG./RRGG/BBYY/.BY."},
        {"{scale: 2, SpriteRenderer: art/white, Mask: {inverted: true}, /Outside: {scale: 2, SpriteRenderer: "
         "art/quarters}}",
         "RRGG/R..G/B..Y/BBYY"},
        {"{size: [2, 4], RectMask: , /Inner: {size: [4, 2], RectMask: , /Box: {size: [4, 4], Image: }}}",
         "..../.WW./.WW./...."},
    };
    // How many textures share a batch must not change the picture, so all the cases run with one
    // and with eight.
    for (const int texturesPerBatch : {1, 8}) {
        Graphics::SetTexturesPerBatch(texturesPerBatch);
        for (const auto& [node, picture] : cases) EXPECT_EQ(PictureOf(node), picture) << node;
    }
}

TEST_F(Drawing, SortsByLayerOrderDepthAndGroup) {
    AddTemplates(R"(
_red: {scale: 4, SpriteRenderer: {sprite: art/white, color: '#ff0000'}}
_green: {scale: 4, SpriteRenderer: {sprite: art/white, color: '#00ff00'}}
_panel: {anchor: Stretch, Image: {color: '#0000ff'}})");
    // Two full-size shapes lie over one another and the letter tells which is in front. The cases
    // climb in rank: the later sibling wins, a nearer one beats a later one, order beats depth,
    // and layer beats order. A sorting group keeps its members' layers to itself, so Debug inside
    // it does not lift red above green. In a canvas the siblings' order counts and depth does not,
    // and a nested canvas uses its own order only with overrideSorting.
    const std::pair<const char*, char> cases[] = {
        {"{/A: {is: _red}, /B: {is: _green}}", 'G'},
        {"{/A: {is: _red, position: [0, 0, -1]}, /B: {is: _green}}", 'R'},
        {"{/A: {is: _red, SpriteRenderer: {order: 1}}, /B: {is: _green, position: [0, 0, -1]}}", 'R'},
        {"{/A: {is: _red, SpriteRenderer: {layer: GridLayers}}, /B: {is: _green, SpriteRenderer: {order: 9}}}", 'R'},
        {"{/G: {SortingGroup: , /A: {is: _red, SpriteRenderer: {layer: Debug}}}, /B: {is: _green}}", 'G'},
        {"{SortingGroup: , /A: {is: _red, SpriteRenderer: {order: 1}}, /B: {is: _green}}", 'R'},
        {"{Canvas: {layer: Popup}, /A: {is: _panel}, /B: {is: _red, position: [0, 0, 50], scale: 900}}", 'R'},
        {"{Canvas: {layer: Popup}, /A: {is: _panel}, /B: {is: _red, scale: 900, SpriteRenderer: {layer: GridUI}}}",
         'B'},
        {"{Canvas: , /A: {is: _panel, Canvas: {order: 1}}, /B: {is: _panel, Image: {color: '#ffffff'}}}", 'W'},
        {"{Canvas: , /A: {is: _panel, Canvas: {order: 1, overrideSorting: true}}, /B: {is: _red, scale: 900}}", 'B'},
        {"{Canvas: {enabled: false}, /A: {is: _panel}}", '.'},
    };
    // Index 6 is the second square of the second row, near the middle, where both shapes lie.
    for (const auto& [node, front] : cases) EXPECT_EQ(PictureOf(node)[6], front) << node;
}

TEST_F(Drawing, ASecondCameraDrawsOnlyItsCanvases) {
    // The second camera stands 100 units aside, where the world's sprite is out of its view. What
    // it adds is the canvas, whose bar fills the lowest quarter.
    Spawn(R"(
scene:
  /World: {scale: 4, SpriteRenderer: {sprite: art/quarters, layer: Debug}}
  /Overlay: {tag: UICamera, position: [100, 0], Camera: {depth: 1, clear: false, background: '#ffffff'}}
  /Hud: {Canvas: , /Bar: {anchor: [0, 0, 1, .25], Image: {color: '#ff00ff'}}})");
    Step();
    EXPECT_EQ(Picture(), "RRGG/RRGG/BBYY/MMMM");
    // Now it paints its white background over what the first camera drew, and the bar on top of
    // that.
    Find<Camera>("Overlay")->SetClears(true);
    EXPECT_EQ(Picture(), "WWWW/WWWW/WWWW/MMMM");

    const Ref<Texture> target = Texture::CreateTarget(128, 128);
    // With a target of its own it leaves the screen to the first camera, and the bar moves to the
    // target along with it.
    Find<Camera>("Overlay")->SetTarget(target);
    EXPECT_EQ(Picture(), "RRGG/RRGG/BBYY/BBYY");
    EXPECT_EQ(Picture(Graphics::Read(target)), "WWWW/WWWW/WWWW/MMMM");
}

TEST_F(Drawing, BatchesEightTexturesAtOnce) {
    // Sixteen kinds fill the four by four squares twice, so that there are 32 sprites, each with a
    // texture of its own even where the colours agree.
    for (int i = 0; i < 32; ++i) {
        const int kind = i % 16;
        // The three lowest bits of the kind are red, green and blue: 5 is binary 101, red and
        // blue, which reads as M. Kinds 8 to 15 repeat the colours of 0 to 7.
        const auto channel = [&](int bit) { return std::uint8_t(kind >> bit & 1 ? 255 : 0); };
        const Ref<SceneObject> cell = SceneObject::Create("Cell");
        // The division by 4 is a whole one and gives the row; kind 6 lands in the third column of
        // the second row, at (.5, .5).
        cell->GetTransform()->SetPosition({kind % 4 - 1.5f, 1.5f - kind / 4});
        const Bitmap fill(100, 100, {channel(0), channel(1), channel(2), 255});
        cell->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(Texture::Create(fill)));
    }
    // 32 textures at eight to a batch make four calls.
    EXPECT_EQ(Graphics::Measure().drawCalls, 4);
    Graphics::SetTexturesPerBatch(8);
    EXPECT_EQ(Picture(), ".RGY/BMCW/.RGY/BMCW");
}

TEST_F(Drawing, ObjectsClippedAlikeShareADrawCall) {
    AddTemplates(R"(
_clip: {scale: 4, SpriteRenderer: art/white, Mask: }
_piece: {scale: .5, SpriteRenderer: art/quarters})");
    // The two clips have the same shape in the same place, though they belong to different
    // objects. The pieces are two units wide, and their offsets of a quarter are scaled by 4, so
    // they stand side by side.
    Spawn("left: {is: _clip, /Piece: {is: _piece, position: [-.25, 0]}}");
    Spawn("right: {is: _clip, /Piece: {is: _piece, position: [.25, 0]}}");
    EXPECT_EQ(Graphics::Measure().drawCalls, 1);
    EXPECT_EQ(Picture(), "..../RGRG/BYBY/....");

    // A clip of another size cannot share the call, so one more is needed.
    Spawn("smaller: {is: _clip, scale: 3.5, /Piece: {is: _piece, position: [0, -.4]}}");
    EXPECT_EQ(Graphics::Measure().drawCalls, 2);
}

// A camera filter that passes the picture on and adds a small mirrored copy of it in the upper
// right quarter.
class Mirror final : public Component, public IImageFilter {
public:
    void OnRenderImage(Ref<Texture> source, Ref<Texture> destination) override {
        // The quad below covers just a quarter of the destination, so the whole picture has to be
        // there first.
        Graphics::Blit(source, destination);
        const Ref<Material> material = CreateAsset<Material>();
        material->SetMainTexture(source);
        Mesh corner;
        corner.AddQuad(CornersOf(UNIT_RECT));
        // The destination runs from -1 to 1 both ways. A scale of -1 turns x into 1 - x, so the
        // quad still covers 0 to 1 but shows the source with left and right exchanged.
        Graphics::DrawMesh(corner, Matrix::Compose({1, 0}, {}, {-1, 1, 1}), destination, material);
    }
};

TEST_F(Drawing, AFilterReworksTheCamerasPictureWhileEnabled) {
    Spawn("world: {scale: 4, SpriteRenderer: art/quarters}");
    const Ref<Mirror> mirror = Camera::Main()->AddComponent<Mirror>();
    // The upper right squares change from GG over GG to GR over YB, the four colours mirrored; the
    // other twelve stay as they were.
    EXPECT_EQ(Picture(), "RRGR/RRYB/BBYY/BBYY");
    mirror->SetEnabled(false);
    EXPECT_EQ(Picture(), "RRGG/RRGG/BBYY/BBYY");
}

TEST_F(Drawing, ShadersGetTheirValuesAndTheStraightTint) {
    // The shader called data puts the tint in red, its own value in green and the right half of
    // the sprite in blue. The cells' tint has an alpha of 0, so red comes out full only if the
    // colour reaches the shader without being multiplied by alpha.
    AssetBundle::FromEntries("shaders", {{.type = "Shader", .name = "broken", .bytes = "vec4 Shade() { oops }"},
                                         {.type = "Shader", .name = "data", .bytes = R"(
uniform float _Green;
vec4 Shade() { return vec4(v_color.r, _Green, step(0.5, Local().x), 1.0); })"}});
    Spawn(R"(
glow: {class: Material, shader: data, values: {_Green: 1}}
_cell: {SpriteRenderer: {sprite: art/white, size: [2, 1], color: '#ff000000', material: glow}}
row:
  /Shared: {is: _cell, position: [0, 1.5]}
  /Copied: {is: _cell, position: [0, .5]}
  /Overridden: {is: _cell, position: [0, -.5]})");
    // The two ways to differ from the shared material: a copy that belongs to this renderer, and a
    // value laid over the material for this renderer alone. Neither may touch Shared, which keeps
    // its green and reads YW.
    Find<Renderer>("Copied")->OwnMaterial()->SetFloat("_Green", 0);
    Find<Renderer>("Overridden")->Properties().SetFloat("_Green", 0);
    EXPECT_EQ(Picture(), ".YW./.RM./.RM./....");

    // By now this is the renderer's own copy, which has to go when its object does, though nothing
    // here destroys it directly.
    const Ref<Material> copy = Find<Renderer>("Copied")->SharedMaterial();
    Destroy(Find("row"));
    Step(2);
    EXPECT_FALSE(copy);
    // A shader that fails to compile costs one error, and the sprite is still drawn in its plain
    // white.
    EXPECT_EQ(PictureOf("{scale: 2, SpriteRenderer: {sprite: art/white, material: {shader: broken}}}"),
              "..../.WW./.WW./....");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("does not compile")));
}

TEST_F(Drawing, ATrailFollowsItsObjectAndRunsOut) {
    const Ref<SceneObject> comet = Spawn("comet: {position: [-2, .5], TrailRenderer: {width: .8, taper: 1, time: .5}}");
    // Each frame sees the object before it moves on, at -2, -1, 0 and 1. The last move to 2 comes
    // after the last Step, so the trail covers three squares and not four.
    for (int frame = 0; frame < 4; ++frame) {
        Step();
        comet->GetTransform()->Translate({1, 0});
    }
    EXPECT_EQ(Picture(), "..../WWW./..../....");
    // A second is twice the trail's time of .5, so all of it has run out.
    Wait(1);
    EXPECT_EQ(Picture(), "..../..../..../....");
}

TEST_F(Drawing, BrokenPicturesAndMeshesAreReportedAndSkipped) {
    const Bitmap picture(3, 2, {10, 20, 30, 128});
    const std::string png = picture.EncodePng();
    // PNG gives back the exact pixel, alpha included. JPEG loses detail, so only the size is
    // compared.
    EXPECT_EQ(Texture::Decode(png)->Pixels().At(2, 1), picture.At(2, 1));
    EXPECT_EQ(Texture::Decode(picture.EncodeJpeg())->Size(), Vec2(3, 2));
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so these 45 reach past the size
    // but do not hold the whole picture.
    EXPECT_FALSE(Texture::Decode(png.substr(0, 45)));
    EXPECT_FALSE(Texture::Decode("not a picture"));

    // The size is kept beside the bytes, so the texture can be loaded by name even though its
    // picture cannot be decoded.
    const Json size = Json::MakeObject({{"width", 3}, {"height", 2}});
    AssetBundle::FromEntries("torn", {{.type = "Texture", .name = "torn", .fields = size, .bytes = png.substr(0, 45)}});
    // The mesh names the vertices 0, 1 and 2 but has none. Neither it nor the torn picture may
    // draw anything, and together they leave two errors.
    EXPECT_EQ(
        PictureOf("{size: [4, 4], RawImage: {texture: torn}, /Mesh: {MeshRenderer: {mesh: {triangles: [0, 1, 2]}}}}"),
        "..../..../..../....");
    EXPECT_EQ(TakeErrors().size(), 2u);
}

// A copy read from a picture, as a blur takes one, leaves nothing decoded in the picture: every place the map blurs
// would otherwise keep its background in memory for good.
TEST_F(Drawing, ReadingAPictureKeepsNothingOfItDecoded) {
    const Json size = Json::MakeObject({{"width", 4}, {"height", 4}});
    const Bitmap red(4, 4, {255, 0, 0, 255});
    AssetBundle::FromEntries("read", {{.type = "Texture", .name = "red", .fields = size, .bytes = red.EncodePng()}});
    const Ref<Texture> file = Assets::Load<Texture>("red");
    // Loading decodes nothing yet. Unless this holds, finding the texture released after the read
    // would prove little.
    ASSERT_TRUE(file->IsReleased());
    EXPECT_EQ(Graphics::Read(file).At(2, 1), red.At(2, 1));
    EXPECT_TRUE(file->IsReleased());
    // What is held already is read from memory, and stays.
    EXPECT_EQ(file->Pixels().At(0, 0), red.At(0, 0));
    EXPECT_EQ(Graphics::Read(file).At(3, 3), red.At(3, 3));
    EXPECT_FALSE(file->IsReleased());
    // A texture made from a bitmap has no file to be read from again, so its pixels are held from
    // the start.
    const Ref<Texture> made = Texture::Create(Bitmap(4, 4, {0, 255, 0, 255}));
    EXPECT_EQ(Graphics::Read(made).At(1, 1), (Pixel{0, 255, 0, 255}));
    EXPECT_FALSE(made->IsReleased());
}

TEST_F(Drawing, ShortOfMemoryItLetsGoOfPicturesOffScreenAndMakesThemAgain) {
    const Json size = Json::MakeObject({{"width", 4}, {"height", 4}});
    const auto entry = [&](const char* name, Pixel color) {
        return BundleEntry{.type = "Texture", .name = name, .fields = size, .bytes = Bitmap(4, 4, color).EncodePng()};
    };
    // Red and blue can be decoded again from the bundle's bytes, which the texture made by hand
    // below cannot.
    AssetBundle::FromEntries("pictures", {entry("red", {255, 0, 0, 255}), entry("blue", {0, 0, 255, 255})});
    const Ref<Texture> red = Assets::Load<Texture>("red"), blue = Assets::Load<Texture>("blue");
    const Ref<Texture> made = Texture::Create(Bitmap(4, 4, {0, 255, 0, 255}));
    Spawn("top: {position: [0, 1], size: [4, 2], RawImage: {texture: red}}");
    const std::string bottom = "{position: [0, -1], size: [4, 2], RawImage: {texture: blue}}";
    const Ref<SceneObject> shown = Spawn("bottom: " + bottom);
    Step();
    EXPECT_EQ(Picture(), "RRRR/RRRR/BBBB/BBBB");

    DestroyImmediate(shown);
    // Frames pass without blue, so it no longer counts as shown when memory is asked for.
    Step(2);
    EXPECT_EQ(Picture(), "RRRR/RRRR/..../....");
    Assets::UnloadUnused();
    // The reference keeps the texture itself alive; what goes is its decoded picture. Red is on
    // screen and keeps its own.
    EXPECT_TRUE(blue->IsReleased());
    EXPECT_FALSE(red->IsReleased());
    // Nothing could make it again.
    EXPECT_FALSE(made->IsReleased());
    EXPECT_EQ(made->Pixels().At(1, 1), (Pixel{0, 255, 0, 255}));

    Step();
    EXPECT_EQ(Picture(), "RRRR/RRRR/..../....");
    // The same blue texture is drawn once more and has to be decoded anew, with no call here to
    // ask for it.
    Spawn("again: " + bottom);
    Step();
    EXPECT_EQ(Picture(), "RRRR/RRRR/BBBB/BBBB");
}

// A window lets go of a picture that it has not drawn for a while: what no screen shows takes no memory.
TEST_F(Drawing, TheWindowLetsGoOfPicturesThatItHasNotShownForAWhile) {
    const Json size = Json::MakeObject({{"width", 4}, {"height", 4}});
    const auto entry = [&](const char* name, Pixel color) {
        return BundleEntry{.type = "Texture", .name = name, .fields = size, .bytes = Bitmap(4, 4, color).EncodePng()};
    };
    AssetBundle::FromEntries("pictures", {entry("red", {255, 0, 0, 255}), entry("blue", {0, 0, 255, 255})});
    const Ref<Texture> red = Assets::Load<Texture>("red"), blue = Assets::Load<Texture>("blue");
    Spawn("top: {position: [0, 1], size: [4, 2], RawImage: {texture: red}}");
    const Ref<SceneObject> shown = Spawn("bottom: {position: [0, -1], size: [4, 2], RawImage: {texture: blue}}");
    // Lets time pass and then renders a frame as the window does, which is when pictures are
    // marked as drawn and old ones let go.
    const auto showFor = [this](double seconds) {
        Wait(seconds);
        Graphics::RenderFrame();
    };
    showFor(0);
    DestroyImmediate(shown);
    // Blue's object is gone after the first frame. The frames that follow come at about 40, 80 and
    // 140 seconds: blue is still held at the first two and let go at the third, while red is shown
    // throughout.
    showFor(40);
    EXPECT_FALSE(blue->IsReleased());
    showFor(40);
    EXPECT_FALSE(blue->IsReleased()) << "it was drawn within the last minute";
    showFor(60);
    EXPECT_TRUE(blue->IsReleased());
    EXPECT_FALSE(red->IsReleased());
}

// A change of screen lets go at once of what the last frame drawn did not draw, but for what the next screen drew when
// it was last shown.
TEST_F(Drawing, AChangeOfScreenLetsGoOfWhatTheNextOneDoesNotDraw) {
    const Json size = Json::MakeObject({{"width", 4}, {"height", 4}});
    const auto entry = [&](const char* name, Pixel color) {
        return BundleEntry{.type = "Texture", .name = name, .fields = size, .bytes = Bitmap(4, 4, color).EncodePng()};
    };
    AssetBundle::FromEntries("pictures", {entry("red", {255, 0, 0, 255}), entry("blue", {0, 0, 255, 255}),
                                          entry("green", {0, 255, 0, 255})});
    const Ref<Texture> red = Assets::Load<Texture>("red"), blue = Assets::Load<Texture>("blue");
    const Ref<Texture> green = Assets::Load<Texture>("green");
    // It comes from no file, so it must neither be listed among the drawn pictures nor be
    // released.
    const Ref<Texture> made = Texture::Create(Bitmap(4, 4, {0, 255, 0, 255}));
    Spawn("top: {position: [0, 1], size: [4, 2], RawImage: {texture: red}}");
    const std::string bottom = "{position: [0, -1], size: [4, 2], RawImage: {texture: blue}}";
    const Ref<SceneObject> old = Spawn("old: " + bottom);
    const Ref<SceneObject> next = Spawn("next: {position: [0, -1], size: [2, 2], RawImage: {texture: green}}");
    Spawn("made: {position: [1, -1], size: [2, 2], RawImage: {}}")->GetComponent<RawImage>()->SetTexture(made);
    // Taken before the frame is rendered, so that this frame counts among those since start.
    const int start = FrameTime::FrameCount();
    Graphics::RenderFrame();
    std::vector<std::string> drawn;
    for (const Ref<Texture>& picture : Graphics::PicturesDrawnSince(start)) drawn.push_back(picture->Name());
    // Sorted so that the comparison does not hang on the order in which the pictures are listed.
    std::ranges::sort(drawn);
    EXPECT_EQ(drawn, (std::vector<std::string>{"blue", "green", "red"})) << "what is made at run time is no file";

    DestroyImmediate(old);
    DestroyImmediate(next);
    // One frame is rendered without blue and green, and the Step after it begins another in which
    // nothing is drawn yet. The release must still go by the frame that was rendered last.
    Step();
    Graphics::RenderFrame();
    Step();
    // Green was missing from the last frame just as blue was; this list is all that spares it.
    const std::vector<Ref<Texture>> kept = {green};
    Graphics::ReleaseUndrawn(kept);
    EXPECT_TRUE(blue->IsReleased());
    EXPECT_FALSE(red->IsReleased()) << "the last frame drew it";
    EXPECT_FALSE(green->IsReleased()) << "the next screen drew it";
    EXPECT_FALSE(made->IsReleased());
    // Nothing has been rendered since the frame number last moved on.
    EXPECT_TRUE(Graphics::PicturesDrawnSince(FrameTime::FrameCount()).empty());

    Spawn("again: " + bottom);
    Step();
    EXPECT_EQ(Picture(), "RRRR/RRRR/BBBB/BBBB");
}

// The window's statistics show what the textures take of the graphics library's memory: a target counts its pixels
// until it is gone.
TEST_F(Drawing, CountsWhatItsTexturesTakeOfTheLibrarysMemory) {
    // Drawing once first makes the textures that a picture needs, so that they are in the count
    // before and do not blur the difference.
    Graphics::Capture();
    const std::int64_t before = Graphics::TextureBytes();
    EXPECT_GT(before, 0);
    Ref<Texture> target = Texture::CreateTarget(16, 8);
    Graphics::Clear(target, Color::BLACK);
    // Four bytes for each of 16 * 8 pixels, 512 in all.
    EXPECT_EQ(Graphics::TextureBytes(), before + 16 * 8 * 4);
    DestroyImmediate(target);
    Step();
    EXPECT_EQ(Graphics::TextureBytes(), before);
}

// Each state that a device draws in comes back as a line, which readies a later device for it without drawing: plain,
// multiplied and masked sprites, into a target.
TEST_F(Drawing, ADeviceIsReadiedForTheStatesThatAnotherDrewIn) {
    // Held for the whole test and declared first, so that it is let go last, after both devices.
    const std::shared_ptr<void> context = Window::RequireContext();
    const Ref<Texture> target = Texture::CreateTarget(4, 4), picture = Texture::Create(Bitmap(3, 5));
    const Ref<Material> multiply = CreateAsset<Material>();
    multiply->SetBlend(Blend::Multiply);
    // The region, and the styles below, point to the picture, the material and the region itself
    // without owning them. All of these have to outlive the last draw of the list.
    const ClipRegion masked{.bounds = {-1, -1, 2, 2}, .shape = {.texture = picture.Get(), .uv = UNIT_RECT}};
    DrawList list;
    list.Reset({-1, -1, 2, 2});
    // The same quad three times, under three styles that need different states, so three lines are
    // expected back.
    for (const DrawList::Style& style :
         {DrawList::Style{}, DrawList::Style{.material = multiply.Get()}, DrawList::Style{.clip = &masked}}) {
        list.Begin(style);
        list.Use(picture.Get());
        list.Quad(Rect{-1, -1, 2, 2}, UNIT_RECT, Color::WHITE);
    }
    const GraphicsDevice::Target into{target.Get(), 4, 4};
    // Gives the states that this draw met for the first time on the device. Taking them empties
    // the list, so a second draw of the same things gives none.
    const auto draw = [&](GraphicsDevice& device) {
        device.Draw(into, list, {}, 0);
        return device.TakeNewStates();
    };

    const std::unique_ptr<GraphicsDevice> first = GraphicsDevice::Create();
    const std::vector<std::string> states = draw(*first);
    EXPECT_EQ(states.size(), 3u);
    EXPECT_THAT(draw(*first), testing::IsEmpty());

    const std::unique_ptr<GraphicsDevice> second = GraphicsDevice::Create();
    // Red is a colour that none of the quads would leave whole, so finding it after Prepare shows
    // that nothing was drawn. It has to be read before the list is drawn over it.
    second->Clear(into, Color::RED);
    for (const std::string& state : states) EXPECT_TRUE(second->Prepare(state, "")) << state;
    // A state that is ready already is not prepared again, and a line that describes no state is
    // turned down; both answer false.
    EXPECT_FALSE(second->Prepare(states[0], ""));
    EXPECT_FALSE(second->Prepare("\tnot a state", ""));
    EXPECT_EQ(LetterFor(second->Read(into).At(2, 2)), 'R');
    // The second device meets no new state in its first draw, since all three were readied.
    EXPECT_THAT(draw(*second), testing::IsEmpty());
}

// The window keeps the states it drew in with its cache, and the next run readies them; the picture stays the same.
TEST_F(Drawing, ALaterRunIsReadiedForWhatAnEarlierOneDrew) {
    // The masked disc with a sprite inside needs more than a plain sprite's state, so there is
    // something to keep for the next run.
    const std::string node = "{scale: 4, SpriteRenderer: art/disc, Mask: , /Inside: {SpriteRenderer: art/quarters}}";
    const std::string picture = PictureOf(node);
    EXPECT_EQ(Graphics::PrepareDrawing(), 0) << "it met them all by drawing";

    Restart();
    // The restart drops the screen's size, the art and the camera, so what the constructor did is
    // done again here.
    Screen::SetSize(128, 128);
    AddArt("art", ART);
    Spawn("camera: {Camera: {size: 2}}");
    EXPECT_EQ(Graphics::PrepareDrawing(), 0) << "nothing was drawn yet";
    // A first picture must be drawn before anything can be readied, and the bare scene leaves the
    // states of the masked sprite still to do.
    const std::string empty = Picture();
    EXPECT_GT(Graphics::PrepareDrawing(), 0);
    // Readying must leave no trace on screen, neither in the bare scene nor, below, in the scene
    // that the earlier run drew.
    EXPECT_EQ(Picture(), empty);
    EXPECT_EQ(PictureOf(node), picture);
}

}  // namespace
}  // namespace quillby::test
