/*
 * Reports the steps of the story: quests, cases, their popups and the secrets. Each method hands
 * an event name to Report, mostly with a callback that fills in the event's own values. Apart from
 * the chapter's progress, which is worked out from the meta-game at the moment of the report, the
 * values come from the caller.
 */
#include "game/backend/player.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/names.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Item ids hold two numbers in one: the thousands are the chapter, the rest is the item within it.
constexpr int IDS_PER_CHAPTER = 1000;

// The share of the current chapter's quests that are completed.
float ChapterProgress() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const Chapter* chapter = metaGame->CurrentChapter();
    // No chapter, or one without quests, counts as no progress; this also keeps the division below
    // from a zero. With 3 of 8 quests completed the result is 0.375.
    if (!chapter || chapter->Quests().empty()) return 0;
    const auto completed = std::ranges::count_if(
        chapter->Quests(), [&](const Quest& quest) { return metaGame->HasCompletedQuest(quest.id); });
    return static_cast<float>(completed) / static_cast<float>(chapter->Quests().size());
}

}  // namespace

void Analytics::QuestCompleted(int questId) {
    Report("quest_complete", [&](Args& args) { args.Add("completed_quest", questId); });
}

// The step becomes part of the event's name and not a parameter, so each step is an event of its
// own in the reports.
void Analytics::CaseTransition(CutsceneStep step) {
    Report(fmt::format("case_transition_{}", AnalyticsName(step)));
}

void Analytics::CaseProgressed(CaseStepType type, const Detail& detail) {
    Report("case_progress", [&](Args& args) {
        // Reads the quests as they stand now: a quest that this step finishes counts only if it
        // was marked completed before the call.
        args.Add("total_progress", ChapterProgress());
        args.Add("step_type", AnalyticsName(type));
        args.Add("step_detail", detail);
    });
}

void Analytics::CaseItemTooltipShown(int itemId) {
    Report("case_item_tooltip_shown", [&](Args& args) {
        // The id 12034 is sent as "012_034".
        args.Add("case_item", fmt::format("{:03}_{:03}", itemId / IDS_PER_CHAPTER, itemId % IDS_PER_CHAPTER));
    });
}

void Analytics::CasePopupOpened(bool isAutomated) {
    Report("case_popup_opened", [&](Args& args) { args.AddFlag("automatic", isAutomated); });
}

void Analytics::CasePopupClosed(bool isAutomated) {
    Report("case_popup_closed", [&](Args& args) { args.AddFlag("automatic", isAutomated); });
}

void Analytics::SecretsIntroShown() {
    Report("endgame_accessed");
}

void Analytics::SecretTileRevealed(int secretNumber, const std::string& secretName, int tileCount,
                                   int64_t requiredTokens) {
    Report("secrets_tile_revealed", [&](Args& args) {
        args.Add("secret", secretNumber);
        args.Add("secret_name", secretName);
        args.Add("tile", tileCount);
        args.Add("tokens_limit", requiredTokens);
    });
}

void Analytics::SecretRevealed(int secretNumber, const std::string& secretName) {
    Report("secret_revealed", [&](Args& args) {
        args.Add("secret", secretNumber);
        args.Add("secret_name", secretName);
    });
}

}  // namespace quillby::game
