/*
 * Answers questions about how far the player has come and reacts when the meta-game reports a
 * change. The progress queries pass through to m_metaGame, while highscores, shop sources and the
 * app rating live in m_data.localData. QuestsUpdated announces the change, then has CheckGameState
 * and UpdateMusicMood compare the new situation with the last one presented and fire events where
 * it differs. The app rating runs from a flag set at the end of a level, through a popup, to a
 * saved answer. Several queries use m_metaGame unchecked and so need InitMetaGame to have run.
 */
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/input/device_info.h"
#include "game/backend/app_rating_popup.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/backend/sdk/service_settings.h"
#include "game/backend/sdk/vantor/billing.h"
#include "game/backend/server/game_server.h"
#include "game/backend/system_dependency_manager.h"
#include "game/common/developer_hooks.h"
#include "game/content/content_database.h"
#include "game/content/story/collection_data.h"
#include "game/services/analytics/analytics.h"
#include "game/services/device_services.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// That of the evidence which the player is working towards.
MusicMood MoodOfOpenCollection(const meta::MetaGame& metaGame, const Chapter& chapter) {
    const auto isMissing = [&](const CollectionItem& item) { return !metaGame.IsCollectionItemFound(item.id); };
    const auto isOpen = [&](const Collection& collection) { return std::ranges::any_of(collection.items, isMissing); };
    const std::span<const Collection> collections = chapter.Collections();
    const auto open = std::ranges::find_if(collections, isOpen);
    // No mood when every collection is complete, or when the open one has a negative phaseIndex
    // and so belongs to no phase.
    if (open == collections.end() || open->phaseIndex < 0) return MusicMood::None;

    // The search needs no check for the end, since open was chosen for having a missing item. The
    // most specific mood wins: the first missing item's, then the collection's, then that set for
    // the type of its phase.
    const MusicMood itemMood = std::ranges::find_if(open->items, isMissing)->musicMood;
    if (itemMood != MusicMood::None) return itemMood;
    if (open->musicMood != MusicMood::None) return open->musicMood;

    const ChapterPhase* phase = chapter.FindPhase(open->phaseIndex);
    if (!phase) return MusicMood::None;
    const std::vector<PhaseTypeSettings>& settings = metaGame.Progression().phaseTypeSettings;
    const auto ofPhase = std::ranges::find(settings, phase->type, &PhaseTypeSettings::type);
    return ofPhase == settings.end() ? MusicMood::None : ofPhase->musicMood;
}

}  // namespace

// Like the other plain queries below, this needs a meta-game and must not be called while
// m_metaGame is null.
int Player::ChapterProgress() const {
    return m_metaGame->ChapterProgress();
}

int Player::LevelProgressInChapter() const {
    return m_metaGame->LevelProgress();
}

int Player::SagaProgress() const {
    return m_metaGame->SagaProgress();
}

int Player::CurrentLevelNumber() const {
    return m_metaGame->CurrentLevelNumber();
}

int Player::CurrentChapterId() const {
    return m_masterConfig->progressionConfig.GetChapterId(ChapterProgress());
}

int Player::CurrentChapterFirstLevelNumber() const {
    // Takes the levels done in this chapter off the story's total. With a story progress of 57 and
    // 7 levels into the chapter, the chapter began at level 51.
    return m_metaGame->StoryProgress() - LevelProgressInChapter() + 1;
}

bool Player::IsStartOfContent() const {
    // A run fixed to one level must not be treated as a fresh start, whatever the progress says.
    if (const Ref<IAutomation> automation = DeveloperHooks::Get().automation;
        automation && automation->IsFixedLevel()) {
        return false;
    }
    // Without a meta-game there is no progress to read, which counts as the start.
    return !m_metaGame || (m_metaGame->SagaProgress() == 0 && m_metaGame->StoryProgress() == 0);
}

bool Player::IsEndOfContent() const {
    return m_metaGame->IsEndOfContent();
}

bool Player::IsPrologue() const {
    const Chapter* chapter = m_metaGame ? m_metaGame->CurrentChapter() : nullptr;
    return chapter && chapter->isPrologue;
}

// One sign is enough: being in the mode now, having played a level of it, or having confirmed its
// intro. The last two keep it unlocked after the game state moves on.
bool Player::IsSecretsUnlocked() const {
    return m_metaGame->GameState() == meta::GameState::Secrets || m_metaGame->TotalSecretsLevelsPlayed() > 0 ||
           m_data.localData.secrets.hasConfirmedIntro;
}

// Needs all four conditions, so one played level or a finished FTUE is enough to stop it.
bool Player::ShouldShowSecretsFTUE() const {
    return m_metaGame->GameState() == meta::GameState::Secrets && m_metaGame->State().secrets.progress == 0 &&
           m_metaGame->TotalSecretsLevelsPlayed() == 0 && !m_data.localData.secrets.hasFinishedFTUE;
}

std::string Player::LastCompletedLevel() {
    return Instance()->m_data.localData.lastCompletedLevel;
}

void Player::LocationsUpdated() {
    EventManager::Fire<GameEvents::LocationsUpdated>();
}

// Listeners hear of the quests first; a change of game state or music that follows from them is
// announced afterwards.
void Player::QuestsUpdated() {
    EventManager::Fire<GameEvents::QuestsUpdated>();
    CheckGameState();
    UpdateMusicMood();
}

void Player::TemporaryEffectsUpdated() {
    EventManager::Fire<GameEvents::TemporaryEffectsUpdated>();
}

void Player::CollectionsUpdated() {
    EventManager::Fire<GameEvents::CollectionsUpdated>();
}

void Player::QuestCompleted(int questId) {
    using enum Analytics::CaseStepType;
    const Ref<Analytics> analytics = Analytics::Instance();
    analytics->QuestCompleted(questId);

    const ProgressionConfiguration& progression = m_masterConfig->progressionConfig;
    const Quest* quest = progression.TryFindQuest(questId);
    // A quest missing from the configuration is still reported by its ID above, but has no asset
    // or rewards to report.
    if (!quest) return;
    // QuestCompleted here is the CaseStepType value, which the using enum brings into this block,
    // where it hides the method of the same name.
    analytics->CaseProgressed(QuestCompleted, quest->asset);
    if (!quest->rewards) return;
    for (const int itemId : quest->rewards->items) {
        if (const auto item = ContentDatabase::FindCollectionItem(itemId)) {
            analytics->CaseProgressed(ItemCollected, item->Name());
        }
        const Collection* collection = progression.FindCollectionForItem(itemId);
        // Only the collection's final item reports the collection as completed. This does not
        // depend on the content lookup above, so it is reported even when the item itself was not
        // found there.
        if (collection && collection->IsFinalItem(itemId))
            analytics->CaseProgressed(CollectionCompleted, collection->asset);
    }
}

void Player::CheckGameState() {
    const meta::GameState presented = m_data.localData.gameState;
    // The Secrets mode outlasts a start without the server, which alone can end it.
    if (!m_metaGame || (presented == meta::GameState::Secrets && !GameServer::Instance()->IsLoggedIn())) return;

    const meta::GameState current = m_metaGame->GameState();
    if (current == presented) return;
    // Fired before the new state is stored, so a listener that reads localData.gameState during
    // the event still finds the old one.
    EventManager::Fire<GameEvents::GameStateChanged>(presented, current);
    m_data.localData.gameState = current;
}

void Player::UpdateMusicMood() {
    const quillby::MusicMood mood = GetCurrentMusicMood();
    // None does not silence the music: the last mood stays until another real one comes up.
    if (mood == MusicMood::None || mood == m_musicMood) return;
    // The exchange hands the old mood to the event and stores the new one, so m_musicMood is
    // already up to date when listeners run.
    EventManager::Fire<GameEvents::MusicMoodChanged>(std::exchange(m_musicMood, mood), mood);
}

MusicMood Player::GetCurrentMusicMood() {
    const Chapter* chapter = m_metaGame ? m_metaGame->CurrentChapter() : nullptr;
    if (!chapter) return MusicMood::None;

    // The order lasts, and is the one in which the quests are offered.
    std::vector<QuestState>& activeQuests = m_data.metaGameState.activeQuests;
    std::ranges::sort(activeQuests, {}, &QuestState::id);
    // The lowest ID with a mood wins. If quest 12 has none and quest 15 has one, 15 decides;
    // quests unknown to the configuration are passed over. The open collection is asked only when
    // no quest has a mood.
    for (const QuestState& state : activeQuests) {
        const Quest* quest = m_masterConfig->progressionConfig.TryFindQuest(state.id);
        if (quest && quest->musicMood != MusicMood::None) return quest->musicMood;
    }
    return MoodOfOpenCollection(*m_metaGame, *chapter);
}

std::optional<int64_t> Player::GetHighscore(const std::string& level) const {
    const int64_t* best = FindValue(m_data.localData.highscores, level);
    return best ? std::optional(*best) : std::nullopt;
}

bool Player::SetHighscore(const std::string& level, int64_t score) {
    // An empty optional compares as less than any number, so a first score is stored even if it is
    // 0. Equalling the best returns false. Saving is left to the caller.
    if (GetHighscore(level) >= score) return false;
    m_data.localData.highscores[level] = score;
    return true;
}

void Player::TryShowAppRating() {
    const std::optional<AppRatingData>& rating = m_data.localData.appRating;
    // The exchange comes first so that the request from LevelCompleted is used up even when the
    // player has already agreed to rate. Another trigger level is needed before the next attempt.
    if (!std::exchange(m_showAppRating, false) || (rating && rating->shown)) return;

    using enum DeviceInfo::DeviceFamily;
    const DeviceInfo::DeviceFamily family = DeviceInfo::ActiveDeviceFamily();
    if (family == Ios) {
        // The system decides by itself whether to ask.
        if (!DeveloperHooks::Get().automation) Log::Info("Displaying app rating popup (iOS)");
        return;
    }
    // Keeps a second trigger level from bringing the popup up again while this flag is set.
    if (m_appRatingShownInSession) return;
    m_appRatingShownInSession = true;
    if (family == Android) {
        Log::Info("Displaying app rating popup (Android)");
    } else {
        Log::Info("Displaying app rating popup (Editor)");
    }
    PopupHost::Show<AppRatingPopup>({{AppRatingPopup::CALLBACK, {this, &Player::AppRatingAnswered}}});
}

// A player who will rate is taken to the game's page: the store's on a phone, the one that the build was made for
// on a desktop, which is the maker's site for a build of no store.
void Player::AppRatingAnswered(bool accepted) {
    // The answer is recorded for a refusal too, and before the page opens and takes the player out
    // of the game.
    WasRatingPopupShown(accepted);
    if (!accepted) return;
    const bool isAndroid = DeviceInfo::ActiveDeviceFamily() == DeviceInfo::DeviceFamily::Android;
    const std::string_view channel = isAndroid ? BuildInfo::DISTRIBUTION_CHANNEL_GOOGLE_PLAY
                                               : std::string_view(BuildInfo::Get()->distributionChannel);
    DeviceServices::OpenUrl(ServiceSettings::Get().StorePageUrl(channel));
}

Steps Player::CoTryShowAppRating() {
    TryShowAppRating();
    // Waits only if a popup is open; when TryShowAppRating decides against one, the routine ends
    // at once.
    if (const Ref<Popup> popup = PopupHost::Get<AppRatingPopup>()) co_yield Co::Wait(popup);
}

void Player::WasRatingPopupShown(bool accepted) {
    // Read before the record is replaced below. The first answer gives 0 + 1 = 1, and one after
    // two earlier attempts gives 3.
    const int attempts = m_data.localData.appRating.value_or(AppRatingData()).attempts + 1;
    // shown holds whether the player accepted, not whether the popup appeared. After a refusal it
    // is false, so TryShowAppRating may ask again later.
    m_data.localData.appRating = {.shown = accepted,
                                  .attempts = attempts,
                                  .version = BuildInfo::Get()->VersionWithoutEnv(),
                                  .time = FrameTime::UtcNow()};
    // A full disk must not keep the player from the page that they asked for.
    TrySave();
    using enum Analytics::AppRatingResponse;
    Analytics::Instance()->AppRate(accepted ? Yes : Later, attempts);
}

Player::EnergyStatus Player::GetEnergyStatus() {
    if (!GetPlayer() || !Inventory::DependencyManager().IsSystemInitialized()) {
        throw std::logic_error("Getting energy before player & inventory have been initialized");
    }
    meta::MetaGame& metaGame = *Instance()->m_metaGame;
    const int64_t amount = metaGame.GetConsumables(ConsumableType::Energy);
    // The amount may lie above the maximum, which still counts as full.
    return {.amount = amount, .isFull = amount >= metaGame.MaxEnergy(), .nextEnergyTime = metaGame.NextEnergyTime()};
}

std::optional<DateTime> Player::GetEnergyFullTime() {
    const EnergyStatus energy = GetEnergyStatus();
    if (energy.isFull) return std::nullopt;

    const meta::MetaGame& metaGame = *Instance()->m_metaGame;
    const EconomyConfiguration& economy = metaGame.MasterConfig().economyConfig;
    // The next refill is already covered by nextEnergyTime, so only the ones after it are counted.
    // With a maximum of 10, 3 held and 3 per refill, 10 - 3 - 1 = 6 and 6 / 3 = 2: the refills
    // bring 6, 9, then full, two intervals after the next one.
    const int64_t missingAfterNext = metaGame.MaxEnergy() - energy.amount - 1;
    // A refill amount of 0 would divide by zero; the answer is then simply nextEnergyTime.
    const int64_t steps = economy.energyRegenAmount == 0 ? 0 : missingAfterNext / economy.energyRegenAmount;
    return energy.nextEnergyTime + TimeSpan::FromSeconds(economy.energyRegenSeconds) * steps;
}

std::optional<DateTime> Player::GetTimer(std::string_view id) {
    const std::vector<meta::MetaGameTimer>& timers = Instance()->m_data.metaGameState.timers;
    const auto timer = std::ranges::find(timers, id, &meta::MetaGameTimer::id);
    if (!GetPlayer() || timer == timers.end()) return std::nullopt;
    // Timers are kept in server time, so the start is converted before it is compared with the
    // device's clock.
    return GameServer::ServerToLocalTime(timer->startTime);
}

ConsumableConsumptionSummary Player::GetConsumptionSummary(const std::string& type, int64_t amount) const {
    const std::span<const ConsumableState> held = m_data.metaGameState.Consumables();
    const auto state = std::ranges::find(held, type, &ConsumableState::type);
    if (state == held.end()) Log::Error("Consuming non-existent consumable: {}", type);

    // The fallback treats the whole amount as free. It serves for a consumable that is not held,
    // which is also logged as an error, and for one whose state gives no summary.
    const ConsumableConsumptionSummary allFree{.free = amount};
    return state == held.end() ? allFree : state->GetConsumptionSummary(amount).value_or(allFree);
}

// Keeps one source per product, so a later opening of the shop replaces the earlier one.
// GetPurchaseShopSource answers ShopButton for a product without an entry.
void Player::SavePurchaseShopSource(const Vantor::Billing::Product& product, ShopOpenSource source) {
    m_data.localData.iapShopSources[product.VirtualProductName] = source;
}

ShopOpenSource Player::GetPurchaseShopSource(const Vantor::Billing::Product& product) const {
    const ShopOpenSource* source = FindValue(m_data.localData.iapShopSources, product.VirtualProductName);
    return source ? *source : ShopOpenSource::ShopButton;
}

}  // namespace quillby::game
