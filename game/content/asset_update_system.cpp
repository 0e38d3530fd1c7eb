/*
 * Brings content up to date in a fixed sequence at start-up and refreshes parts of it later.
 * CoInitialize starts once the login system is ready and runs one step after another: the master
 * configuration, the downloads that partly depend on it, the bundle check and the caching of the
 * configuration. Finish then registers the game events that lead to later refreshes and reports
 * the system as initialized. The steps share m_fetchedMasterConfig, which stays null if parsing
 * fails, and m_isBlocking, which ReleaseBlocking clears when a request fails.
 */
#include "game/content/asset_update_system.h"

#include "base/log.h"
#include "engine/scene/frame_time.h"
#include "framework/data/build_info.h"
#include "framework/util/string_utils.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/common/answer.h"
#include "game/content/ads_settings.h"
#include "game/content/file_cache.h"
#include "game/content/game_data.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(AssetUpdateSystem);

void AssetUpdateSystem::OnAwake() {
    m_dependencyManager.Start({VantorLoginSystem::Instance()});
}

void AssetUpdateSystem::Initialize(SystemDependencyManager&) {
    m_assetsRequiringUpdate.clear();
    RunRoutine(this, CoInitialize());
}

void AssetUpdateSystem::ResetSystem() {
    // Blocks again until CoInitialize has read the login system's state anew. The handlers are
    // taken off because Finish registers them again at the end of the next run.
    m_isBlocking = true;
    EventManager::Unregister<GameEvents::ProgressIncreased>(this);
    EventManager::Unregister<GameEvents::QuestsUpdated>(this);
    m_dependencyManager.ReInitialize();
}

Steps AssetUpdateSystem::CoInitialize() {
    // This path skips Finish, so no event handlers are registered and no refreshes follow from
    // game events.
    if (BuildInfo::Get()->offlineAssets) {
        m_dependencyManager.InitializeFinished();
        co_return;
    }
    m_requireFullUpdate = VantorLoginSystem::Instance()->RequireLogin();
    m_isBlocking = VantorLoginSystem::Instance()->IsBlocking();
    const auto startTime = static_cast<float>(FrameTime::Realtime());
    m_appConfigStatus =
        FileCache::Instance()->GetMasterConfiguration() ? AppConfigStatus::Cached : AppConfigStatus::Bundled;

    // Each is a routine of its own, so that what one throws does not keep the game from starting.
    co_yield Co::WaitOrContinue(RunRoutine(this, CoGetAppConfig()));
    co_yield Co::WaitOrContinue(RunRoutine(this, CoDownloadClientAssets()));
    // Has to come after CoGetAppConfig, since GetChapterAssetsToDownload returns no names without
    // a fetched configuration. The false means that it does not wait for other downloads, which is
    // unneeded while the steps run in turn.
    co_yield Co::WaitOrContinue(RunRoutine(this, CoDownloadChapterAssets(false)));
    co_yield Co::WaitOrContinue(RunRoutine(this, CoDownloadLevelAssets(false)));
    co_yield Co::WaitOrContinue(RunRoutine(this, CoCheckUpdatedAssets()));
    co_yield Co::WaitOrContinue(RunRoutine(this, CoCacheFetchedConfig()));
    Finish(startTime);
}

// Asks until the server answers with a text. A text that cannot be parsed ends the loop as well,
// so only a missing answer is tried again.
Steps AssetUpdateSystem::CoGetAppConfig() {
    OnLoginProgress("Downloading app config...", 0.6f);
    std::optional<std::string> json;
    while (!json) {
        const Answer<std::optional<std::string>> answer;
        SessionManager::Instance()->GetAppConfig(answer.Receiver());
        co_yield answer.Wait();
        json = *answer;
        if (json) break;
        Log::Info("No server side master config");
        ReleaseBlocking();
        // While a full update is required and the system blocks, the next request goes out without
        // this pause.
        if (!m_isBlocking) co_yield VantorLoginSystem::Instance()->WaitBeforeRetry();
    }

    Log::Info("Got app configuration:\n{}", *json);
    const Answer<std::shared_ptr<MasterConfiguration>> parsed;
    FileCache::ParseMasterConfigurationAsync(*json, parsed.Receiver());
    co_yield parsed.Wait();
    // The text is moved only after the parse is over, as the parser was given it.
    // CoCacheFetchedConfig needs it later for the MD5 that the configuration is stored under.
    m_fetchedMasterConfigJson = std::move(*json);
    m_fetchedMasterConfig = *parsed;
    if (!m_fetchedMasterConfig) Log::Error("Failed to deserialize master configuration");
}

Steps AssetUpdateSystem::CoCacheFetchedConfig() {
    if (!m_fetchedMasterConfig) co_return;
    // The status turns to Fetched only if the player login has not finished yet. The configuration
    // is cached for later either way.
    if (!PlayerLoginSystem::HasFinished()) m_appConfigStatus = AppConfigStatus::Fetched;
    const Answer<> stored;
    FileCache::Instance()->CacheMasterConfigurationAsync(m_fetchedMasterConfig,
                                                         StringUtils::MD5(m_fetchedMasterConfigJson), stored.Giving());
    co_yield stored.Wait();
}

void AssetUpdateSystem::Finish(float startTime) {
    OnLoginProgress("Finished", 1);
    SessionManager::Instance()->RemoveObsoleteAssets();
    // Registered only now, so that progress made during the start-up sequence does not start a
    // second round of downloads beside it.
    EventManager::Register<GameEvents::ProgressIncreased>(this, &AssetUpdateSystem::ProgressIncreased);
    EventManager::Register<GameEvents::QuestsUpdated>(this, &AssetUpdateSystem::QuestsUpdated);
    AdsSettings::Apply(m_fetchedMasterConfig ? m_fetchedMasterConfig->clientConfig.ads
                                             : GameData::Get()->GetClientConfiguration()->ads);
    Analytics::Instance()->LoadingTime(Analytics::LoadingTimeStep::Assets, startTime,
                                       static_cast<float>(FrameTime::Realtime()));
    m_dependencyManager.InitializeFinished();
}

// With m_requireFullUpdate set, a failure changes nothing, and m_isBlocking keeps the value that
// CoInitialize took from the login system.
void AssetUpdateSystem::ReleaseBlocking() {
    if (m_requireFullUpdate) return;
    Log::Info("Releasing AssetUpdateSystem blocking");
    m_isBlocking = false;
}

void AssetUpdateSystem::ProgressIncreased() {
    UpdateLevelAndChapterAssets(false);
}

void AssetUpdateSystem::QuestsUpdated() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (metaGame && metaGame->IsStarSystem()) UpdateLevelAndChapterAssets(false);
}

// Merges bursts of events: while a delayed refresh is pending, further calls are dropped,
// immediate ones included. Three events within the delay of 1 thus give one refresh, which reads
// the progress as it is by then.
void AssetUpdateSystem::UpdateLevelAndChapterAssets(bool immediate) {
    if (!m_dependencyManager.IsSystemInitialized() || m_levelPackRefreshInvoke.IsRunning()) return;
    const auto refresh = [this] {
        // The true makes both routines wait until no download counted in m_assetLoadsInProgress is
        // running.
        RunRoutine(this, CoDownloadLevelAssets(true));
        RunRoutine(this, CoDownloadChapterAssets(true));
    };
    m_levelPackRefreshInvoke = Invoke(this, refresh, immediate ? 0 : 1);
}

}  // namespace quillby::game
