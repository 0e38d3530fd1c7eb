/*
 * Runs whole content builds in a temporary folder and checks the faults they report, which built
 * files they write again, and what the bundles contain. Builder writes sources with Write and
 * Draw, Build runs over them and returns the errors, and Rebuilt uses file times to tell which
 * outputs a further build wrote. Caption and Pointer are small components that give the build a
 * text name and an object reference to check.
 */
#include "tools/pack/core/content_build.h"

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_levels.h"
#include "tests/support/folders.h"

namespace quillby::pack {
namespace {

using namespace engine;
using testing::ContainsRegex;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// CheckContent asks for a known "text" name, which Builder::Build provides, so a wrong caption
// becomes a build error.
struct Caption : Component {
    static void Describe(Fields<Caption>& fields) { FIELD(text); }
    void CheckContent(ContentCheck& check) override { check.Expect("text", text); }

    std::string text;
};
COMPONENT(Caption);

// Its target is written in templates as a name or a path, which the build has to resolve to one
// object.
struct Pointer : Component {
    static void Describe(Fields<Pointer>& fields) { FIELD(target); }

    Ref<SceneObject> target;
};
COMPONENT(Pointer);

class Builder : public testing::Test {
protected:
    void Write(const Path& file, std::string_view text) { WriteFile(m_folder / "source" / file, text); }

    void Draw(const Path& file, std::string_view paint) {
        Write(file, fmt::format(R"(<svg><rect id="square" width="8" height="8" fill="{}"/></svg>)", paint));
    }

    // Makes a new ContentBuild over the same two folders on each call, so a later call meets the
    // output of the earlier ones. MENU/play is the one text name provided here.
    std::vector<std::string> Build() {
        ContentBuild build(m_folder / "source", Built());
        build.Provide("text", "MENU/play");
        build.Run();
        return build.Errors();
    }

    // The names of the built files that a build writes.
    std::vector<std::string> Rebuilt() {
        // Sets every built file back by an hour, builds, and takes whatever is newer than that as
        // written. This needs no waiting between builds, and the minute of slack allows for file
        // systems that round their times.
        const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        for (const Path& file : ListFiles(Built())) last_write_time(file, longAgo);
        EXPECT_THAT(Build(), IsEmpty());
        std::vector<std::string> names;
        for (const Path& file : ListFiles(Built())) {
            // The levels of a changed picture are a file of another name, counted apart.
            if (file.parent_path().filename() == engine::TextureLevels::MADE_AHEAD) continue;
            if (last_write_time(file) > longAgo + std::chrono::minutes(1)) names.push_back(file.stem());
        }
        return names;
    }

    Path Built() const { return m_folder / "built"; }

    test::TemporaryFolder m_folder;
};

TEST_F(Builder, ReportsEachFaultOnceWithFileAndLine) {
    Draw("art/ui/kit.svg", "red");
    Write("templates/menu.yaml", R"(Menu:
  /Icon: {SpriteRenderer: kit/circle}
  /Title:
    Caption: MENU/quit
  /Play: {Caption: MENU/play, SpriteRenderer: kit/square, Button: Launch}
  /Frame:
    Image:
      colour: "#ffffff"
  /Ghost: {Phantom: }
SameFaults: {is: Menu}
)");
    EXPECT_THAT(Build(), UnorderedElementsAre(ContainsRegex("menu.yaml:2: .*no Sprite named \"kit/circle\""),
                                              ContainsRegex("menu.yaml:4: .*no text named \"MENU/quit\""),
                                              ContainsRegex("menu.yaml:5: nothing takes the call Launch"),
                                              ContainsRegex("menu.yaml:8: .*colour"),
                                              ContainsRegex("menu.yaml:9: .*no component named Phantom")));
}

// The game takes the nearest object of a name, so a second one further down would quietly lose: the build names both.
TEST_F(Builder, RefusesANameThatFitsTwoObjects) {
    Write("templates/popup.yaml", R"(Popup:
  Pointer: {target: Count}
  /Offer: {/Seal: {/Count: {}}}
  /Side: {/Count: {}, /Label: {}}
  /Other: {/Label: {}}
  /Mine: {Pointer: {target: ./Label}, /Label: {}}
  /Pathed: {Pointer: {target: Offer/Seal/Count}}
  /Lone: {Pointer: {target: Seal}}
)");
    // Just the plain name Count is at fault. Label also occurs more than once, but ./Label points
    // at the object's own child; Offer/Seal/Count is a full path, and Seal fits one object.
    EXPECT_THAT(Build(), UnorderedElementsAre(ContainsRegex(
                             "popup.yaml:2: .*\"Count\" fits both Popup/Side/Count and Popup/Offer/Seal/Count")));
}

TEST_F(Builder, RebuildsOnlyWhatHoldsAChange) {
    // The gradient lives in a file of its own that pieces.svg refers to, so changing it has to
    // rebuild a picture whose own file stays the same.
    const auto share = [&](std::string_view color) {
        Write("art/board/shared.svg",
              fmt::format(R"(<svg><linearGradient id="paint"><stop stop-color="{}"/></linearGradient></svg>)", color));
    };
    share("red");
    Draw("art/board/pieces.svg", "url(#paint)");
    Draw("art/ui/kit.svg", "red");
    Write("templates/piece.yaml", "Piece: {SpriteRenderer: pieces/square}");
    ASSERT_THAT(Build(), IsEmpty());
    // Without a change nothing may be written, or the later lists of names would prove nothing.
    EXPECT_THAT(Rebuilt(), IsEmpty());

    Draw("art/ui/kit.svg", "blue");
    EXPECT_THAT(Rebuilt(), UnorderedElementsAre("art-ui"));
    share("green");
    // The piece template uses a sprite from this art, yet is not written again when the art
    // changes.
    EXPECT_THAT(Rebuilt(), UnorderedElementsAre("art-board"));
    // Each page's levels made ahead, and none of the pages that changed.
    EXPECT_EQ(ListFiles(Built() / engine::TextureLevels::MADE_AHEAD, ".levels").size(), 2u);
    // Output whose source folder is gone has to be removed, not just left unwritten.
    remove_all(m_folder / "source/art/ui");
    Build();
    EXPECT_FALSE(exists(Built() / "builtin/art-ui.bundle"));
}

TEST_F(Builder, BundlesSeeOnlyWhatTheyDependOnAndAreListedByHash) {
    Draw("bundles/shared/art/props.svg", "red");
    Write("bundles/case1/templates/root.yaml", "BundleRoot: {SpriteRenderer: props/square}");
    // The sprite exists in the shared bundle, but case1 does not yet declare that it depends on
    // it.
    EXPECT_THAT(Build(), UnorderedElementsAre(ContainsRegex("root.yaml:1: .*props/square")));
    Write("bundles/case1/bundle.yaml", "dependencies: [shared]");
    Write("bundles/case2/bundle.yaml", "{dependencies: [case1], included: false}");
    ASSERT_THAT(Build(), IsEmpty());

    const Application application({.contentFolder = Built()});
    const auto manifest =
        AssetBundle::LoadFromFile(Built() / "Bundles/iOS")->Load<AssetBundleManifest>("AssetBundleManifest");
    const std::vector<std::string> names = manifest->AllBundles();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "case1_" + manifest->HashOf(names[0]));
    // The names come sorted: case1, case2, shared. case2 declares case1 alone, and gets shared
    // through it, listed first.
    EXPECT_THAT(manifest->DependenciesOf(names[1]), testing::ElementsAre(names[2], names[0]));
    // A bundle with included set to false still appears in the manifest, but not in the folder or
    // in the list of included bundles.
    EXPECT_FALSE(exists(Built() / "Bundles" / names[1]));
    EXPECT_THAT(Assets::Require<TextAsset>("IncludedAssetBundles")->Text(), Not(testing::HasSubstr("case2")));

    EXPECT_FALSE(Assets::Load<Sprite>("props/square"));
    // The shared bundle is loaded before case1, whose root uses its sprite; until then the sprite
    // cannot be found.
    AssetBundle::LoadFromFile(Built() / "Bundles" / names[2]);
    EXPECT_TRUE(AssetBundle::LoadFromFile(Built() / "Bundles" / names[0])->Load<SceneObject>("BundleRoot"));
}

}  // namespace
}  // namespace quillby::pack
