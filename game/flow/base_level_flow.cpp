#include "game/flow/base_level_flow.h"

#include "framework/data/build_info.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/file_cache.h"
#include "game/content/game_data.h"
#include "game/flow_api/event_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level/game_scene.h"
#include "game/map/location_controller.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/game_events.h"
#include "game/shop/inventory_system.h"
#include "game/tutorial/cutscene_handler.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

std::vector<PreGameBooster> CheatBoosters() {
    return {{"PreGameBoosterLightning"},
            {"PreGameBoosterRocketBomb"},
            {"PreGameBoosterDoublePlane"},
            {"PreGameBoosterStreakPack5", PreGameBooster::Source::Reward}};
}

// The map's game flow shows the win. A level started from another, as the developer's cheats can, ends as that one
// would; one started from neither goes straight back to the map.
ShowLevelCompleted DefaultShowLevelCompleted() {
    if (const Ref<IGameFlow> gameFlow = IGameFlow::Current()) return gameFlow->OnShowLevelCompleted();
    if (const Ref<GameScene> scene = GameScene::Instance()) return scene->SceneData().levelData.showLevelCompleted;
    return {};
}

// The handler of a flow that plays no level.
class NoLevelHandler final : public meta::IMetaGameLevelFlowHandler {
public:
    int LevelId() const override { return 0; }
    std::string LocationId() const override { return {}; }
    const quillby::Location* Location() const override { return nullptr; }
    bool IsLocationUnlocked() const override { return false; }
    ConsumableBalances EntryFee() const override { return {}; }
};

}  // namespace

BaseLevelFlow::BaseLevelFlow(Ref<Player> player, std::unique_ptr<meta::IMetaGameLevelFlowHandler> metaFlowHandler,
                             std::shared_ptr<IEventFlow> eventFlow)
    : m_player(player),
      m_eventFlow(std::move(eventFlow)),
      m_metaFlowHandler(metaFlowHandler ? std::move(metaFlowHandler) : std::make_unique<NoLevelHandler>()) {
    TakeTokenMultiplier();
}

// The multiplier is that of the try at hand: taken anew as each level begins, and once a loss is booked, since the
// league gives none after a lost try and the retry must not offer it.
void BaseLevelFlow::TakeTokenMultiplier() {
    m_tokenMultiplier = m_player->MetaGame() ? m_player->MetaGame()->TokenMultiplier() : std::nullopt;
}

std::string BaseLevelFlow::ToString() const {
    return ClassNameOf(typeid(*this));
}

meta::GameState BaseLevelFlow::GameState() const {
    return meta::GameState::Normal;
}

int BaseLevelFlow::LevelId() const {
    return m_metaFlowHandler->LevelId();
}

std::string BaseLevelFlow::LocationId() const {
    return m_metaFlowHandler->LocationId();
}

const Location* BaseLevelFlow::Location() const {
    return m_metaFlowHandler->Location();
}

bool BaseLevelFlow::IsLocationUnlocked() const {
    return m_metaFlowHandler->IsLocationUnlocked();
}

ConsumableBalances BaseLevelFlow::EntryFee() const {
    return m_metaFlowHandler->EntryFee();
}

int BaseLevelFlow::SagaLevelNumber() const {
    return m_player->CurrentLevelNumber();
}

LevelDifficultyLabel BaseLevelFlow::LevelDifficultyLabel() const {
    if (!m_levelDifficultyLabel) {
        const Ref<meta::MetaGame> metaGame = m_player->MetaGame();
        m_levelDifficultyLabel = metaGame && !metaGame->IsEndOfLevelContent()
                                     ? FileCache::Instance()->GetLevelDifficultyLabel(LevelId())
                                     : quillby::LevelDifficultyLabel::None;
    }
    return *m_levelDifficultyLabel;
}

Routine BaseLevelFlow::InitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) {
    m_isInitialized = true;
    EventManager::Fire<GameEvents::NextLevelDifficulty>(LevelDifficultyLabel());
    return OnInitWorldScene(gameFlow, data, isPrimaryFlow);
}

// The popup opens over the level's location, and the arrival goes on once the stage has blurred its picture.
Steps BaseLevelFlow::CoInitSceneStartQuestPopup(Ref<IGameFlow> gameFlow, WorldSceneData data) {
    gameFlow->LocationController()->SetLocationBackground(ContentDatabase::FindLocation(LocationId()), false);
    gameFlow->ShowLevelStartPopup(shared_from_this(), data.levelEndReason, data.lostLife, true,
                                  Analytics::LevelStartPopupOrigin::Quest, true);
    co_yield Co::WaitUntil([] { return CutsceneHandler::Instance()->IsBlurringReady(); });
}

Routine BaseLevelFlow::TryStartFlow(IGameFlow& gameFlow) {
    return m_eventFlow ? m_eventFlow->TryStartFlow(gameFlow.Host()) : Routine();
}

Routine BaseLevelFlow::ResumeFlow(IGameFlow& gameFlow) {
    return m_eventFlow ? m_eventFlow->ResumeFlow(gameFlow.Host()) : Routine();
}

void BaseLevelFlow::InitLevelStartPopup(Ref<LevelStartPopup> popup) {
    if (m_eventFlow) m_eventFlow->InitLevelStartPopup(popup.As<ILevelStartPopup>());
}

Routine BaseLevelFlow::LevelStartPopupAppear(Ref<LevelStartPopup> /*popup*/, bool /*fadeBackground*/, bool& hasFTUE) {
    hasFTUE = false;
    return {};
}

bool BaseLevelFlow::InterruptLeavingLevel(Ref<Popup> popup) {
    return m_eventFlow && m_eventFlow->InterruptLeavingLevel(popup);
}

void BaseLevelFlow::LeaveLevelCanceled() {
    if (m_eventFlow) m_eventFlow->LeaveLevelCanceled();
}

std::vector<PreGameBooster> BaseLevelFlow::GetAdditionalPreGameBoosters() const {
    return m_eventFlow ? m_eventFlow->GetAdditionalPreGameBoosters() : std::vector<PreGameBooster>();
}

bool BaseLevelFlow::ZoomsInOnArrival(LevelEndReason levelEndReason) {
    return levelEndReason == LevelEndReason::None && !SceneManager::IsFirstScene() && WorldMap::CameFromMapOrSplash();
}

bool BaseLevelFlow::IsCheatBooster(const std::string& id) const {
    return std::ranges::find(m_cheatBoosters, id, &PreGameBooster::id) != m_cheatBoosters.end();
}

bool BaseLevelFlow::IsFreePreGameBooster(const PreGameBooster& booster) const {
    return IsCheatBooster(booster.id) || booster.source == PreGameBooster::Source::Reward;
}

void BaseLevelFlow::StartNextLevel(LevelLaunch launch) {
    std::vector<PreGameBooster> boosters = launch.preGameBoosters;
    std::ranges::copy(GetAdditionalPreGameBoosters(), std::back_inserter(boosters));
    m_cheatBoosters.clear();
    if (launch.cheatAllBoosters && BuildInfo::Get()->cheats) boosters = m_cheatBoosters = CheatBoosters();

    m_preGameBoosters = boosters;
    LoadGameScene(EnterLevel(boosters), launch);
}

meta::MetaGameLevelManager::Session BaseLevelFlow::EnterLevel(std::span<const PreGameBooster> preGameBoosters) {
    m_player->Data().localData.lastVisitedLocation = LocationId();
    return EnterLevelSession(preGameBoosters);
}

// A try that the player can pay for begins afresh: at the multiplier in force, with the live events told, and with
// nothing won yet. The boosters that the flow gives free are taken even when the player could not pay for them.
meta::MetaGameLevelManager::Session BaseLevelFlow::EnterLevelSession(std::span<const PreGameBooster> preGameBoosters) {
    if (CanPayEntryFee()) {
        TakeTokenMultiplier();
        if (m_eventFlow) m_eventFlow->OnLevelPreStarted();
        m_actualLevelCompletionRewards.reset();
        m_levelResultTokenMultiplier.reset();
    }
    std::vector<PreGameBooster> free;
    std::ranges::copy_if(preGameBoosters, std::back_inserter(free),
                         [this](const PreGameBooster& booster) { return IsFreePreGameBooster(booster); });
    return m_player->MetaGame()->EnterLevel(*m_metaFlowHandler, preGameBoosters, free);
}

void BaseLevelFlow::LoadGameScene(meta::MetaGameLevelManager::Session session, const LevelLaunch& launch) {
    GameScene::Data data{.levelType = LevelType::Normal,
                         .levelData = {.entryResponse = {session.levelConfig, std::move(session.sessionConfig)},
                                       .levelFlow = shared_from_this(),
                                       .entryScreen = launch.entryScreen,
                                       .showLevelCompleted = launch.overrideShowLevelCompleted},
                         .cachedBackgroundTexture = launch.cachedBackgroundTexture};
    if (Location()) data.location = *Location();
    if (!data.levelData.showLevelCompleted) data.levelData.showLevelCompleted = DefaultShowLevelCompleted();

    SceneManager::LoadScene<GameScene>(std::move(data), {.background = launch.loadingScreenTexture,
                                                         .backgroundMaterial = launch.loadingScreenMaterial});
}

bool BaseLevelFlow::CanPayEntryFee() const {
    return m_player->MetaGame()->CanPay(EntryFee());
}

void BaseLevelFlow::OnLevelStarted() {
    PayEntryFee();
    PayPreGameBoosters();
    if (m_eventFlow) m_eventFlow->OnLevelStarted(*this);
}

void BaseLevelFlow::PayEntryFee() {
    m_player->MetaGame()->Inventory().Pay(EntryFee());
}

void BaseLevelFlow::PayPreGameBoosters() {
    const std::shared_ptr<const StaticConfiguration> rules = GameData::Get()->GetStaticConfiguration();
    for (const PreGameBooster& booster : m_preGameBoosters) {
        const auto config = std::ranges::find(rules->preGameBoosters, booster.id, &PreGameBoosterConfig::id);
        if (IsFreePreGameBooster(booster) || config == rules->preGameBoosters.end()) continue;

        const ConsumableBalance& price = config->price;
        const ConsumableConsumptionSummary summary = m_player->GetConsumptionSummary(price.type, price.amount);
        if (m_player->MetaGame()->Inventory().Pay(price)) {
            InventorySystem::Instance()->LogItemUse(price, summary, CurrencyUseTarget::Activation);
        }
    }
}

// A win costs no energy, and never takes it above its maximum.
void BaseLevelFlow::RefundEntryFee() {
    meta::MetaGame& metaGame = *m_player->MetaGame();
    for (const ConsumableBalance& part : EntryFee()) {
        if (part.type == ConsumableType::Energy)
            metaGame.GainConsumables(part.type, part.amount, ConsumableGainType::Free);
    }
}

// The meta-game counts the level and books a win through the handler. The flow's own steps come around that call: a
// win's before the booking, so that the server hears of them in the order in which they happened, and a loss's after
// the meta-game has counted it. Without a session the meta-game refuses the level before anything has changed, and a
// cheat session's end is none of the flow's business.
meta::MetaGameLevelManager::Results BaseLevelFlow::CompleteLevelSession(const meta::LevelOutcome& outcome) {
    meta::MetaGame& metaGame = *m_player->MetaGame();
    if (!metaGame.IsLevelSessionCounted()) return metaGame.LevelCompleted(*m_metaFlowHandler, outcome);
    if (!outcome.isCompleted) {
        meta::MetaGameLevelManager::Results results = metaGame.LevelCompleted(*m_metaFlowHandler, outcome);
        OnLevelFailed(outcome);
        return results;
    }
    OnLevelCompleted(outcome);
    meta::MetaGameLevelManager::Results results = metaGame.LevelCompleted(*m_metaFlowHandler, outcome);
    OnLevelCompletionBooked(outcome, results.rewardsGiven);
    return results;
}

void BaseLevelFlow::OnLevelCompleted(const meta::LevelOutcome& outcome) {
    RefundEntryFee();
    m_levelResultTokenMultiplier = m_tokenMultiplier;
    if (m_eventFlow) m_eventFlow->OnLevelCompleted(*this, outcome);
}

// The rewards are those that the handler's operation gave, so the screens and the balance agree.
void BaseLevelFlow::OnLevelCompletionBooked(const meta::LevelOutcome& /*outcome*/,
                                            std::optional<MetaGameRewards> given) {
    m_actualLevelCompletionRewards = CalculateActualLevelCompleteRewards(std::move(given));
}

void BaseLevelFlow::OnLevelFailed(const meta::LevelOutcome& outcome) {
    if (m_eventFlow) m_eventFlow->OnLevelFailed(*this, outcome);
    TakeTokenMultiplier();
}

std::optional<MetaGameRewards> BaseLevelFlow::LevelCompletionRewards() const {
    return m_actualLevelCompletionRewards ? m_actualLevelCompletionRewards : DefaultLevelCompletionRewards();
}

// The won level's multiplier stays with its results; the level that this flow offers next plays at the one in force,
// which this flow took when it was made. A win at a second try, played without double tokens, puts the league's next
// level back at its first try, and so under them.
void BaseLevelFlow::SetLevelCompletedFlow(const ILevelFlow& completedLevelFlow) {
    m_actualLevelCompletionRewards = completedLevelFlow.LevelCompletionRewards();
    m_levelResultTokenMultiplier = completedLevelFlow.TokenMultiplier();
}

}  // namespace quillby::game
