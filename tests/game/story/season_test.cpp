#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/content_database.h"
#include "game/content/data/catalogs.h"
#include "game/content/localization/localizer.h"
#include "game/content/localization/runtime_localization_provider.h"
#include "game/content/story/character_data.h"
#include "game/content/story/character_visuals.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/content/story/quest_data.h"
#include "game/content/story/story_data.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/widgets/reward_item_view.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/level_flow_handlers.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

// The whole season played from a new save as the meta game sees it: each level won once, each tap and each choice
// claimed, every case accused of its own culprit, until the last arrest has been made and the last case is closed.
class Season : public test::GameTest {
protected:
    Season() { BootToSplash(); }

    static const ProgressionConfiguration& Progression() { return GetMetaGame().Progression(); }

    void LoadCase(int chapterId) {
        bool loaded = false;
        ContentDatabase::LoadChapterAssets(chapterId, [&loaded](bool) { loaded = true; });
        Reach("the case's pictures", [&loaded] { return loaded; });
        bool hasTexts = false;
        QuillbyRuntimeLocalizationProvider::TryLoadChapterLocalizationAsync(chapterId,
                                                                            [&hasTexts](bool) { hasTexts = true; });
        Reach("the case's texts", [&hasTexts] { return hasTexts; });
    }

    // The culprit of the case: the character that its confession names.
    static std::string CulpritOf(const Chapter& chapter) {
        for (const CollectionItem* item : chapter.FindCollectionItemsByTag(CollectionItemTag::Killer)) {
            if (!item->characterId.empty()) return item->characterId;
        }
        return {};
    }

    // Takes one step of the first quest that can take one: a claim or a level won. Every suspect of a line-up is
    // accused in turn, the culprit last, as the choice waits for all of them.
    void Advance(const std::string& culprit) {
        Advance([&](const Quest& quest) { return quest.characterId == culprit ? 1 : 0; });
    }

    // The same, with the suspects accused in the order of their rank, the lowest first.
    void Advance(const std::function<int(const Quest&)>& accusationRank) {
        meta::MetaGame& game = GetMetaGame();
        const std::vector<QuestState> active = game.State().activeQuests;
        ASSERT_FALSE(active.empty());
        const auto rank = [&](const QuestState& state) {
            const Quest* quest = Progression().FindQuest(state.id);
            return quest && quest->type == QuestType::Choice ? accusationRank(*quest) : 0;
        };
        std::vector<std::pair<int, size_t>> keys;
        for (size_t i = 0; i < active.size(); ++i) keys.emplace_back(rank(active[i]), i);
        std::ranges::sort(keys);
        std::vector<QuestState> ordered;
        for (const auto& [_, i] : keys) ordered.push_back(active[i]);
        for (const QuestState& state : ordered) {
            const Quest* quest = Progression().FindQuest(state.id);
            ASSERT_TRUE(quest) << state.id;
            if (state.isCompleted || quest->CanClaimImmediately()) {
                const std::vector<std::string> arrests = game.GetArrests(*quest);
                m_arrests.insert(m_arrests.end(), arrests.begin(), arrests.end());
                ASSERT_TRUE(game.ClaimCompletedQuest(quest->id)) << quest->id;
                m_claimed.push_back(quest->id);
                return;
            }
            if (quest->LevelCount() > 0) {
                meta::SagaMetaGameLevelFlowHandler handler(game, quest);
                handler.OnLevelCompleted(meta::LevelOutcome::Unplayed());
                ++m_levels;
                return;
            }
        }
        FAIL() << "no quest of " << active.size() << " could go on, the first being " << active.front().id;
    }

    std::vector<std::string> m_arrests;
    std::vector<int> m_claimed;
    int m_levels = 0;
};

TEST_F(Season, PlaysFromANewSaveToTheLastArrestWithEveryCaseNamingItsCulprit) {
    const std::vector<int>& order = Progression().chapterOrder;
    ASSERT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    std::vector<std::string> culprits;
    for (const int chapterId : order) {
        const Chapter* chapter = Progression().FindChapter(chapterId);
        ASSERT_TRUE(chapter);
        const std::string culprit = CulpritOf(*chapter);
        if (!culprit.empty()) culprits.push_back(culprit);
        for (int step = 0; step < 500 && !GetMetaGame().IsChapterCompleted(chapterId); ++step) {
            ASSERT_NO_FATAL_FAILURE(Advance(culprit)) << "in case " << chapterId;
        }
        ASSERT_TRUE(GetMetaGame().IsChapterCompleted(chapterId)) << chapterId;
    }
    EXPECT_EQ(m_levels, 60) << "the story takes the saga's sixty levels";
    EXPECT_EQ(culprits, (std::vector<std::string>{"CHR_Tusk", "CHR_Fennick", "CHR_Sable"}));
    EXPECT_EQ(m_arrests, culprits) << "one arrest a case, the last one closing the season";
    EXPECT_TRUE(GetMetaGame().State().activeQuests.empty());
}

// What the case file, the map and the cutscenes show of each case: every quest's, item's and collection's words, a
// face for each mood of everyone in it, and the picture of every place.
TEST_F(Season, EveryCaseHasItsWordsFacesAndPlaces) {
    for (const int chapterId : Progression().chapterOrder) {
        LoadCase(chapterId);
        const Chapter* chapter = Progression().FindChapter(chapterId);
        ASSERT_TRUE(chapter);
        std::set<std::string> characters, locations;
        for (const Quest& quest : chapter->Quests()) {
            EXPECT_TRUE(Localizer::HasLocalization(QuestData::GetLocalizationName(quest.id))) << quest.id;
            if (quest.hotspot && !quest.hotspot->empty() && quest.groupType != QuestGroupType::Item) {
                EXPECT_TRUE(Localizer::HasLocalization(QuestData::GetLocalizationHotspot(quest.id))) << quest.id;
            }
            if (!quest.characterId.empty()) characters.insert(quest.characterId);
            locations.insert(quest.locationId);
        }
        for (const Collection& collection : chapter->Collections()) {
            EXPECT_TRUE(Localizer::HasLocalization(CollectionData::GetLocalizationName(collection.id)))
                << collection.id;
            for (const CollectionItem& item : collection.items) {
                EXPECT_TRUE(Localizer::HasLocalization(CollectionItemData::GetLocalizationName(item.id))) << item.id;
                EXPECT_TRUE(Localizer::HasLocalization(CollectionItemData::GetLocalizationDescription(item.id)))
                    << item.id;
                const Ref<CollectionItemData> data = ContentDatabase::FindCollectionItem(item.id);
                ASSERT_TRUE(data) << item.id;
                EXPECT_TRUE(data->Icon()) << item.id;
            }
        }
        for (const std::string& id : characters) {
            const Ref<CharacterData> character = ContentDatabase::FindCharacter(id);
            ASSERT_TRUE(character) << id;
            EXPECT_TRUE(Localizer::HasLocalization("CHARACTERS/Characters/" + id + "/name")) << id;
            EXPECT_TRUE(character->Visuals()) << id;
            for (const char* mood : {"neutral", "happy", "suspicious", "surprised"}) {
                const std::string art =
                    character->GetSprite()->Name().substr(0, character->GetSprite()->Name().find('/'));
                EXPECT_TRUE(Assets::Load<Sprite>(art + "/" + mood)) << id << " " << mood;
            }
        }
        for (const std::string& id : locations) {
            const Ref<LocationData> location = ContentDatabase::FindLocation(id);
            ASSERT_TRUE(location) << id;
            EXPECT_TRUE(location->Visuals()) << id;
            EXPECT_TRUE(Localizer::HasLocalization("LOCATIONS/Locations/" + id + "/name")) << id;
        }
    }
}

// A spot's small picture says what the quest there is; a panel's stretchable piece, drawn at that size, shows only
// its fill, a blank square.
TEST_F(Season, EveryHotspotIconOfTheStoryIsAPictureOfItsOwn) {
    const Ref<QuestHotspotSprites> sprites = Assets::Load<QuestHotspotSprites>("QuestHotspotSprites");
    ASSERT_TRUE(sprites);
    std::set<QuestHotspotIcon> icons;
    for (const int chapterId : Progression().chapterOrder) {
        for (const Quest& quest : Progression().FindChapter(chapterId)->Quests()) {
            if (quest.hotspotIcon != QuestHotspotIcon::None) icons.insert(quest.hotspotIcon);
        }
    }
    EXPECT_EQ(icons.size(), 4u) << "every kind of spot appears in the story";
    for (const QuestHotspotIcon icon : icons) {
        const Ref<Sprite> sprite = sprites->GetSprite(icon);
        ASSERT_TRUE(sprite) << NameOf(icon);
        EXPECT_EQ(sprite->GetBorder(), Border{}) << NameOf(icon) << " is drawn with " << sprite->Name();
    }
}

// The prologue's station is searched spot by spot, and each spot turns up the evidence that its words put there: the
// crumbs lie along the sill, the feather hangs on the window's latch.
TEST_F(Season, EachSpotOfThePrologueTurnsUpWhatItsWordsPutThere) {
    const int prologueId = Progression().chapterOrder.front();
    LoadCase(prologueId);
    const Chapter& prologue = *Progression().FindChapter(prologueId);
    ASSERT_TRUE(prologue.isPrologue);
    const auto lower = [](std::string text) {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    int spots = 0;
    for (const Quest& quest : prologue.Quests()) {
        if (quest.groupType != QuestGroupType::Location || !quest.parentGroup || !quest.rewards) continue;
        std::string spot = lower(Localizer::Localize(QuestData::GetLocalizationHotspot(quest.id)));
        if (spot.starts_with("the ")) spot.erase(0, 4);
        for (const int item : quest.rewards->items) {
            EXPECT_THAT(lower(Localizer::Localize(CollectionItemData::GetLocalizationDescription(item))),
                        testing::HasSubstr(spot))
                << "quest " << quest.id << " searches " << spot << " and finds item " << item;
        }
        ++spots;
    }
    EXPECT_EQ(spots, 2);
}

// The prologue's line-up waits for both who passed the sill, so it comes back after the first accusation whichever
// it was, even after Mrs Gull has owned up: its heading tells the detective to hear them both, and asks nothing that
// the first accusation may already have answered.
TEST_F(Season, TheProloguesLineUpReadsRightWhenItComesBack) {
    const int prologueId = Progression().chapterOrder.front();
    LoadCase(prologueId);
    const Chapter& prologue = *Progression().FindChapter(prologueId);
    int lineUps = 0;
    for (const Quest& quest : prologue.Quests()) {
        if (quest.type != QuestType::ChoiceGroup) continue;
        const std::string title = Localizer::Localize(QuestData::GetLocalizationName(quest.id));
        EXPECT_EQ(title.find('?'), std::string::npos) << title;
        ++lineUps;
    }
    EXPECT_EQ(lineUps, 1);
}

// A line-up stays until every suspect has been accused, whoever was first: its heading says so each time it comes
// back, as the prologue's "Put it to them both" does, and still asks the case's own question. Whoever was accused
// last, what follows names the culprit: the confession's first line says who is talking, not "he" or "she".
TEST_F(Season, ALineUpSaysItWaitsForEveryoneAndWhatFollowsItNamesTheCulprit) {
    const std::map<size_t, std::string> everyone = {{2, "them both"}, {3, "all three"}};
    int confessions = 0;
    for (const int chapterId : Progression().chapterOrder) {
        LoadCase(chapterId);
        const Chapter& chapter = *Progression().FindChapter(chapterId);
        const std::string culprit = CulpritOf(chapter);
        for (const Quest& quest : chapter.Quests()) {
            if (quest.type != QuestType::ChoiceGroup) continue;
            const std::string title = Localizer::Localize(QuestData::GetLocalizationName(quest.id));
            ASSERT_TRUE(everyone.contains(quest.subTasks.size())) << quest.id;
            EXPECT_THAT(title, testing::HasSubstr("Put it to " + everyone.at(quest.subTasks.size()))) << quest.id;
            if (culprit.empty()) continue;
            const Quest* after = Progression().FindQuest(quest.nextQuests.at(0));
            ASSERT_TRUE(after);
            const Ref<FTUETutorial> confession = FTUE::GetQuestOutroTutorial(after->id);
            ASSERT_TRUE(confession && !confession->TutorialItems().empty()) << after->id;
            const std::string first = Localizer::Localize(confession->TutorialItems().front().text);
            const std::string name = Localizer::Localize(CharacterData::GetLocalizationName(culprit));
            const std::string surname = name.substr(name.rfind(' ') + 1);
            EXPECT_THAT(first, testing::HasSubstr(surname)) << "case " << chapterId << ": " << first;
            ++confessions;
        }
    }
    EXPECT_EQ(confessions, 3);
}

// Each of the six orders in which a player may accuse a line-up's three suspects, played in every case: each order
// closes the case with its own culprit arrested, once.
class SeasonAccused : public Season, public testing::WithParamInterface<int> {};

TEST_P(SeasonAccused, InThisOrderEveryCaseStillEndsWithItsCulpritArrested) {
    std::vector<std::string> culprits;
    for (const int chapterId : Progression().chapterOrder) {
        const Chapter* chapter = Progression().FindChapter(chapterId);
        ASSERT_TRUE(chapter);
        std::vector<int> order;
        for (const Quest& quest : chapter->Quests()) {
            if (quest.type == QuestType::ChoiceGroup) order = quest.subTasks;
        }
        for (int i = 0; i < GetParam(); ++i) std::ranges::next_permutation(order);
        const std::string culprit = CulpritOf(*chapter);
        if (!culprit.empty()) culprits.push_back(culprit);
        const auto rank = [&](const Quest& quest) {
            return static_cast<int>(std::ranges::find(order, quest.id) - order.begin());
        };
        for (int step = 0; step < 500 && !GetMetaGame().IsChapterCompleted(chapterId); ++step) {
            ASSERT_NO_FATAL_FAILURE(Advance(rank)) << "in case " << chapterId;
        }
        ASSERT_TRUE(GetMetaGame().IsChapterCompleted(chapterId)) << chapterId;
    }
    EXPECT_EQ(m_arrests, culprits);
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, SeasonAccused, testing::Range(0, 6));

// Who did it is for the player to work out: the culprit stands at a different place in each line-up, and every card
// of a line-up tags its bearer as a suspect, neither cleared nor named guilty before the accusations.
TEST_F(Season, NoLineUpGivesAwayItsCulprit) {
    std::set<size_t> places;
    int lineUps = 0;
    for (const int chapterId : Progression().chapterOrder) {
        const Chapter& chapter = *Progression().FindChapter(chapterId);
        const std::string culprit = CulpritOf(chapter);
        std::vector<std::string> standing, cards;
        for (const Quest& quest : chapter.Quests()) {
            if (quest.groupType != QuestGroupType::LineUp || quest.subTasks.empty()) continue;
            ++lineUps;
            for (size_t place = 0; place < quest.subTasks.size(); ++place) {
                const Quest* suspect = Progression().FindQuest(quest.subTasks[place]);
                ASSERT_TRUE(suspect);
                standing.push_back(suspect->characterId);
                if (suspect->characterId == culprit) places.insert(place);
            }
        }
        for (const Collection& collection : chapter.Collections()) {
            for (const CollectionItem& item : collection.items) {
                if (item.characterId.empty() || item.tag == CollectionItemTag::Killer) continue;
                EXPECT_EQ(item.tag, CollectionItemTag::Suspect) << "the card " << item.id << " of " << item.characterId;
                cards.push_back(item.characterId);
            }
        }
        EXPECT_EQ(cards, standing) << "the case file's cards of case " << chapterId << " stand as its line-up does";
    }
    EXPECT_EQ(lineUps, 3);
    EXPECT_EQ(places.size(), 3u) << "the culprit stands at each place once";
}

// The suspects of a line-up, and those of a choice of culprit, stand at one size, so that none looms over the others:
// each at the same scale, and each figure as broad across the shoulders as the rest, within a texel or two.
TEST_F(Season, EveryLineUpStandsItsSuspectsAtOneSize) {
    // The widest row of the figure that is more than half opaque, in texels.
    const auto shoulders = [](const Sprite& body) {
        const Bitmap& pixels = body.GetTexture()->Pixels();
        const Rect region = body.Region();
        int widest = 0;
        for (int y = int(region.y); y < int(region.y + region.height); ++y) {
            int left = -1, right = -1;
            for (int x = int(region.x); x < int(region.x + region.width); ++x) {
                if (pixels.At(x, y).a <= 128) continue;
                if (left < 0) left = x;
                right = x;
            }
            if (left >= 0) widest = std::max(widest, right - left + 1);
        }
        return widest;
    };
    int lineUps = 0;
    for (const int chapterId : Progression().chapterOrder) {
        LoadCase(chapterId);
        for (const Quest& quest : Progression().FindChapter(chapterId)->Quests()) {
            const bool standsInARow = quest.groupType == QuestGroupType::LineUp || quest.type == QuestType::ChoiceGroup;
            if (!standsInARow || quest.subTasks.empty()) continue;
            if (quest.groupType == QuestGroupType::LineUp) ++lineUps;
            std::vector<std::pair<std::string, int>> widths;
            for (const int id : quest.subTasks) {
                const std::string& who = Progression().FindQuest(id)->characterId;
                const Ref<CharacterData> character = ContentDatabase::FindCharacter(who);
                ASSERT_TRUE(character && character->Visuals()) << who;
                EXPECT_EQ(character->Visuals()->LineUpScale(), 1) << who << " in the line-up of case " << chapterId;
                const Ref<SceneObject> body = character->Visuals()->GetSceneObject()->FindChild("Body");
                ASSERT_TRUE(body) << who;
                const Ref<Sprite> sprite = body->GetComponent<Image>()->GetSprite();
                ASSERT_TRUE(sprite && sprite->GetTexture()) << who;
                widths.emplace_back(who, shoulders(*sprite));
            }
            for (const auto& [who, width] : widths) {
                EXPECT_NEAR(width, widths.front().second, 3)
                    << who << " beside " << widths.front().first << " in the line-up of case " << chapterId;
            }
        }
    }
    EXPECT_EQ(lineUps, 3);
}

// A won card flies as a tile captioned with its name, from the won level's popup and on into the map's drawer: every
// card's name of every case fits both tiles, broken between words and never inside one.
TEST_F(Season, EveryWonCardsCaptionFitsItsTileWithoutBreakingAWord) {
    const Ref<SceneObject> screen = Spawn("Screen: {Canvas: }");
    const std::pair<const char*, const char*> tiles[] = {{"RewardItemView", "Amount"},
                                                         {"HudRewardTile", "Body/Amount"}};
    int captions = 0;
    for (const int chapterId : Progression().chapterOrder) {
        LoadCase(chapterId);
        for (const auto& [layout, label] : tiles) {
            const auto tile = Instantiate<RewardItemView>(layout, screen);
            const Ref<Text> caption = tile->FindChild(label)->GetComponent<Text>();
            ASSERT_TRUE(caption) << layout;
            for (const Collection& collection : Progression().FindChapter(chapterId)->Collections()) {
                for (const CollectionItem& item : collection.items) {
                    tile->SetCollectionItem(item.id);
                    Step();
                    ASSERT_FALSE(caption->GetText().empty()) << layout << ": " << item.id;
                    EXPECT_TRUE(caption->Fits()) << layout << ": " << caption->GetText();
                    ++captions;
                }
            }
            Destroy(tile->GetSceneObject());
        }
    }
    EXPECT_GT(captions, 0);
}

// Every suspect, the culprit too, is met on the map before the line-up: some quest of the case before it is theirs, so
// that nobody first steps out of the line-up itself.
TEST_F(Season, EverySuspectIsMetBeforeTheLineUp) {
    int lineUps = 0;
    for (const int chapterId : Progression().chapterOrder) {
        std::set<std::string> met;
        for (const Quest& quest : Progression().FindChapter(chapterId)->Quests()) {
            if (quest.groupType == QuestGroupType::LineUp && !quest.subTasks.empty()) {
                ++lineUps;
                for (const int id : quest.subTasks) {
                    const Quest* suspect = Progression().FindQuest(id);
                    ASSERT_TRUE(suspect);
                    EXPECT_TRUE(met.contains(suspect->characterId))
                        << suspect->characterId << " is first met at the line-up of case " << chapterId;
                }
                break;
            }
            if (!quest.characterId.empty()) met.insert(quest.characterId);
        }
    }
    EXPECT_EQ(lineUps, 3);
}

// Every suspect of a case is questioned at the station before the line-up, and nothing in the way a suspect comes
// into a case marks the culprit: the kind of step that first shows them, and where it stands, its phase, a lead that
// ends its board, a note read out after it and a line of theirs just before it are each had by an innocent suspect of
// the season as well, and the culprit is met first in one case, second in another and third in the last.
TEST_F(Season, EverySuspectIsQuestionedAndNoWayIntoACaseIsTheCulpritsAlone) {
    std::map<std::string, std::set<std::string>> culpritEntries;
    std::set<std::string> innocentEntries;
    std::set<size_t> culpritRanks;
    int cases = 0;
    for (const int chapterId : Progression().chapterOrder) {
        LoadCase(chapterId);
        const Chapter& chapter = *Progression().FindChapter(chapterId);
        if (chapter.isPrologue) continue;
        ++cases;
        const std::string culprit = CulpritOf(chapter);
        const std::span<const Quest> quests = chapter.Quests();
        const auto lineUp = std::ranges::find_if(quests, [](const Quest& quest) {
            return quest.groupType == QuestGroupType::LineUp && !quest.subTasks.empty();
        });
        ASSERT_NE(lineUp, quests.end()) << chapterId;
        std::set<std::string> questioned;
        std::vector<const Quest*> entries;
        for (auto quest = quests.begin(); quest != lineUp; ++quest) {
            if (quest->type == QuestType::Group && quest->groupType == QuestGroupType::Character &&
                quest->locationId == "LOC_PD" && !quest->subTasks.empty()) {
                questioned.insert(quest->characterId);
            }
        }
        // A quest and the sub-tasks played under it.
        const auto levelsOf = [&](const Quest& quest) {
            std::vector<const Quest*> levels{&quest};
            for (const int id : quest.subTasks) levels.push_back(Progression().FindQuest(id));
            return levels;
        };
        const auto speaks = [](const Ref<FTUETutorial>& cutscene, const std::string& character) {
            return cutscene && std::ranges::any_of(cutscene->TutorialItems(), [&](const Tutorial::Item& line) {
                       return line.character == character;
                   });
        };
        std::vector<std::string> order;
        for (const int id : lineUp->subTasks) {
            const std::string suspect = Progression().FindQuest(id)->characterId;
            EXPECT_TRUE(questioned.contains(suspect)) << suspect << " is never questioned at the station";
            const auto entry = std::ranges::find(quests, suspect, &Quest::characterId);
            ASSERT_NE(entry, lineUp) << suspect;
            order.push_back(suspect);
            std::set<std::string> kinds;
            kinds.insert(fmt::format("a step of type {} and group {} at {}", static_cast<int>(entry->type),
                                     static_cast<int>(entry->groupType),
                                     entry->locationId == "LOC_PD" ? "the station" : "the scene"));
            for (const Quest* level : levelsOf(*entry)) {
                const std::span<const int> items = level->RewardItems();
                if (items.empty()) continue;
                const Collection* board = Progression().FindCollectionForItem(items.front());
                ASSERT_TRUE(board) << items.front();
                kinds.insert(fmt::format("phase {}", board->phaseIndex));
                if (level->LevelCount() > 0 && board->IsFinalItem(items.front())) kinds.insert("a lead");
                const Ref<FTUETutorial> outro = FTUE::GetQuestOutroTutorial(level->id);
                if (outro && std::ranges::any_of(outro->TutorialItems(), [](const Tutorial::Item& line) {
                        return line.tutorialTemplate == FTUETemplate::Tutorial && line.iconItem != 0;
                    })) {
                    kinds.insert("a note");
                }
            }
            bool lineBefore = speaks(FTUE::GetQuestIntroTutorial(entry->id), suspect);
            for (const Quest& before : quests) {
                if (std::ranges::find(before.nextQuests, entry->id) == before.nextQuests.end()) continue;
                lineBefore = lineBefore || speaks(FTUE::GetQuestIntroTutorial(before.id), suspect) ||
                             speaks(FTUE::GetQuestOutroTutorial(before.id), suspect);
            }
            if (lineBefore) kinds.insert("a line before their marker");
            if (suspect == culprit) {
                culpritEntries[suspect] = kinds;
            } else {
                innocentEntries.insert(kinds.begin(), kinds.end());
            }
        }
        std::vector<std::string> met;
        for (const Quest& quest : quests) {
            const auto in = [&](const std::vector<std::string>& list) {
                return std::ranges::find(list, quest.characterId) != list.end();
            };
            if (in(order) && !in(met)) met.push_back(quest.characterId);
        }
        culpritRanks.insert(std::ranges::find(met, culprit) - met.begin());
    }
    EXPECT_EQ(cases, 3);
    for (const auto& [culprit, kinds] : culpritEntries) {
        for (const std::string& kind : kinds) {
            EXPECT_TRUE(innocentEntries.contains(kind)) << culprit << " alone enters a case by " << kind;
        }
    }
    EXPECT_EQ(culpritRanks.size(), 3u) << "the culprit is met at each place of the order once";
}

// Every case, the prologue too, asks who did it, and the prologue's dish, with the card under it, comes back only once
// the question has been answered.
TEST_F(Season, EveryCaseAsksItsQuestionBeforeTheAnswerComesOut) {
    for (const int chapterId : Progression().chapterOrder) {
        const Chapter& chapter = *Progression().FindChapter(chapterId);
        std::vector<const Quest*> questions;
        for (const Quest& quest : chapter.Quests()) {
            if (quest.type == QuestType::ChoiceGroup) questions.push_back(&quest);
        }
        ASSERT_EQ(questions.size(), 1u) << "case " << chapterId;
        EXPECT_GE(questions.front()->subTasks.size(), 2u) << "case " << chapterId;
        if (!chapter.isPrologue) continue;
        const Collection& board = chapter.Collections().back();
        const Quest* after = Progression().FindQuest(questions.front()->nextQuests.at(0));
        ASSERT_TRUE(after && after->rewards);
        EXPECT_TRUE(after->rewards->HasCollectionItem(board.items.back().id)) << "the card comes after the question";
    }
}

// What a case turns up before its question is all on the screen by then, so that an accusation cites nothing that
// only the case file holds: the won level's card shows the first piece a level finds short of a board's end, a
// board's research or grind ends in the card it was for, and any other piece is read out, picture and words, by the
// cutscene of the quest that finds it.
TEST_F(Season, EveryClueTurnedUpBeforeTheQuestionIsShownInPlay) {
    int shown = 0;
    for (const int chapterId : Progression().chapterOrder) {
        LoadCase(chapterId);
        const Chapter& chapter = *Progression().FindChapter(chapterId);
        const auto readOut = [](const Ref<FTUETutorial>& cutscene, int item) {
            if (!cutscene) return false;
            return std::ranges::any_of(cutscene->TutorialItems(), [&](const Tutorial::Item& line) {
                return line.iconItem == item && line.text == CollectionItemData::GetLocalizationDescription(item);
            });
        };
        // The quests played before the question: from the first one on, up to the choice of culprit.
        std::vector<int> open{chapter.startingQuest};
        std::set<int> seen;
        while (!open.empty()) {
            const int id = open.back();
            open.pop_back();
            if (!seen.insert(id).second) continue;
            const Quest* quest = Progression().FindQuest(id);
            ASSERT_TRUE(quest) << id;
            if (quest->type == QuestType::ChoiceGroup) continue;
            std::ranges::copy(quest->nextQuests, std::back_inserter(open));
            std::ranges::copy(quest->subTasks, std::back_inserter(open));
            const std::span<const int> items = quest->RewardItems();
            for (const int item : items) {
                const Collection* board = Progression().FindCollectionForItem(item);
                ASSERT_TRUE(board) << item;
                const bool boardsEnd = board->IsFinalItem(item);
                const bool grind = quest->type == QuestType::Grind && quest->grindAmount > 0;
                const bool wonCard = quest->LevelCount() > 0 && !grind && item == items.front() && !boardsEnd;
                const bool boardsCard = boardsEnd && grind;
                EXPECT_TRUE(wonCard || boardsCard || readOut(FTUE::GetQuestIntroTutorial(id), item) ||
                            readOut(FTUE::GetQuestOutroTutorial(id), item))
                    << "case " << chapterId << ": the piece " << item << " of quest " << id
                    << " goes only into the case file";
                ++shown;
            }
        }
    }
    EXPECT_GT(shown, 40);
}

// A secret report is labelled as the case it belongs to: the prologue's as the prologue, never as "Case 0".
TEST_F(Season, EveryReportIsLabelledAsItsOwnCase) {
    for (const int chapterId : Progression().chapterOrder) {
        const Chapter& chapter = *Progression().FindChapter(chapterId);
        EXPECT_EQ(SecretReportData::GetSecretNameFormatAndNumber(chapter.secretReportId),
                  ChapterData::GetCaseNameFormatAndNumber(chapterId))
            << "the report of chapter " << chapterId;
    }
    EXPECT_EQ(SecretReportData::GetSecretNameFormatAndNumber(1).first, "COLLECTION/prologue");
}

}  // namespace
}  // namespace quillby::game
