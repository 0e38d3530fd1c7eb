/*
 * Drives a real MetaGame as a client would and keeps a second save, `server`, in step with it.
 * Each operation that the game reports is written to JSON, kept in `sent`, parsed back and applied
 * to `server`. LogIn goes the other way and copies the server's save over the synced part of
 * `state`. AdvanceStory and AdvanceSecrets take one step a call: they pick a quest, claim what
 * they can, and otherwise play a level.
 */
#include "tests/support/meta/sample_player.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "shared/config/lookup.h"
#include "shared/meta/level_flow_handlers.h"
#include "shared/meta/steps/login_bonuses.h"

namespace quillby::test {

using namespace meta;

namespace {

// The save is taken by value, so the energy is dropped from a copy. An offline state passed in is
// cut down to its synced base, which gives both views the same fields.
std::string WithoutEnergy(MetaGameSyncedSaveData save) {
    save.consumables = save.ConsumablesWithoutEnergy();
    return ToJson(save);
}

}  // namespace

SamplePlayer::SamplePlayer(std::shared_ptr<const MasterConfiguration> configuration, unsigned seed)
    : master(std::move(configuration)),
      m_random(seed),
      m_game(std::make_unique<MetaGame>(state, master, *this, logger, this)) {
    // Both calls wait for the body, when all members exist, because the game can call back into
    // this object while they run.
    m_game->InitPlayer();
    m_game->StartSession();
}

void SamplePlayer::Restart() {
    // Only what the JSON holds survives. InitPlayer is not called again, since the player already
    // exists.
    state = FromJson<OfflineMetaGameState>(ToJson(state));
    m_game = std::make_unique<MetaGame>(state, master, *this, logger, this);
    m_game->SetupEvents(&events, true);
    m_game->StartSession();
}

void SamplePlayer::LogIn() {
    // The server's save has to change first, or the view copied below would lack the bonuses.
    GameServerLogic::OnBeforeOperationsApplied({*master, server, logger}, clock.UtcNow().UnixMilliseconds());
    // The server's view comes without energy, so the client's amount is set aside here and put
    // back as the free amount after the copy.
    const int64_t energy = state.GetAmount(ConsumableType::Energy);
    // The cast limits the assignment to the synced base; the fields that only the offline state
    // has stay as they are.
    static_cast<MetaGameSyncedSaveData&>(state) = FromJson<MetaGameSyncedSaveData>(ServerView());
    state.GetOrCreateConsumableState(ConsumableType::Energy).amountFree = energy;
    m_game->StateSynced();
}

void SamplePlayer::AnnounceEvents() {
    events.serverTime = clock.UtcNow().UnixMilliseconds();
    m_game->SetupEvents(&events, false);
}

// The server applies the parsed copy, not the operation itself, so a field that is missing from
// the JSON is missing there too. A refusal throws at once, with the JSON in the message.
void SamplePlayer::OperationApplied(MetaGameOperation& operation) {
    sent.push_back(operation.ToDictionary().Dump());
    const auto received = MetaGameOperation::FromDictionary(Json::Parse(sent.back()));
    if (MetaGameOperationManager({*master, server, logger}, clock).ApplyReceived(*received) !=
        OperationResult::Success) {
        throw std::runtime_error("The server refused " + sent.back());
    }
}

void SamplePlayer::Play(IMetaGameLevelFlowHandler& handler, const LevelOutcome& outcome,
                        const std::function<void()>& beforeResult) {
    // The events are fetched once, before the level is entered, so the hooks after it reach the
    // same ones that saw it start. An absent event is null and skipped.
    const auto streak = m_game->GetWinStreakEvent();
    const auto race = m_game->GetZudezIzadEvent();
    if (race) race->OnLevelPreStarted();
    m_game->EnterLevel(handler);
    m_game->Inventory().Pay(handler.EntryFee());
    if (const auto doubleTokens = m_game->GetDoubleTokenEvent()) doubleTokens->OnLevelStarted();
    if (streak) streak->OnLevelStarted();
    if (race) race->OnLevelStarted();

    if (beforeResult) beforeResult();
    // Called for a lost level too; the outcome tells the two apart.
    m_game->LevelCompleted(handler, outcome);
    if (streak) outcome.isCompleted ? streak->OnLevelCompleted() : streak->OnLevelFailed();
    if (race) outcome.isCompleted ? race->OnLevelCompleted(m_game->TokenMultiplier()) : race->OnLevelFailed();
}

void SamplePlayer::PlayLevel(int questId, const LevelOutcome& outcome) {
    SagaMetaGameLevelFlowHandler handler(*m_game, m_game->Progression().FindQuest(questId));
    Play(handler, outcome);
}

void SamplePlayer::PlaySecretsLevel(int tokens) {
    const LevelFTUEDifficultyPool pool{.ftueLevels = {2000001}, .pool = {{{{2000002, 2000003}, {2000004}}}}};
    SecretsMetaGameLevelFlowHandler handler(*m_game, nullptr, m_game->GetSecretsEvent(), pool);
    // Play runs this after the start hooks and before LevelCompleted, so the tokens are in the
    // handler, with the multiplier of that moment, when the result is worked out.
    Play(handler, LevelOutcome::Unplayed(),
         [&] { handler.SetCollectedSecretTokens(tokens, m_game->TokenMultiplier()); });
}

// What is done is claimed before anything else, as the client has it. Otherwise any quest that can be worked on.
const Quest* SamplePlayer::PickQuest(const std::vector<QuestState>& active) {
    std::vector<const Quest*> open;
    for (const QuestState& questState : active) {
        const Quest* quest = m_game->Progression().FindQuest(questState.id);
        if (questState.isCompleted) return quest;
        // Quests with sub-tasks and keys are left out here, so they are picked only once they are
        // completed.
        if (quest->subTasks.empty() && quest->type != QuestType::SecretsKey) open.push_back(quest);
    }
    // A choice is followed through before the next is made.
    if (!std::ranges::all_of(open, &Quest::IsChoiceQuest)) std::erase_if(open, std::mem_fn(&Quest::IsChoiceQuest));
    // A choice is still in the list only if there was nothing but choices. The upper bound is
    // exclusive: three open quests give the index 0, 1 or 2.
    return open.empty() ? nullptr : open[Random(0, Count(open))];
}

// Returns false both when the quest is not ready and when the game refuses the claim, so the
// callers go on to other ways of advancing it.
bool SamplePlayer::TryClaim(const Quest& quest) {
    return (m_game->GetQuestState(quest.id)->isCompleted || quest.CanClaimImmediately()) &&
           m_game->ClaimCompletedQuest(quest.id);
}

bool SamplePlayer::AdvanceStory() {
    const Quest* quest = PickQuest(state.activeQuests);
    if (!quest) return false;
    if (TryClaim(*quest) || (m_game->IsStarSystem() && m_game->TryClaimStarSystemQuest(quest->id))) return true;
    PlayLevel(quest->id);
    return true;
}

// Without a running secrets event nothing is done, not even a claim. Progress that can be claimed
// comes before another level.
bool SamplePlayer::AdvanceSecrets() {
    const Quest* quest = PickQuest(state.secrets.activeQuests);
    if (!quest || !m_game->GetSecretsEvent()) return false;
    if (TryClaim(*quest)) return true;
    if (m_game->CanClaimSecretsQuestProgress(quest->id)) {
        m_game->ClaimSecretsQuestProgress(quest->id);
    } else {
        PlaySecretsLevel(7);
    }
    return true;
}

// Ends only because each claim takes its bundle out of the state; one that stayed at the front
// would be claimed forever.
void SamplePlayer::ClaimAllBundles() {
    while (!state.bundles.empty()) m_game->ClaimBundle(state.bundles.front().id);
}

std::string SamplePlayer::ClientView() const {
    return WithoutEnergy(state);
}

std::string SamplePlayer::ServerView() const {
    return WithoutEnergy(server);
}

}  // namespace quillby::test
