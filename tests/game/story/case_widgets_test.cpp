// The small views of the case file: an evidence's reaction icon, and the portraits that a secret report unlocks.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/story_data.h"
#include "game/story/case/avatar_rewards_view.h"
#include "game/story/case/elite_avatars_reward_item_tooltip.h"
#include "game/story/case/interrogation_reaction_summary_icon.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace game;
using testing::ElementsAre;

// Fixture for the reaction icon tests. It builds a chapter and four items from templates, so each
// case differs in one respect: Shrug has no picture, Stranger has an id outside the chapter's
// range, and Plain has no icon template.
class CaseIcons : public EngineTest {
protected:
    CaseIcons() : EngineTest(Content::Built) {
        AddTemplates(R"(
ReactionIcon:
  InterrogationReactionSummaryIcon:
  /Icon: {Image: , SpriteTag: icon}
  /Summary: {Text: , LabelTag: text}
  /Background: {Image: , SpriteTag: locationBackground}
Pier: {class: ChapterData, id: 9, crimeSceneLocationBackground: backdrops/city}
Letter: {class: CollectionItemData, id: 9001, icon: large/book_green, iconTemplate: ReactionIcon}
Shrug: {class: CollectionItemData, id: 9002, iconTemplate: ReactionIcon}
Stranger: {class: CollectionItemData, id: 8003, icon: large/book_green, iconTemplate: ReactionIcon}
Plain: {class: CollectionItemData, id: 9004}
)");
        // The crime scene is found through the loaded chapters, so the template alone is not
        // enough. Chapter 9 serves items 9001 and 9002, while 8003 finds no chapter and so gets no
        // background.
        ContentDatabase::AddChapter(Assets::Require<ChapterData>("Pier"));
    }
    // The database is reached through static calls and outlives the fixture, so the chapter is
    // taken out again to keep it from later tests.
    ~CaseIcons() override { ContentDatabase::RemoveChapter(Assets::Require<ChapterData>("Pier")); }

    // The name of the sprite that a part shows, or nothing.
    static std::string Picture(Ref<SceneObject> icon, std::string_view part) {
        // The part must exist and carry an Image, as neither step is checked. Only a missing
        // sprite is allowed for, and it gives an empty name.
        const Ref<Sprite> sprite = icon->FindChild(part)->GetComponent<Image>()->GetSprite();
        return sprite ? sprite->Name() : "";
    }
};

// Wherever an item's icon is made, it shows the item, what the suspect made of it and the case's crime scene; an item
// without a picture has the placeholder, and one of a case that is not loaded has no background.
TEST_F(CaseIcons, AReactionIconShowsItsItemSummaryAndCrimeScene) {
    struct Case {
        const char* item;
        const char* icon;
        bool hasBackground;
    };
    // Kept in a local string because Case holds bare character pointers. The pointer from c_str()
    // must stay valid through the whole loop.
    const std::string placeholder = GameData::Get()->collectionItemPlaceholderIcon->Name();
    for (const Case& c : {Case{"Letter", "large/book_green", true}, Case{"Shrug", placeholder.c_str(), true},
                          Case{"Stranger", "large/book_green", false}}) {
        const auto data = Assets::Require<CollectionItemData>(c.item);
        const Ref<SceneObject> icon = CollectionItemData::GetInterrogationReactionIcon(data);
        ASSERT_TRUE(icon) << c.item;
        EXPECT_EQ(Picture(icon, "Icon"), c.icon) << c.item;
        // The expected text comes from the same lookup by item id, so the test does not depend on
        // the wording of the summary.
        EXPECT_EQ(icon->FindChild("Summary")->GetComponent<Text>()->GetText(),
                  CollectionItemData::GetLocalizationInterrogationReactionSummary(data->Id()))
            << c.item;
        EXPECT_EQ(Picture(icon, "Background"), c.hasBackground ? "backdrops/city" : "") << c.item;
        Destroy(icon);
    }
    // Plain names no icon template, so there is nothing to spawn and the result is an empty
    // reference.
    EXPECT_FALSE(CollectionItemData::GetInterrogationReactionIcon(Assets::Require<CollectionItemData>("Plain")));
}

TEST_F(CaseIcons, AnUnknownItemLeavesTheReactionIconAsItIs) {
    // The summary starts with a known text, so that any overwriting shows.
    const auto icon =
        Spawn("Blank: {InterrogationReactionSummaryIcon: , /Summary: {Text: {text: before}, LabelTag: text}}");
    icon->GetComponent<InterrogationReactionSummaryIcon>()->SetCollectionItem(9999);
    EXPECT_EQ(icon->FindChild("Summary")->GetComponent<Text>()->GetText(), "before");
    // ElementsAre also fixes the count: exactly one error must have been logged.
    EXPECT_THAT(TakeErrors(), ElementsAre("Missing collection item: 9999"));
}

// Fixture for the portrait tests. The two reports are interleaved in the list, so a view has to
// filter by report and keep the order: report 7 owns fox, bear, owl and gull, report 8 owns cat
// and frog.
class EliteAvatars : public EngineTest {
protected:
    EliteAvatars() : EngineTest(Content::Built) {
        AddTemplates(R"(
Portraits:
  PlaceholderFBPlayers:
    eliteAvatarDatas:
      - {sprite: avatars/fox, unlockSecrets: 7}
      - {sprite: avatars/cat, unlockSecrets: 8}
      - {sprite: avatars/bear, unlockSecrets: 7}
      - {sprite: avatars/owl, unlockSecrets: 7}
      - {sprite: avatars/frog, unlockSecrets: 8}
      - {sprite: avatars/gull, unlockSecrets: 7}
AvatarTile: {size: [80, 80], UIView: , /Portrait: {Image: , SpriteTag: avatar}, /Elite: {VisibilityTag: isElite}}
)");
    }

    static std::string Portrait(Ref<UIView> view) {
        const Ref<Sprite> sprite = view->FindChild("Portrait")->GetComponent<Image>()->GetSprite();
        return sprite ? sprite->Name() : "";
    }
};

// The row shows the report's portraits in order, as far as it has icons, and the stack when some are left over; a
// row used for another report shows only that one's.
TEST_F(EliteAvatars, TheRowShowsAReportsPortraitsAndStacksTheRest) {
    const auto row = Spawn(R"(
Row:
  AvatarRewardsView: {avatarIconViews: [Icon1, Icon2, Icon3], avatarStack: More, avatars: Portraits}
  /Icon$n: {each: {n: [1, 2, 3]}, is: AvatarTile}
  /More: {active: false}
)")
                         ->GetComponent<AvatarRewardsView>();
    struct Case {
        int report;
        std::vector<std::string> shown;
        bool stacked;
    };
    // Report 7 has four portraits for three icons, so gull is left over and the stack shows.
    // Report 8 fills two icons and report 9 none. The fullest comes first, so that icons and stack
    // left on from it would be noticed.
    for (const Case& c : {Case{7, {"avatars/fox", "avatars/bear", "avatars/owl"}, true},
                          Case{8, {"avatars/cat", "avatars/frog"}, false}, Case{9, {}, false}}) {
        row->SetSecretReport(c.report, true);
        std::vector<std::string> shown;
        for (const char* icon : {"Icon1", "Icon2", "Icon3"}) {
            const Ref<SceneObject> view = row->FindChild(icon);
            // An icon that is switched off may still hold an earlier portrait, so only active ones
            // count.
            if (!view->IsActiveSelf()) continue;
            shown.push_back(Portrait(view->GetComponent<UIView>()));
            EXPECT_TRUE(view->FindChild("Elite")->IsActiveSelf()) << c.report;
        }
        EXPECT_EQ(shown, c.shown) << c.report;
        EXPECT_EQ(row->FindChild("More")->IsActiveSelf(), c.stacked) << c.report;
    }
}

// The tooltip lists every portrait of the report, small, and a second showing replaces the first one's.
TEST_F(EliteAvatars, TheTooltipListsEveryPortraitOfTheReport) {
    const auto tooltip = Spawn(R"(
Tooltip:
  size: [360, 150]
  EliteAvatarsRewardItemTooltip: {avatarViewTemplate: AvatarTile, avatarContainer: Avatars, avatars: Portraits}
  /Avatars: {size: [300, 60]}
)")
                             ->GetComponent<EliteAvatarsRewardItemTooltip>();
    tooltip->ShowAvatars(7, true);
    // Called with no step in between, so the second showing has to replace views made just before
    // it.
    tooltip->ShowAvatars(8, true);
    Step();
    std::vector<std::string> shown;
    for (const Ref<UIView>& view : tooltip->AvatarViews()) {
        shown.push_back(Portrait(view));
        EXPECT_EQ(view->GetTransform()->LocalScale(), Vec3::ONE * 0.5f);
    }
    EXPECT_THAT(shown, ElementsAre("avatars/cat", "avatars/frog"));
    // Counts the objects themselves, not just the list: had the four views of report 7 stayed,
    // there would be six.
    EXPECT_EQ(tooltip->FindChild("Avatars")->GetTransform()->ChildCount(), 2);

    // With false, the four portraits are still listed, but each shows the cover picture in place
    // of its own.
    tooltip->ShowAvatars(7, false);
    Step();
    const std::string cover = GameData::Get()->coverIcon->Name();
    // The size is asserted first, since the loop below would pass on an empty list without
    // checking anything.
    ASSERT_EQ(tooltip->AvatarViews().size(), 4u);
    for (const Ref<UIView>& view : tooltip->AvatarViews()) EXPECT_EQ(Portrait(view), cover) << "its case not solved";
}

}  // namespace
}  // namespace quillby::test
