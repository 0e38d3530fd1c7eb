// The icons that an evidence's icon template makes, filled from its item and its case.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/story_data.h"
#include "game/story/case/interrogation_reaction_summary_icon.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace game;
using testing::ElementsAre;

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
        ContentDatabase::AddChapter(Assets::Require<ChapterData>("Pier"));
    }
    ~CaseIcons() override { ContentDatabase::RemoveChapter(Assets::Require<ChapterData>("Pier")); }

    // The name of the sprite that a part shows, or nothing.
    static std::string Picture(Ref<SceneObject> icon, std::string_view part) {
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
    const std::string placeholder = GameData::Get()->collectionItemPlaceholderIcon->Name();
    for (const Case& c : {Case{"Letter", "large/book_green", true}, Case{"Shrug", placeholder.c_str(), true},
                          Case{"Stranger", "large/book_green", false}}) {
        const auto data = Assets::Require<CollectionItemData>(c.item);
        const Ref<SceneObject> icon = CollectionItemData::GetInterrogationReactionIcon(data);
        ASSERT_TRUE(icon) << c.item;
        EXPECT_EQ(Picture(icon, "Icon"), c.icon) << c.item;
        EXPECT_EQ(icon->FindChild("Summary")->GetComponent<Text>()->GetText(),
                  CollectionItemData::GetLocalizationInterrogationReactionSummary(data->Id()))
            << c.item;
        EXPECT_EQ(Picture(icon, "Background"), c.hasBackground ? "backdrops/city" : "") << c.item;
        Destroy(icon);
    }
    EXPECT_FALSE(CollectionItemData::GetInterrogationReactionIcon(Assets::Require<CollectionItemData>("Plain")));
}

TEST_F(CaseIcons, AnUnknownItemLeavesTheReactionIconAsItIs) {
    const auto icon =
        Spawn("Blank: {InterrogationReactionSummaryIcon: , /Summary: {Text: {text: before}, LabelTag: text}}");
    icon->GetComponent<InterrogationReactionSummaryIcon>()->SetCollectionItem(9999);
    EXPECT_EQ(icon->FindChild("Summary")->GetComponent<Text>()->GetText(), "before");
    EXPECT_THAT(TakeErrors(), ElementsAre("Missing collection item: 9999"));
}

}  // namespace
}  // namespace quillby::test
