/*
 * Lets a developer move a player to a chosen point of the game, grant goods and wind login timers
 * back. Cheats that have a counterpart in normal play call the game's own managers, while the
 * others write straight into the state that `MetaGame` works on. After such a write to synced
 * state comes `SendSnapshot`, and the order matters because the operation is built from the state
 * as it stands at that moment. Setting a level within a chapter or report then restarts the
 * session, so that the game takes up the new position.
 */
#include "shared/meta/meta_game_cheats.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/player_operations.h"
#include "shared/meta/steps/reward_manager.h"
#include "shared/meta/steps/secrets_steps.h"

namespace quillby::meta {

namespace {

using Source = ItemBundle::SourceType;

// The value is appended to the complaint, so a level of -1 gives "Invalid level progress: -1".
void Require(bool isValid, std::string_view complaint, int value) {
    if (!isValid) throw std::invalid_argument(fmt::format("{}{}", complaint, value));
}

// Takes in a week that has not begun yet, unlike `MetaGame::GetSecretsEvent`. `SetSecretsLevel`
// and `GetSecretsLevel` both look here, so that they speak of the same event.
std::shared_ptr<ScheduledEvent> CurrentOrComingSecretsEvent(const MetaGame& metaGame) {
    return metaGame.GetEvent<SecretsEvent>([](const SecretsEvent& event) { return !event.IsEnded(); });
}

std::shared_ptr<ScheduledEvent> RunningEvent(const MetaGame& metaGame, std::string_view type) {
    return metaGame.GetEvent<ScheduledEvent>(
        [&](const ScheduledEvent& event) { return event.IsRunning() && event.Type() == type; });
}

}  // namespace

MetaGameCheats::MetaGameCheats(MetaGame& metaGame) : m_metaGame(metaGame), m_state(metaGame.State()) {}

void MetaGameCheats::SendSnapshot() {
    SendSnapshot(false, m_metaGame.IsStarSystem());
}

// The two flags go into the operation as given, so a caller can declare the story finished or the
// star system in force. Without a Secrets event, the highest report is sent as 0.
void MetaGameCheats::SendSnapshot(bool isEndOfContent, bool isStarSystem) {
    const std::shared_ptr<SecretsEvent> event = m_metaGame.GetSecretsEvent();
    // The snapshot leaves energy out, which is kept on this device alone and must come through as it was.
    const ConsumableState* held =
        m_state.consumables ? FindBy(*m_state.consumables, &ConsumableState::type, ConsumableType::Energy) : nullptr;
    // This has to be a copy, because `held` points into the list of consumables, which may have
    // changed by the time the operation has been applied.
    const std::optional<ConsumableState> energy = held ? std::optional(*held) : std::nullopt;
    m_metaGame.OperationManager().Apply(
        CheatOperation(m_state, event ? event->MaxSecret() : 0, isEndOfContent, isStarSystem));
    if (energy) m_state.GetOrCreateConsumableState(ConsumableType::Energy) = *energy;
}

// Runs the reward step directly on the state, without an operation of its own. The caller has to
// send a snapshot afterwards.
void MetaGameCheats::CreateBundle(const ConsumableBalances& rewards, const std::string& id, Source source,
                                  const std::string& sourceId) {
    MetaGameRewardManager::CreateBundle(m_metaGame.OperationManager().Context(), {.consumables = rewards}, id, source,
                                        sourceId);
}

void MetaGameCheats::RemoveBundles(Source source) {
    std::erase_if(m_state.bundles, [&](const ItemBundle& bundle) { return bundle.source == source; });
}

// Works by the difference, so that the change goes through the ordinary gain or loss. With 5 held,
// asking for 8 gains 3 and asking for 2 loses 3. A negative amount counts as 0, and an amount
// already held does nothing.
void MetaGameCheats::SetConsumables(const std::string& type, int64_t amount) {
    const int64_t difference = std::max<int64_t>(amount, 0) - m_metaGame.GetConsumables(type);
    if (difference > 0) {
        m_metaGame.GainConsumables(type, difference, ConsumableGainType::Free);
    } else if (difference < 0) {
        m_metaGame.LoseConsumables(type, -difference);
    }
}

void MetaGameCheats::RefillEnergy() {
    m_metaGame.Inventory().RefillEnergy(ConsumableGainType::Free);
}

// The items are credited at once, one by one, and count as paid. The bundle returned only tells
// the caller what was granted; it is not put among the waiting ones. A host without a finder is
// treated like an unknown product.
std::optional<ItemBundle> MetaGameCheats::PurchaseHardIAP(const std::string& id) {
    const IHardIAPFinder* finder = m_metaGame.Host().HardIAPFinder();
    const HardIAP* product = finder ? finder->GetHardIAP(id) : nullptr;
    if (!product) {
        m_metaGame.Logger().LogError("Hard IAP missing: {}", id);
        return std::nullopt;
    }
    for (const ConsumableBalance& item : product->items)
        m_metaGame.GainConsumables(item.type, item.amount, ConsumableGainType::Paid);
    m_state.lastPurchaseTime = m_metaGame.Now();
    return ItemBundle{.id = id, .source = Source::HardIAP, .consumables = product->items};
}

void MetaGameCheats::ActivateQuest(int questId) {
    if (const Quest* quest = m_metaGame.Progression().TryFindQuest(questId))
        m_metaGame.QuestManager().StartQuest(*quest);
}

void MetaGameCheats::CompleteSecretsQuest(int questId) {
    const MasterConfiguration& master = m_metaGame.MasterConfig();
    const Quest* quest = master.progressionConfig.TryFindQuest(questId);
    const std::optional<int> clues = quest ? CountFoundClues(master, m_state, *quest) : std::nullopt;
    std::optional<QuestState> state = m_metaGame.GetQuestState(questId);
    // Each round prices the next step from the quest's present state, deposits exactly that many
    // tokens and claims. The clues are counted once, before the loop. An unknown quest, or one
    // without a state, never enters it.
    while (clues && state && !state->isCompleted) {
        const int64_t price = GetRequiredSecretTokenCount(master, *state, *clues);
        if (price <= 0) return;
        m_metaGame.OperationManager().Apply(InventoryDepositOperation(ConsumableType::SecretToken, price));
        m_metaGame.ClaimSecretsQuestProgress(questId);
        const std::optional<QuestState> before = std::exchange(state, m_metaGame.GetQuestState(questId));
        // A claim that changed nothing would change nothing next time either, and the loop would
        // go on depositing tokens forever.
        if (state == before) return;
    }
}

void MetaGameCheats::CompleteBlockingSecretsKeyQuest() {
    const Quest* keyQuest = GetBlockingKeyQuest(m_metaGame.MasterConfig(), m_state);
    if (!keyQuest) return;
    const std::string questId = std::to_string(keyQuest->id);
    // The bundle carries no rewards; what counts is its source and the quest's number as its
    // source id.
    CreateBundle({}, "key-quest-cheat-bundle-" + questId, Source::SecretsLeaderboard, questId);
    SendSnapshot();
    // The held week is let go only after the snapshot, which takes its highest report from that
    // week while it is held.
    m_metaGame.CacheSecretEvent(nullptr);
}

// Goes to the level manager directly, because `MetaGame::EnterLevel` always passes false for this
// flag.
MetaGameLevelManager::Session MetaGameCheats::EnterLevel(IMetaGameLevelFlowHandler& flowHandler) {
    return m_metaGame.LevelManager().EnterLevel(flowHandler, {}, true);
}

void MetaGameCheats::ResetLevelPools() {
    // Only the id survives. The pool gets a fresh shuffle, and its other fields fall back to their
    // defaults.
    for (auto& [id, pool] : m_state.levelPools)
        pool = {.id = pool.id, .shuffleState = m_metaGame.LevelManager().InitShuffle()};
}

void MetaGameCheats::SetChapterProgress(int chapterProgress) {
    Require(chapterProgress > 0, "Invalid chapter progress: ", chapterProgress);
    const ProgressionConfiguration& progression = m_metaGame.Progression();
    const bool isEndOfContent = chapterProgress > Count(progression.chapterOrder);
    m_metaGame.SetCurrentChapter(chapterProgress);
    // The chapter is read back from the game, since the number passed in may lie past the last
    // one. With 10 chapters, 11 marks the end of content and puts the player at the end of the
    // chapter that the game then holds; 4 starts chapter 4 at level 0.
    const int endProgress = progression.GetChapterEndProgress(progression.GetChapterId(m_metaGame.ChapterProgress()));
    SetLevelProgress(isEndOfContent ? endProgress : 0, isEndOfContent);
}

void MetaGameCheats::SetLevelProgress(int levelProgress, bool isEndOfContent) {
    const ProgressionConfiguration& progression = m_metaGame.Progression();
    const int chapterNumber = m_metaGame.ChapterProgress();
    const int endProgress = progression.GetChapterEndProgress(progression.GetChapterId(chapterNumber));
    // The end itself is allowed here, and means that all levels of the chapter are done.
    Require(levelProgress >= 0 && levelProgress <= endProgress, "Invalid level progress: ", levelProgress);

    // The story has its own counter under the star system; otherwise it follows the saga's. The
    // level within the chapter is turned into a number that runs through the whole story before it
    // is stored.
    int& progress = m_metaGame.IsStarSystem() ? m_state.storyProgress : m_state.sagaProgress;
    progress = progression.GetRunningLevelNumber(chapterNumber, levelProgress);
    SendSnapshot(isEndOfContent, m_metaGame.IsStarSystem());
    m_metaGame.StartSession();
}

void MetaGameCheats::SetStarSystemSagaProgress(int sagaProgress) {
    Require(sagaProgress >= 0 && sagaProgress <= MetaGameOperation::MAX_COUNT,
            "Invalid level progress: ", sagaProgress);
    m_state.sagaProgress = sagaProgress;
    // Passes true outright instead of asking `IsStarSystem`, so the snapshot declares the star
    // system whatever the player's present mode.
    SendSnapshot(false, true);
}

void MetaGameCheats::SetSecretReportProgress(int progress) {
    Require(ChapterHasSecretReport(m_metaGame.MasterConfig(), progress), "Invalid secret report progress: ", progress);
    // The report has to be selected first, because `SetSecretsLevelProgress` measures its level
    // against the current one.
    m_metaGame.SetCurrentSecretReport(progress);
    SetSecretsLevelProgress(0);
}

void MetaGameCheats::SetSecretsLevelProgress(int levelProgress) {
    const ProgressionConfiguration& progression = m_metaGame.Progression();
    const int reportNumber = m_metaGame.SecretReportProgress();
    const int endProgress = progression.GetSecretReportEndProgress(progression.GetSecretReportId(reportNumber));
    // Unlike in a chapter, the end is refused: a report that ends at 5 takes 0 to 4.
    Require(levelProgress >= 0 && levelProgress < endProgress, "Invalid secrets level progress: ", levelProgress);

    m_state.secrets.progress = progression.GetRunningSecretsLevelNumber(reportNumber, levelProgress);
    SendSnapshot();
    m_metaGame.StartSession();
}

void MetaGameCheats::SetSecretsLevel(int levelNumber) {
    if (const auto event = CurrentOrComingSecretsEvent(m_metaGame)) event->SetLevelThreshold(levelNumber);
}

int MetaGameCheats::GetSecretsLevel() const {
    const auto event = CurrentOrComingSecretsEvent(m_metaGame);
    return event ? event->LevelThreshold() : 0;
}

// Changes the shared event object itself, so the new threshold holds for everyone who has that
// event. Without a running event of the type, nothing happens.
void MetaGameCheats::SetRunningEventStartLevel(std::string_view type, int levelNumber) {
    if (const auto event = RunningEvent(m_metaGame, type)) event->SetLevelThreshold(levelNumber);
}

int MetaGameCheats::GetRunningEventStartLevel(std::string_view type) const {
    const auto event = RunningEvent(m_metaGame, type);
    return event ? event->LevelThreshold() : 0;
}

void MetaGameCheats::SetLeagueTier(int tier) {
    m_state.leagueSaveData.currentLeague = tier;
    SendSnapshot();
}

void MetaGameCheats::SetDailyLoginState(int cycle, int day) {
    const DailyRewardCycle* rewards =
        m_metaGame.MasterConfig().economyConfig.dailyLoginBonusConfig.GetCycleForOrder(cycle);
    // The day is an index that counts from 0, so 3 picks the fourth reward of the cycle. An
    // unknown cycle ends in the same error as a day out of range, and the state is left alone.
    const DailyReward* reward = rewards ? ElementAt(rewards->rewardsCycle, day) : nullptr;
    if (!reward)
        return m_metaGame.Logger().LogError("Reward index out of range for day: {} Sould be in range 0-6", day);

    // Clearing goes by source, so it has to come before the new bundle is made, or it would sweep
    // that away too.
    RemoveBundles(Source::DailyLoginWeekly);
    m_state.dailyLoginBonusState.cyclesComplete = cycle;
    m_state.dailyLoginBonusState.currentCycleStreak = day;
    CreateBundle(reward->rewards, fmt::format("DailyLoginBonus7-Cheat-{0}-{1}", cycle, day), Source::DailyLoginWeekly,
                 "DailyLoginBonus7");
    SendSnapshot();
}

void MetaGameCheats::SetLongTermLoginState(int day) {
    RemoveBundles(Source::DailyLoginLongTerm);
    m_state.longTermLoginBonusState.totalDaysPlayed = day;
    // Many a day may have no reward of its own. The day count is still set and sent, and no
    // long-term bundle is left waiting.
    if (const LongTermReward* reward =
            m_metaGame.MasterConfig().economyConfig.longTermLoginBonusConfig.FindReward(day)) {
        CreateBundle(reward->rewards, fmt::format("LongTermLoginBonus-Cheat-{0}", day), Source::DailyLoginLongTerm,
                     "LongTermLoginBonus");
    }
    SendSnapshot();
}

// The timestamp must be a field of the synced state, or the snapshot would not carry it. It is
// kept in Unix milliseconds, so 25 hours puts it 90,000,000 before now.
void MetaGameCheats::SetHoursAgo(int64_t& timestamp, int hours) {
    timestamp = (m_metaGame.Now() - TimeSpan::FromHours(hours)).UnixMilliseconds();
    SendSnapshot();
}

void MetaGameCheats::SetDailyLoginHoursFromPrevClaim(int hours) {
    SetHoursAgo(m_state.dailyLoginBonusState.lastClaimTimestamp, hours);
}

void MetaGameCheats::SetLongTermLoginHoursFromLastIncrement(int hours) {
    SetHoursAgo(m_state.longTermLoginBonusState.lastIncrementTimestamp, hours);
}

void MetaGameCheats::SetWelcomeBackHoursFromLastUpdate(int hours) {
    SetHoursAgo(m_state.welcomeBackGiftState.lastRegisteredTimestamp, hours);
}

void MetaGameCheats::ResetFacebookLikeState() {
    m_state.facebookLikeState = {};
    SendSnapshot();
}

}  // namespace quillby::meta
