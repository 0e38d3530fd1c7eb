// A board's numbers: the reward box that it gives, and the levels that it takes and after which its items unlock.

#include <algorithm>
#include <tuple>

#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/story/case/case_collection_view.h"
#include "game/story/story_quests.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

bool IsCompleted(int questId) {
    return CurrentMetaGame().HasCompletedQuest(questId);
}

// The last item's quest alone decides; a board without items never counts as finished.
bool IsFinalQuestCompleted(const Collection& collection) {
    return !collection.items.empty() && IsCompleted(collection.items.back().questId);
}

// The quests of a board, in id order: from its first item's to its last item's, skipping ids without a quest.
std::vector<const Quest*> QuestsOf(const Collection& collection) {
    std::vector<const Quest*> quests;
    if (collection.items.empty()) return quests;
    // The range is one of ids, not of items: items with quests 10, 12 and 15 also bring in 11, 13
    // and 14 where such quests exist. The first item must hold the lowest quest id and the last
    // the highest, or quests are left out.
    for (int id = collection.items.front().questId; id <= collection.items.back().questId; ++id) {
        if (const Quest* quest = CurrentProgression().TryFindQuest(id)) quests.push_back(quest);
    }
    return quests;
}

}  // namespace

// Reward boxes are counted over the chapters, or the secret reports, in their order, one a board of a phase: a
// report's boards are numbered from 901, so a report of four phases takes four boxes.
const ProgressionRewardBox& CaseCollectionView::ChooseRewardBox(const quillby::Collection& collection) {
    // The result is a reference into this configuration's table, so it holds only while the
    // configuration lives.
    const std::shared_ptr<const EconomyConfiguration> economy = GameData::Get()->GetEconomyConfiguration();
    const int id = collection.id;
    const std::vector<ProgressionRewardBox>* table = &economy->progressionRewardBoxes;
    int index = 0;
    if (StoryId::IsSecrets(id)) {
        static const std::vector<ProgressionRewardBox> NONE;
        table = economy->secrets ? &economy->secrets->progressionRewardBoxes : &NONE;
        const ProgressionConfiguration& progression = CurrentProgression();
        // The board's place within its own report, counted from 0: an id ending in 903 gives 2.
        // Each report earlier in the order then adds its boxes, so one earlier report with four
        // boxes makes that 6.
        index = id % 1000 - (StoryId::SECRET_REPORT_START_ID + 1);
        for (const int reportId : progression.SecretReportOrder()) {
            if (reportId == StoryId::ChapterFromId(id)) break;
            if (const SecretReport* earlier = progression.FindSecretReport(reportId, false))
                index += static_cast<int>(earlier->rewardBoxLevels.size());
        }
    } else {
        // Within its chapter a board is counted by the order of play, not by id alone. Boards with
        // higher ids come before it once they are finished or active; those with lower ids do so
        // unless this board is active and they are unfinished. Say board 3 is finished, 2 is
        // active and 1 is untouched: for board 2 only board 3 counts, which adds 1, while for
        // board 1 both others count, which adds 2.
        const bool active = StoryQuests::HasActiveQuestWithin(collection);
        const ProgressionConfiguration& progression = CurrentProgression();
        for (const int chapterId : progression.chapterOrder) {
            const Chapter* chapter = progression.FindChapter(chapterId, false);
            if (!chapter) continue;
            if (chapterId != StoryId::ChapterFromId(id)) {
                // A chapter earlier in the order adds all its boxes, whether or not its boards
                // were played. The break after the board's own chapter keeps later ones out.
                index += static_cast<int>(chapter->rewardBoxLevels.size());
                continue;
            }
            for (const quillby::Collection& other : chapter->Collections()) {
                if (other.phaseIndex < 0 || other.id == id) continue;
                const bool finished = IsFinalQuestCompleted(other);
                if ((finished || StoryQuests::HasActiveQuestWithin(other)) && other.id > id) ++index;
                if ((!active || finished) && other.id < id) ++index;
            }
            break;
        }
    }
    // The index is checked while still signed, since the cast below would turn -1 into a huge
    // number. An empty table always ends in the throw.
    if (index < 0 || index >= static_cast<int>(table->size())) {
        throw std::out_of_range(fmt::format("Reward box index out of bounds: {}", index));
    }
    return (*table)[static_cast<size_t>(index)];
}

int CaseCollectionView::CountCollectionLevels(const quillby::Collection& collection) {
    int levels = 0;
    for (const Quest* quest : QuestsOf(collection)) levels += quest->LevelCount();
    return levels;
}

// The quests of a group may be played in any order, so the levels already won count in the order in which their quests
// were finished, and the quests still to come follow in id order.
int CaseCollectionView::LevelThatWins(int itemId) {
    const Chapter* chapter = CurrentMetaGame().CurrentChapter();
    if (!chapter || chapter->Quests().empty()) return 0;
    const std::vector<int>& claimed = CurrentMetaGame().State().CompletedQuestsFor(chapter->Quests().front().id);
    // Claimed ones by when, then one won and not yet claimed, whose rewards are on their way, then the rest.
    const auto turn = [&claimed](const Quest* quest) {
        const auto at = std::ranges::find(claimed, quest->id);
        if (at != claimed.end()) return std::tuple(0, static_cast<int>(at - claimed.begin()), quest->id);
        const std::optional<QuestState> state = CurrentMetaGame().GetQuestState(quest->id);
        return std::tuple(state && state->isCompleted ? 1 : 2, 0, quest->id);
    };
    std::vector<const Quest*> quests;
    for (const Quest& quest : chapter->Quests()) quests.push_back(&quest);
    std::ranges::sort(quests, {}, turn);
    // Starting one below the chapter's first level makes each sum the last level of its quest:
    // from level 21, quests of 3 and 2 levels end at 23 and 25.
    int level = Player::Instance()->CurrentChapterFirstLevelNumber() - 1;
    for (const Quest* quest : quests) {
        level += quest->LevelCount();
        if (quest->rewards && quest->rewards->HasCollectionItem(itemId)) return level;
    }
    return 0;
}

// A completed quest counts all its levels, one under way the count in its state, and one without a
// state nothing.
int CaseCollectionView::CountLevelsCompletedSinceCollectionStart(const quillby::Collection& collection) {
    int levels = 0;
    for (const Quest* quest : QuestsOf(collection)) {
        if (IsCompleted(quest->id)) {
            levels += quest->LevelCount();
        } else if (const std::optional<QuestState> state = CurrentMetaGame().GetQuestState(quest->id)) {
            levels += state->count;
        }
    }
    return levels;
}

// Finds the board now in play and counts from the current level. At level 30 with 4 levels done,
// that board itself started at 26. Another board waits for the rest of it and for the open boards
// with lower ids: if the board in play has 10 levels and one such board has 5, the start is 30 +
// 10 + 5 - 4 = 41.
int CaseCollectionView::GetUnfinishedCollectionStartLevel(const quillby::Collection& collection) {
    const Chapter* chapter = CurrentMetaGame().CurrentChapter();
    if (!chapter) return 0;
    const std::span<const quillby::Collection> collections = chapter->Collections();
    const auto pick = [&](auto test) {
        const auto at = std::ranges::find_if(collections, test);
        return at == collections.end() ? nullptr : &*at;
    };
    // Three tests, from strongest to weakest: a board with an active quest, then one begun but not
    // finished, then one with an item still to win. Each takes the first match in the chapter's
    // order, and the result is 0 when none fits.
    const quillby::Collection* unfinished = pick(StoryQuests::HasActiveQuestWithin);
    if (!unfinished) {
        unfinished = pick([](const quillby::Collection& each) {
            return !IsFinalQuestCompleted(each) && std::ranges::any_of(each.items, [](const CollectionItem& item) {
                return IsCompleted(item.questId);
            });
        });
    }
    if (!unfinished) {
        unfinished = pick([](const quillby::Collection& each) {
            return std::ranges::any_of(each.items,
                                       [](const CollectionItem& item) { return !IsCompleted(item.questId); });
        });
    }
    if (!unfinished) return 0;
    const int level = Player::Instance()->CurrentLevelNumber();
    const int done = CountLevelsCompletedSinceCollectionStart(*unfinished);
    if (unfinished->id == collection.id) return level - done;
    // The board in play goes in with all its levels, because those already done are subtracted at
    // the end.
    int ahead = CountCollectionLevels(*unfinished);
    for (const quillby::Collection& each : collections) {
        if (each.id < collection.id && each.id != unfinished->id && !IsFinalQuestCompleted(each)) {
            ahead += CountCollectionLevels(each);
        }
    }
    return level + ahead - done;
}

int CaseCollectionView::GetLockedItemUnlockLevel(const quillby::Collection& collection, int collectionStartLevel,
                                                 int itemId) {
    // Levels add up to and including the quest that brings the item, as the flag is set only after
    // the addition. Later quests count only if already completed, since they were played ahead of
    // it. From start level 20, with quests of 3 and 2 levels, the second bringing the item, then a
    // completed one of 4 and an open one of 5, the result is 20 + 3 + 2 + 4 = 29. An item that no
    // quest brings counts the whole board.
    int levels = 0;
    bool reached = false;
    for (const Quest* quest : QuestsOf(collection)) {
        if (!reached || IsCompleted(quest->id)) levels += quest->LevelCount();
        if (quest->rewards && quest->rewards->HasCollectionItem(itemId)) reached = true;
    }
    return collectionStartLevel + levels;
}

}  // namespace quillby::game
