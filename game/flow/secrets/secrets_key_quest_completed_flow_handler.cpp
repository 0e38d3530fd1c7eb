/*
 * Drives what follows a completed key quest: the base class's sequence first, then the report's
 * case page, then the closing of the report or a refresh of the map. Two conditions share this
 * work out with the week's end: m_hasLeaderboard, read once at the start, and IsEventEnding, asked
 * again at each decision because a week can end during the waits. The game flow can also go away
 * during a wait, so it is tested again before it is used.
 */
#include "game/flow/secrets/secrets_key_quest_completed_flow_handler.h"

#include "game/backend/player.h"
#include "game/events/secrets/secrets_event_results_popup.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "game/flow_api/game_flow.h"
#include "game/widgets/base_case_popup.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

bool IsCollectionComplete(const Collection& collection) {
    // A collection without items counts as complete, as all_of is true for an empty range.
    return std::ranges::all_of(
        collection.items, [](const CollectionItem& item) { return CurrentMetaGame().IsCollectionItemFound(item.id); });
}

}  // namespace

// A game flow of another kind counts as not ending.
bool SecretsKeyQuestCompletedFlowHandler::IsEventEnding(IGameFlow& gameFlow) {
    const auto* secrets = dynamic_cast<const SecretsGameFlow*>(&gameFlow);
    return secrets && secrets->IsEventEnding();
}

Steps SecretsKeyQuestCompletedFlowHandler::CoQuestCompleted(std::shared_ptr<QuestCompletedFlowHandler> self,
                                                            const Quest* quest,
                                                            std::shared_ptr<QuestLevelFlow> levelFlow,
                                                            Ref<IGameFlow> gameFlow) {
    // Read before anything is claimed, since completing the key can change which report is
    // current; PreGiveRewards and CoFinishPhase rely on this value.
    m_hasLeaderboard = CurrentMetaGame().CurrentSecretReportHasLeaderboard();
    if (const auto leaderboard = std::dynamic_pointer_cast<SecretsLeaderboardLevelFlow>(levelFlow))
        leaderboard->HideFlow(*gameFlow);
    co_yield {};

    co_yield Co::WaitOrContinue(
        RunRoutine(gameFlow->Host(), QuestCompletedFlowHandler::CoQuestCompleted(self, quest, levelFlow, gameFlow)));
    if (!gameFlow) co_return;
    co_yield Co::WaitOrContinue(RunRoutine(gameFlow->Host(), CoFinishPhase(quest, gameFlow)));

    // No refresh is wanted when the week's end will do it, or when CoFinishPhase has already set
    // the map reloading.
    if (!gameFlow || m_hasLeaderboard || WorldMap::IsReloadingScene() || IsEventEnding(*gameFlow)) co_return;
    if (CurrentMetaGame().GameState() == meta::GameState::Secrets) {
        co_yield Co::WaitOrContinue(gameFlow->RefreshFlow(false));
    } else {
        // The game has left the Secrets mode meanwhile.
        gameFlow->Restart({});
    }
}

Routine SecretsKeyQuestCompletedFlowHandler::PreGiveRewards(const Quest&, QuestLevelFlow&, IGameFlow& gameFlow) {
    // An empty routine leaves the base sequence nothing to wait for.
    if (m_hasLeaderboard || IsEventEnding(gameFlow)) return {};
    return RunRoutine(gameFlow.Host(), CoShowOfflineResults());
}

Steps SecretsKeyQuestCompletedFlowHandler::CoShowOfflineResults() {
    co_yield Co::Wait(
        PopupHost::Show<SecretsEventResultsPopup>(ContentTable{{"hasLeaderboard", false}, {"gotKey", true}}));
}

// Puts the report's evidence away, and closes the report once every collection is complete.
Steps SecretsKeyQuestCompletedFlowHandler::CoFinishPhase(const Quest* quest, Ref<IGameFlow> gameFlow) {
    const SecretReport* report = Player::Instance()->MasterConfiguration()->progressionConfig.FindSecretReport(
        StoryId::ChapterFromId(quest->id));
    if (!report) co_return;
    const auto collections = report->Collections();
    // Finds the first collection that is not complete, so its index equals the number of complete
    // ones before it.
    const auto incomplete = std::ranges::find_if_not(collections, IsCollectionComplete);
    const bool isCaseEnd = incomplete == collections.end();
    // The week's end closes a completed leaderboard report, so not even the case page opens here.
    if (isCaseEnd && m_hasLeaderboard) co_return;
    const auto index = static_cast<size_t>(incomplete - collections.begin());

    // The page shows the last complete collection before the gap. Of five with the first two
    // complete, index is 2 and collections[1] is shown; with all five, index is 5 and
    // collections[4] is shown; with none, index is 0 and no page opens.
    if (index >= 1 && index - 1 < collections.size()) {
        const Ref<BaseCasePopup> popup =
            gameFlow
                ->ShowCollectionPopup(
                    true, {{"secretReportId", int64_t{report->id}}, {"currentSecretReportId", int64_t{report->id}}})
                .As<BaseCasePopup>();
        if (popup) {
            popup->FocusCollection(collections[index - 1].id, false);
            co_yield Co::WaitOrContinue(popup->PostFinishCollection());
            co_yield Co::Wait(popup);
        }
    }
    // A key that comes with the week's results leaves the report to the week's end, which closes it and opens the map
    // anew after the results: closed here as well, its ending would play twice.
    if (!isCaseEnd || !gameFlow || IsEventEnding(*gameFlow)) co_return;

    if (auto* secrets = dynamic_cast<SecretsGameFlow*>(gameFlow.Get()))
        co_yield Co::WaitOrContinue(secrets->TryCompleteSecretReport(*report));
    // Closing the report plays a cutscene and a popup, and the flow may be gone by the time they
    // end.
    if (!gameFlow) co_return;
    gameFlow->HudController()->FadeOutHUD();
    gameFlow->Restart(CurrentMetaGame().CurrentSecretsLocationId());
}

}  // namespace quillby::game
