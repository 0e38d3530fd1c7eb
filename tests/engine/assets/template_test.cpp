/*
 * Builds small scenes from text and from asset bundles, then checks what the engine made of them.
 * Cook and Recipe supply references to objects, components and assets, so that a test can tell a
 * copied target from a shared one. Method calls written as text are run from an object and counted
 * in served. Broken input is meant to leave an error in the log while the remainder goes on
 * working, and TakeErrors collects those messages for comparison. The bundle tests write files
 * into the test's data folder, damage some of them, and follow assets through load and unload.
 */
#include "base/files.h"
#include "engine/assets/asset_bundle.h"
#include "engine/render/texture.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// An asset that can refer to another of its kind, which lets a test write one inline, chain two,
// or make one point at itself.
struct Recipe : Asset {
    static void Describe(Fields<Recipe>& fields) {
        FIELD(eggs);
        FIELD(next);
    }

    int eggs = 0;
    Ref<Recipe> next;
};
ASSET(Recipe);

struct Cook : Component {
    static void Describe(Fields<Cook>& fields) {
        fields.Base<Component>();
        FIELD(boss);
        FIELD(tools);
        FIELD(recipe);
        FIELD(call);
        FIELD(text);
        METHOD(Serve);
    }
    void Serve(int count) { served += count; }

    Ref<Cook> boss;
    std::vector<Ref<SceneObject>> tools;
    Ref<Recipe> recipe;
    MethodCall call;
    std::string text;
    // Not among the described fields; it starts at 0 and Serve alone adds to it, so its value
    // tells which cook a call reached and with what count.
    int served = 0;
};
COMPONENT(Cook);

// Adds nothing of its own. It shows that a derived component is found where a Cook is asked for
// and answers to the methods that Cook describes.
struct Chef : Cook {};
COMPONENT(Chef);

using Templates = test::EngineTest;

TEST_F(Templates, CopiesPointIntoThemselvesAndShareTheRest) {
    AddTemplates(R"(
Owner: {Chef:}
Soup: {class: Recipe, eggs: 2, next: Soup}
_Station: {Cook: {boss: ^, tools: [Pan, .], recipe: {eggs: 5, next: Soup}}, /Pan: }
Kitchen:
  Chef: {boss: Owner, recipe: Soup}
  /Left: {is: _Station}
  /Right: {is: _Station}
)");
    const auto first = Instantiate<Cook>("Kitchen");
    first->text = "changed while live";
    // The second object is a copy of the live first one, made after its text was changed. All the
    // checks run on both, so copying a live object must follow the same rules as copying a
    // template.
    for (const Ref<Cook>& chef : {first, Instantiate(first)}) {
        const auto cook = chef->FindChild("Right")->GetComponent<Cook>();
        // The station's "^" has to lead to the cook of the kitchen it was copied with: in the
        // second pass that is the copy, not first.
        EXPECT_TRUE(cook->boss == chef);
        EXPECT_THAT(cook->tools, ElementsAre(cook->FindChild("Pan"), cook->GetSceneObject()));
        EXPECT_EQ(cook->recipe->eggs, 5);
        // The inline recipe points to Soup and Soup points to itself, so two steps end at the very
        // asset that the chef holds.
        EXPECT_TRUE(cook->recipe->next->next == chef->recipe);
        EXPECT_TRUE(chef->boss == Assets::Load<Cook>("Owner"));
        // Owner is referred to from outside the copied tree, so it stays the template itself,
        // which never came to life in the scene.
        EXPECT_FALSE(chef->boss->HasWoken());
        EXPECT_EQ(chef->text, "changed while live");
    }
}

TEST_F(Templates, CallsReachTheNearestOrTheNamedObject) {
    Spawn("Kitchen: {Chef:, /Hatch: {/Bell: }, /Helper: {Cook:}}");
    // Bell sits below Hatch, and the closest Cook above it is the Chef on Kitchen. Helper is
    // beside Hatch, not above Bell, so its Cook is reached by name alone.
    MethodCall::Parse("Serve(2)").Invoke(*Find("Bell"));
    MethodCall::Parse("Helper.Serve(3)").Invoke(*Find("Bell"));
    MethodCall::Parse("Wash").Invoke(*Find("Bell"));
    EXPECT_EQ(Find<Cook>("Kitchen")->served, 2);
    EXPECT_EQ(Find<Cook>("Helper")->served, 3);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Wash")));
}

TEST_F(Templates, AButtonIsDrawnWhereItTakesAClickAndMakesItsCall) {
    Spawn(R"(
Kitchen:
  Canvas:
  Chef:
  /Bell: {position: [-300, 200], size: 80, Image: {color: "#00ff00"}, Button: Serve(4)}
)");
    // The colour is read where Bell should be drawn and the click goes to the same object, so
    // drawing and hit testing must agree on its place.
    EXPECT_EQ(PixelAt("Bell"), Color::GREEN);
    Click("Bell");
    EXPECT_EQ(Find<Cook>("Kitchen")->served, 4);
}

TEST_F(Templates, ABrokenComponentIsLoggedAndTheRestWorks) {
    // Juggler is no known component and Nobody names no Cook, which gives one error each. Helper
    // must still be built, with the bare word after its Cook ending up in text.
    Spawn("Kitchen: {Juggler:, Cook: {boss: Nobody}, /Helper: {Cook: fine}}");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Juggler"), HasSubstr("no Cook named \"Nobody\"")));
    EXPECT_EQ(Find<Cook>("Helper")->text, "fine");

    // The second child is the number 7 and not an object, so the whole template is refused with a
    // single error that names it.
    AssetBundle::FromEntries(
        "broken", {{"Template", "Torn", Json::Parse(R"({"name": "Torn", "children": [{"name": "A"}, 7]})")}});
    EXPECT_FALSE(Assets::Load<SceneObject>("Torn"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Torn")));
}

TEST_F(Templates, WhatABundleHeldIsAbsentOnceItIsUnloaded) {
    const std::vector<BundleEntry> entries = {
        {"Recipe", "BundleRoot", Json::Parse(R"({"eggs": 1, "next": {"eggs": 2}})")},
        {.type = "TextAsset", .name = "notes/day", .bytes = "rain"},
    };
    const std::string bytes = AssetBundle::Write("case1", entries);
    WriteFile(DataFolder() / "whole", bytes);
    WriteFile(DataFolder() / "cut", bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(AssetBundle::LoadFromFile(DataFolder() / "cut"));

    // Both passes load the same file, so the first unload must leave the second load possible.
    // With true the loaded assets die with the bundle; with false those still held live on, but
    // can no longer be found by name.
    for (const bool destroy : {true, false}) {
        const auto bundle = AssetBundle::LoadFromFile(DataFolder() / "whole");
        EXPECT_EQ(bundle->Name(), "case1");
        EXPECT_EQ(Assets::Require<TextAsset>("notes/day")->Text(), "rain");
        const auto root = bundle->Load<Recipe>("BundleRoot");
        // Written inline within its root, this recipe has no name of its own and shares the root's
        // fate.
        const auto inner = root->next;
        bundle->Unload(destroy);
        Step();
        EXPECT_FALSE(bundle || Assets::Load<Recipe>("BundleRoot"));
        EXPECT_EQ(!root, destroy);
        EXPECT_EQ(!inner, destroy);
    }
}

// A bundle file is read as its assets are asked for, so a damaged entry shows only then: the asset stands in empty, as
// one whose file is broken does, and the error names it.
TEST_F(Templates, AnAssetWhoseBytesAreDamagedInItsFileStandsInEmpty) {
    const std::vector<BundleEntry> entries = {
        {.type = "TextAsset", .name = "notes/night", .bytes = "fog over the docks"},
        {"Texture", "pictures/dock", Json::Parse(R"({"width": 2, "height": 2})"),
         Bitmap(2, 2, {9, 8, 7, 255}).EncodePng()},
    };
    std::string bytes = AssetBundle::Write("damaged", entries);
    // The text keeps its length and stays readable, so the empty result below comes from a check
    // of the bytes. The search needs the text to be stored as it is.
    bytes[bytes.find("fog over")] = 'F';
    // The chunk's name takes four bytes, so this alters the third byte of its compressed data; a
    // nonzero mask is sure to change it.
    bytes[bytes.find("IDAT") + 6] ^= 0x55;
    WriteFile(DataFolder() / "damaged", bytes);
    ASSERT_TRUE(AssetBundle::LoadFromFile(DataFolder() / "damaged"));

    EXPECT_EQ(Assets::Require<TextAsset>("notes/night")->Text(), "");
    const Bitmap& pixels = Assets::Require<Texture>("pictures/dock")->Pixels();
    // The size comes from the entry's fields and survives the damage, while the pixels are
    // transparent.
    EXPECT_EQ(pixels.Width(), 2);
    EXPECT_EQ(pixels.At(0, 0).a, 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("notes/night"), HasSubstr("pictures/dock"), HasSubstr("dock")));
}

}  // namespace
}  // namespace quillby::engine
