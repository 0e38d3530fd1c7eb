// Which tutorial belongs where.

#include "game/backend/player.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_tutorial.h"
#include "game/tutorial/shown_marks.h"
#include "game/tutorial/tutorial_level.h"

namespace quillby::game {
namespace {

using TriggerPlacement = FTUETrigger::Placement;
using Filter = std::function<bool(const FTUETrigger&)>;

Filter OfQuest(TriggerPlacement placement, int questId) {
    return [=](const FTUETrigger& trigger) { return trigger.placement == placement && trigger.quest == questId; };
}

Filter OfChapter(TriggerPlacement placement, int chapterId) {
    return [=](const FTUETrigger& trigger) { return trigger.placement == placement && trigger.chapter == chapterId; };
}

// The filter captures a view of the text and not the text itself, so it must be used while the
// caller's string lives; the lookups here use it up within the call. An empty path matches
// nothing, or a level without a path would match triggers that name none.
Filter OfPath(TriggerPlacement placement, std::string_view path) {
    return [=](const FTUETrigger& trigger) {
        return trigger.placement == placement && !path.empty() && trigger.levelPath == path;
    };
}

Filter OfTag(TriggerPlacement placement, std::string_view tag) {
    return [=](const FTUETrigger& trigger) {
        return trigger.placement == placement && !tag.empty() && trigger.levelTag == tag;
    };
}

Filter AfterMove(Filter level, int grid, int move) {
    return [=](const FTUETrigger& trigger) {
        return trigger.IsAfterMoveInLevel() && trigger.grid == grid && trigger.move == move && level(trigger);
    };
}

Filter OfCondition(FTUE::ManualCondition condition) {
    return [=](const FTUETrigger& trigger) {
        return trigger.placement == TriggerPlacement::Manual && trigger.manualCondition == condition;
    };
}

bool CanShow(const FTUE::Entry& entry) {
    return entry && CanShowTutorial(*entry);
}

Ref<FTUETutorial> TutorialOf(const FTUE::Entry& entry) {
    return entry ? entry->tutorial : nullptr;
}

// Only the first line counts: when it names no location, the later lines are not searched.
std::optional<std::string> FirstLocationOf(const FTUE::Entry& entry) {
    if (!entry) return std::nullopt;
    const std::vector<Tutorial::Item>& items = entry->tutorial->TutorialItems();
    if (items.empty() || items.front().location.empty()) return std::nullopt;
    return items.front().location;
}

// A trigger without a script gets one without steps.
FTUE::Entry MakeEntry(const FTUETrigger& trigger) {
    const auto entry = std::make_shared<FTUEConfig>(FTUEConfig{trigger, CreateAsset<FTUETutorial>()});
    entry->tutorial->Load(trigger.tutorial.value_or(Tutorial{.name = trigger.id}));
    return entry;
}

}  // namespace

// Only stores the list; the next lookup merges it, through MergePendingTriggers. If a second list
// arrives before that, the earlier one still takes effect on what it left out: with entry A known,
// a load of {B} and then of {A, B} drops the old A, and the merge makes a new one.
void FTUE::LoadTriggers(std::span<const FTUETrigger> triggers) {
    // What a list that nobody looked at silenced stays silent.
    if (m_pendingTriggers) SilenceUnlisted(*m_pendingTriggers);
    m_pendingTriggers.emplace(triggers.begin(), triggers.end());
}

void FTUE::SilenceUnlisted(std::span<const FTUETrigger> triggers) {
    for (const Entry& entry : m_configs) {
        const bool isListed =
            entry->tutorial && std::ranges::find(triggers, entry->trigger.id, &FTUETrigger::id) != triggers.end();
        // The entry is shared, so a holder outside m_configs sees the emptied trigger too, while
        // the erase below only gives up this list's hold on it.
        if (!isListed) entry->trigger = FTUETrigger();
    }
    // One that has fallen silent can only come back as a new entry.
    std::erase_if(m_configs, [](const Entry& entry) { return entry->trigger.placement == TriggerPlacement::None; });
}

// Brings m_configs in line with the pending list. Known ids keep their entry and tutorial object
// and take the new trigger: with entries {a, b} and a list {b, c}, a is dropped, b is updated in
// place and c is appended.
void FTUE::MergePendingTriggers() {
    if (!m_pendingTriggers) return;
    const std::vector<FTUETrigger> triggers = std::move(*m_pendingTriggers);
    // The move empties the vector but leaves the optional set. Without the reset the next lookup
    // would merge an empty list and drop every entry.
    m_pendingTriggers.reset();
    for (const Entry& entry : m_configs) {
        const auto found = std::ranges::find(triggers, entry->trigger.id, &FTUETrigger::id);
        const bool isListed = found != triggers.end() && entry->tutorial;
        entry->trigger = isListed ? *found : FTUETrigger();
        // A listed trigger that brings no script leaves the tutorial with the steps it already
        // had.
        if (isListed && found->tutorial) entry->tutorial->Load(*found->tutorial);
    }
    std::erase_if(m_configs, [](const Entry& entry) { return entry->trigger.placement == TriggerPlacement::None; });

    for (const FTUETrigger& trigger : triggers) {
        const auto hasId = [&](const Entry& entry) { return entry->trigger.id == trigger.id; };
        // The check runs against the growing list, so of two new triggers with the same id only
        // the first gets an entry.
        if (std::ranges::none_of(m_configs, hasId)) m_configs.push_back(MakeEntry(trigger));
    }
    Log::Info("Loaded {} FTUE triggers", triggers.size());
}

// Picks the match with the lowest order that may be shown now. With orders 1, 2 and 3, where 1 may
// not be shown, the entry with 2 is returned; when none may, the result is null.
FTUE::Entry FTUE::FindConfig(const Filter& filter) {
    Instance()->MergePendingTriggers();
    // The copy is what gets filtered and sorted; m_configs keeps its own order, which FirstConfig
    // goes by.
    std::vector<Entry> matches = Instance()->m_configs;
    std::erase_if(matches, [&](const Entry& entry) { return !filter(entry->trigger); });
    // This sort is not stable, so matches with equal order come out in no guaranteed sequence.
    std::ranges::sort(matches, {}, [](const Entry& entry) { return entry->trigger.order; });
    for (const Entry& entry : matches) {
        const bool canShow = CanShowTutorial(*entry);
        Log::Info("Can show tutorial {}: {}", entry->tutorial->Name(), canShow ? "True" : "False");
        if (canShow) return entry;
    }
    return nullptr;
}

// Takes the first match in list order and looks neither at the trigger's order nor at whether it
// may be shown. If that one may not be shown, a later match is not tried; the Has methods built on
// this pass the result to CanShow.
FTUE::Entry FTUE::FirstConfig(const Filter& filter) {
    Instance()->MergePendingTriggers();
    for (const Entry& entry : Instance()->m_configs) {
        if (filter(entry->trigger)) return entry;
    }
    return nullptr;
}

void FTUE::TriggerEntry(Entry entry) {
    Instance()->Trigger(std::move(entry));
}

bool FTUE::HasQuestIntro(int questId) {
    return FindConfig(OfQuest(TriggerPlacement::QuestPhaseIntro, questId)) != nullptr;
}

// Goes through FirstConfig, so it can return a tutorial although HasQuestIntro says false, and
// with several matches it need not be the one that QuestIntro picks.
Ref<FTUETutorial> FTUE::GetQuestIntroTutorial(int questId) {
    return TutorialOf(FirstConfig(OfQuest(TriggerPlacement::QuestPhaseIntro, questId)));
}

void FTUE::QuestIntro(int questId) {
    TriggerEntry(FindConfig(OfQuest(TriggerPlacement::QuestPhaseIntro, questId)));
}

bool FTUE::HasQuestOutro(int questId) {
    return FindConfig(OfQuest(TriggerPlacement::QuestPhaseOutro, questId)) != nullptr;
}

Ref<FTUETutorial> FTUE::GetQuestOutroTutorial(int questId) {
    return TutorialOf(FirstConfig(OfQuest(TriggerPlacement::QuestPhaseOutro, questId)));
}

void FTUE::QuestOutro(int questId) {
    TriggerEntry(FindConfig(OfQuest(TriggerPlacement::QuestPhaseOutro, questId)));
}

FTUE::Entry FTUE::GetCaseEndIntroTutorial(int chapterId) {
    return FindConfig(OfChapter(TriggerPlacement::CaseEndIntro, chapterId));
}

// FindConfig has already checked the entry, so a chapter whose tutorial may not be shown gives no
// location either.
std::optional<std::string> FTUE::GetCaseEndIntroLocation(int chapterId) {
    return FirstLocationOf(GetCaseEndIntroTutorial(chapterId));
}

void FTUE::CaseEndIntro(int chapterId) {
    TriggerEntry(GetCaseEndIntroTutorial(chapterId));
}

void FTUE::CaseEndOutro(int chapterId) {
    TriggerEntry(FindConfig(OfChapter(TriggerPlacement::CaseEndOutro, chapterId)));
}

FTUE::Entry FTUE::GetCaseTransitionTutorial(int chapterId) {
    return FindConfig(OfChapter(TriggerPlacement::CaseTransition, chapterId));
}

void FTUE::CaseTransition(int chapterId) {
    TriggerEntry(GetCaseTransitionTutorial(chapterId));
}

bool FTUE::HasCaseTransition(int chapterId) {
    return GetCaseTransitionTutorial(chapterId) != nullptr;
}

FTUE::Entry FTUE::GetSecretReportEndIntroTutorial(int chapterId) {
    return FindConfig(OfChapter(TriggerPlacement::SecretsEndIntro, chapterId));
}

std::optional<std::string> FTUE::GetSecretReportEndIntroLocation(int chapterId) {
    return FirstLocationOf(GetSecretReportEndIntroTutorial(chapterId));
}

void FTUE::SecretReportEndIntro(int chapterId) {
    TriggerEntry(GetSecretReportEndIntroTutorial(chapterId));
}

FTUE::Entry FTUE::GetSecretReportEndOutroTutorial(int chapterId) {
    return FindConfig(OfChapter(TriggerPlacement::SecretsEndOutro, chapterId));
}

std::optional<std::string> FTUE::GetSecretReportEndOutroLocation(int chapterId) {
    return FirstLocationOf(GetSecretReportEndOutroTutorial(chapterId));
}

void FTUE::SecretReportEndOutro(int chapterId) {
    TriggerEntry(GetSecretReportEndOutroTutorial(chapterId));
}

// Level makes the same lookup and so settles on the same entry, but the CanShowTutorial check is
// made only here.
bool FTUE::HasLevelTutorial(std::string_view levelPath, int grid, int move) {
    return CanShow(FirstConfig(AfterMove(OfPath(TriggerPlacement::Level, levelPath), grid, move)));
}

void FTUE::Level(std::string_view levelPath, int grid, int move) {
    TriggerEntry(FirstConfig(AfterMove(OfPath(TriggerPlacement::Level, levelPath), grid, move)));
}

FTUE::Entry FTUE::GetLevelStart(std::string_view levelPath) {
    return FirstConfig(OfPath(TriggerPlacement::LevelStart, levelPath));
}

void FTUE::LevelStart(std::string_view levelPath) {
    TriggerEntry(GetLevelStart(levelPath));
}

bool FTUE::HasLevelTutorialTag(std::string_view levelTag, int grid, int move) {
    return CanShow(FirstConfig(AfterMove(OfTag(TriggerPlacement::Level, levelTag), grid, move)));
}

void FTUE::LevelTag(std::string_view levelTag, int grid, int move) {
    TriggerEntry(FirstConfig(AfterMove(OfTag(TriggerPlacement::Level, levelTag), grid, move)));
}

FTUE::Entry FTUE::GetLevelStartTag(std::string_view levelTag) {
    return FirstConfig(OfTag(TriggerPlacement::LevelStart, levelTag));
}

void FTUE::LevelStartTag(std::string_view levelTag) {
    TriggerEntry(GetLevelStartTag(levelTag));
}

bool FTUE::HasManual(ManualCondition condition) {
    return CanShow(FirstConfig(OfCondition(condition)));
}

void FTUE::ShowFTUEManual(ManualCondition condition) {
    TriggerEntry(FirstConfig(OfCondition(condition)));
}

FTUE::Entry FTUE::GetMetaCollectibleTutorial(std::string_view type) {
    return FirstConfig([=](const FTUETrigger& trigger) {
        return trigger.placement == TriggerPlacement::MetaCollectible && !type.empty() &&
               trigger.metaCollectible == type;
    });
}

// Secret tokens alone have a limit of their own: once hasFinishedFTUE is set they are refused,
// while other types pass.
bool FTUE::CanShowMetaCollectibleTutorial(std::string_view type) {
    return type != ConsumableType::SecretToken || !Player::Instance()->Data().localData.secrets.hasFinishedFTUE;
}

// A test play from the level editor is about the level, so it says nothing of the collectibles.
bool FTUE::HasMetaCollectibleTutorial(std::string_view type) {
    if (const ITutorialLevel* level = ITutorialLevel::Get(); level && level->IsLevelEditor()) return false;
    return CanShow(GetMetaCollectibleTutorial(type)) && CanShowMetaCollectibleTutorial(type);
}

void FTUE::MetaCollectible(std::string_view type) {
    TriggerEntry(GetMetaCollectibleTutorial(type));
}

void FTUE::ShowDynamic(Tutorial tutorial) {
    // The entry is not added to m_configs, so no lookup here finds it and no newly loaded list
    // silences it.
    TriggerEntry(MakeEntry({.tutorial = std::move(tutorial)}));
}

bool FTUE::CanShowForcedMove(const std::string& levelName) {
    return !Player::Instance()->Data().localData.forcedMovesShown.contains(GetForcedMoveId(levelName));
}

// Marks the level under the same id that CanShowForcedMove looks for, which then answers false for
// it.
void FTUE::ForcedMovesShown(const std::string& levelName) {
    Player::Instance()->Data().localData.forcedMovesShown.insert(GetForcedMoveId(levelName));
}

}  // namespace quillby::game
