/*
 * Opens a level session in the save when a level is entered and settles it when the level ends.
 * Entry loads the level, builds the session's seed, boosters, collectibles and tuning, then stores
 * one copy and returns the other. The end looks at the stored session to tell whether the flow
 * handler hears the outcome, and updates the failure counts that the tuning of the next entry
 * reads, so EnterLevel has to come before LevelCompleted. The shuffle state of level pools is kept
 * in the same save.
 */
#include "shared/meta/managers/level_manager.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/saturating.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/lookup.h"
#include "shared/meta/level_flow_handlers.h"
#include "shared/meta/meta_game.h"

namespace quillby::meta {

MetaGameLevelManager::MetaGameLevelManager(MetaGame& metaGame) : m_metaGame(metaGame), m_state(metaGame.State()) {}

MetaGameLevelManager::Session MetaGameLevelManager::EnterLevel(IMetaGameLevelFlowHandler& flowHandler,
                                                               std::span<const PreGameBooster> preGameBoosters,
                                                               bool isCheatSession,
                                                               std::span<const PreGameBooster> freeBoosters) {
    const int levelId = flowHandler.LevelId();
    std::shared_ptr<const LevelConfiguration> level = m_metaGame.Host().LoadLevel(levelId);
    // Thrown before the save is touched, so a level that fails to load leaves an earlier session
    // as it was.
    if (!level) throw std::runtime_error(fmt::format("Failed to load level: {}", levelId));

    SessionConfiguration session = CreateLevelSession(flowHandler, *level, preGameBoosters, freeBoosters);
    // Replaces a session that a loss left behind. The save takes its copy here, before the next
    // line moves the session out to the caller.
    m_state.levelSession = {session, m_metaGame.Now(), isCheatSession};
    return {std::move(session), std::move(level)};
}

SessionConfiguration MetaGameLevelManager::CreateLevelSession(const IMetaGameLevelFlowHandler& flowHandler,
                                                              const LevelConfiguration& level,
                                                              std::span<const PreGameBooster> preGameBoosters,
                                                              std::span<const PreGameBooster> freeBoosters) {
    IMetaGameHost& host = m_metaGame.Host();
    SessionConfiguration session;
    // The result is used as an index, so this relies on Random leaving out its upper bound: three
    // fixed seeds need an index from 0 to 2.
    session.randomSeed =
        level.HasFixedSeed() ? level.fixedSeeds[host.Random(0, Count(level.fixedSeeds))] : host.RandomInt();
    for (const PreGameBooster& booster : preGameBoosters) {
        // A level with allowSkipPregameBoosters set starts with none of the chosen boosters,
        // whatever the player could pay.
        if (!level.allowSkipPregameBoosters && CanTake(booster, flowHandler, freeBoosters))
            session.preGameBoosters.push_back(booster);
    }
    session.validMetaCollectibles = flowHandler.ValidMetaCollectibles();

    const std::optional<DynamicTunerConfiguration>& tuner = m_metaGame.MasterConfig().clientConfig.core.dynamicTuner;
    // Levels with tutorials of their own get no tuner state, nor does any level when no tuner is
    // configured.
    if (tuner && !HasLevelTutorials(level)) session.dynamicTunerState = tuner->GetState(TuningHistory(), level);
    return session;
}

bool MetaGameLevelManager::CanTake(const PreGameBooster& booster, const IMetaGameLevelFlowHandler& flowHandler,
                                   std::span<const PreGameBooster> freeBoosters) {
    const PreGameBoosterConfig* config = m_metaGame.MasterConfig().staticConfig.FindPreGameBooster(booster.id);
    // An unknown booster is refused even if it is free. The balance is asked last, only when
    // neither the handler nor the caller gives the booster.
    return config &&
           (flowHandler.IsFreePreGameBooster(booster) ||
            std::ranges::find(freeBoosters, booster) != freeBoosters.end() || m_metaGame.CanPay(config->price));
}

bool MetaGameLevelManager::HasLevelTutorials(const LevelConfiguration& level) const {
    // The tag is tested first, since a trigger without a tag would otherwise match a level without
    // one.
    return !level.tutorialTag.empty() &&
           std::ranges::any_of(m_metaGame.MasterConfig().clientConfig.ftueTriggers, [&](const FTUETrigger& trigger) {
               return trigger.IsAfterMoveInLevel() && trigger.levelTag == level.tutorialTag;
           });
}

PlayerTuningHistory MetaGameLevelManager::TuningHistory() const {
    return {
        .isNewDayStartAfterLevelFail = m_state.isNewDayStartAfterLevelFail,
        .minutesSinceLastPurchase = (m_metaGame.Now() - m_state.lastPurchaseTime).Ticks() / TimeSpan::TICKS_PER_MINUTE,
        .currentLevelFailures = m_state.currentLevelFailures,
        .newDayCurrentLevelFailures = m_state.newDayCurrentLevelFailures,
        .sagaProgress = m_state.sagaProgress,
    };
}

MetaGameLevelManager::Results MetaGameLevelManager::LevelCompleted(IMetaGameLevelFlowHandler& flowHandler,
                                                                   const LevelOutcome& outcome) {
    // A win closes the session, so reporting the same win twice throws here.
    if (!m_state.levelSession) throw std::runtime_error("Trying to complete non-existing level session");
    const bool counts = !m_state.levelSession->isCheatSession;

    if (!outcome.isCompleted) {
        // Giving up with moves to spare says nothing about how hard the level is.
        if (outcome.movesLeft == 0) {
            // The sum stops at the type's maximum instead of overflowing. Cheat sessions add to
            // these counts too, as `counts` governs only the calls to the handler.
            m_state.currentLevelFailures = SaturatingAdd(m_state.currentLevelFailures, 1);
            m_state.newDayCurrentLevelFailures = SaturatingAdd(m_state.newDayCurrentLevelFailures, 1);
        }
        if (counts) flowHandler.OnLevelFailed(outcome);
        return {};
    }
    // The handler runs while the session is still open and the failure counts still stand. If it
    // throws, none of the resets below happen.
    std::optional<MetaGameRewards> given = counts ? flowHandler.OnLevelCompleted(outcome) : std::nullopt;
    m_state.levelSession.reset();
    m_state.currentLevelFailures = 0;
    m_state.newDayCurrentLevelFailures = 0;
    m_state.isNewDayStartAfterLevelFail = false;
    return {.isCompleted = true, .score = outcome.score, .rewardsGiven = std::move(given)};
}

bool MetaGameLevelManager::IsSessionCounted() const {
    return m_state.levelSession && !m_state.levelSession->isCheatSession;
}

LevelPoolState& MetaGameLevelManager::GetLevelPoolState(const std::string& levelPoolId) {
    if (!m_metaGame.Progression().FindLevelPool(levelPoolId))
        throw std::runtime_error("Missing level pool: " + levelPoolId);
    // An entry is made on first use and the reference leads into the save, so what the caller
    // changes is kept. The check above keeps unknown ids from adding entries.
    LevelPoolState& state =
        m_state.levelPools.try_emplace(levelPoolId, LevelPoolState{.id = levelPoolId}).first->second;
    // Drawn once and then kept, so that later calls go on with the same shuffle.
    if (!state.shuffleState) state.shuffleState = InitShuffle();
    return state;
}

ShuffleState MetaGameLevelManager::InitShuffle() {
    return {.prime = ShuffleState::SHUFFLE_PRIMES[m_metaGame.Host().Random(0, ShuffleState::PRIME_COUNT)]};
}

}  // namespace quillby::meta
