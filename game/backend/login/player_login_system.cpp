/*
 * Runs the player's login as one coroutine: wait for the services, load the configuration, wait
 * for the game server where needed, start the meta-game session, ask for consent, and report the
 * system as initialized. The services log in through systems of their own; this one watches their
 * blocking flags, so a failure there can end a wait without ending the login. A forced update sets
 * m_isForceUpdate, which holds the coroutine in place until ResetSystem clears the flag and begins
 * the login again.
 */
#include "game/backend/login/player_login_system.h"

#include <utility>

#include "game/backend/login/game_server_login_system.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/session_screens.h"
#include "game/common/answer.h"
#include "game/content/asset_update_system.h"
#include "game/content/content_database.h"
#include "game/content/file_cache.h"
#include "game/services/analytics/analytics.h"
#include "shared/config/board/game_version.h"
#include "shared/config/meta_game_exception.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

template <class System>
bool HasFinishedSystem() {
    return System::Instance()->DependencyManager().IsSystemInitialized();
}

template <class System>
Steps CoWaitWhileBlocking(std::string what) {
    Log::Info("PlayerLoginSystem waiting for {}", what);
    // Ends on success as well as on a released failure, so a caller that cares which it was has to
    // ask HasFinishedSystem afterwards.
    co_yield Co::WaitUntil([] { return !System::Instance()->IsBlocking() || HasFinishedSystem<System>(); });
    Log::Info("PlayerLoginSystem finished waiting for {}, initialized: {}", what, HasFinishedSystem<System>());
}

}  // namespace

COMPONENT(PlayerLoginSystem);

Ref<PlayerLoginSystem> PlayerLoginSystem::Instance() {
    return SingletonBehaviour::Instance();
}

PlayerLoginSystem::PlayerLoginSystem() = default;
PlayerLoginSystem::~PlayerLoginSystem() = default;

void PlayerLoginSystem::OnAwake() {
    Log::Info("Version: {}", BuildInfo::Get()->Version());
    m_dependencyManager.Start();
}

void PlayerLoginSystem::Initialize(SystemDependencyManager&) {
    // The last login may still be waiting for its assets.
    m_login.Stop();
    m_login = RunRoutine(this, CoInitialize());
}

Steps PlayerLoginSystem::CoInitialize() {
    // Whoever made this system is still setting its flags.
    co_yield {};
    m_loginStartTime = static_cast<float>(FrameTime::Now());
    if (m_showSpinner) m_spinner = Prompts::ShowSpinner("Initializing");
    RelayProgress(true);

    co_yield CoWaitForServices();
    // The member is emptied before the popup closes, so later progress messages do not caption a
    // closed spinner.
    if (const Ref<Popup> spinner = std::exchange(m_spinner, nullptr)) spinner->Close();
    co_yield CoLoadConfiguration();
    co_yield CoWaitForGameServer();
    co_yield CoStartSession();
    m_loginEndTime = static_cast<float>(FrameTime::Now());
    co_yield CoAskForConsent();
    // Reported before the wait for the assets, so that systems depending on this one need not wait
    // for a slow update. Progress is relayed until the update is in.
    m_dependencyManager.InitializeFinished();

    co_yield AssetUpdateSystem::Instance()->DependencyManager().CoWaitInitialization();
    RelayProgress(false);
    // The login may have gone on before the update was finished, so the static configuration is
    // loaded again now.
    Player::Instance()->ReloadStaticConfiguration();
}

Steps PlayerLoginSystem::CoWaitForServices() {
    co_yield CoWaitWhileBlocking<VantorLoginSystem>("Vantor login");
    Log::Info("Time spent on Vantor login {}", FrameTime::Now() - m_loginStartTime);
    if (HasFinishedSystem<VantorLoginSystem>()) {
        co_yield CoWaitWhileBlocking<AssetUpdateSystem>("asset update");
        co_return;
    }

    Log::Warning("PlayerLoginSystem login failed.");
    // Only a player who is already signed in hears of the failure. The login continues either way,
    // once the message has been answered.
    if (Player::Instance()->IsSignedIn()) {
        co_yield Co::Wait(Prompts::ShowMessage(Prompts::Message::AccountConnectionError));
    }
}

Steps PlayerLoginSystem::CoLoadConfiguration() {
    std::shared_ptr<MasterConfiguration> config = FileCache::Instance()->GetMasterConfiguration();
    // The player's present configuration serves when the cache has none.
    if (!config) config = Player::Instance()->MasterConfiguration();

    // Tested before the player takes the configuration in. Loading can then force an update of its
    // own, when the progress lies past the content, hence the second wait below.
    if (CheckForceUpdate(config.get())) ForceUpdate();
    while (m_isForceUpdate) co_yield {};
    HaltIfPastEndOfContent([&] { Player::Instance()->LoadMasterConfiguration(config); });
    while (m_isForceUpdate) co_yield {};
}

Steps PlayerLoginSystem::CoWaitForGameServer() {
    const Ref<GameServerLoginSystem> server = GameServerLoginSystem::Instance();
    const bool hasStarted = server->DependencyManager().AreDependenciesInitialized();
    Log::Info("GameServerLoginSystem, deps: {}, blocking: {}", hasStarted, server->IsBlocking());

    // A required login waits for full success. Otherwise the wait lasts while the server login
    // blocks, and is skipped if its dependencies are not ready, so the session can start offline.
    if (m_isConnectingAccount || VantorLoginSystem::Instance()->RequireLogin()) {
        Log::Info("PlayerLoginSystem waiting for game server login due to required login");
        // Must come before the wait: a quiet login that no longer blocks sends nothing until the
        // player login is finished, and the two would wait for each other.
        server->SetIsQuiet(false);
        co_yield server->DependencyManager().CoWaitInitialization();
    } else if (hasStarted && server->IsBlocking()) {
        co_yield CoWaitWhileBlocking<GameServerLoginSystem>("game server login");
    }
}

Steps PlayerLoginSystem::CoStartSession() {
    const Ref<Player> player = Player::Instance();
    // A login in the background may have switched accounts meanwhile.
    if (!player->MetaGame()) co_yield CoLoadConfiguration();
    HaltIfPastEndOfContent([&] { player->MetaGame()->StartSession(); });
    while (m_isForceUpdate) co_yield {};

    const Answer<bool> chapterExists;
    ContentDatabase::EnsureChapterExists(player->ChapterProgress(), chapterExists.Receiver(), false);
    co_yield chapterExists.Wait();

    // A missing server login is reported to the analytics but does not stop the session.
    if (!GameServerLoginSystem::HasFinished()) {
        Analytics::Instance()->Error(Analytics::ErrorType::SessionStartNetworkDisconnected);
    }
    ClientOperationManager::Instance()->Init();
}

Steps PlayerLoginSystem::CoAskForConsent() {
    const std::shared_ptr<const MasterConfiguration> config = Player::Instance()->MasterConfiguration();
    // The consent dialog takes precedence: with both settings on, the tracking question is not
    // asked here.
    if (config->clientConfig.ads.gdprConsentDialog) {
        co_yield Co::WaitOrContinue(VantorLoginSystem::Instance()->ShowGDPRDialog());
    } else if (config->clientConfig.showATT) {
        co_yield Co::WaitOrContinue(SessionManager::Instance()->AskToTrack());
    }
}

// Turns just this one exception into a forced update; others pass through. It returns normally
// even then, so the caller has to wait on m_isForceUpdate before it goes on.
void PlayerLoginSystem::HaltIfPastEndOfContent(const std::function<void()>& step) {
    try {
        step();
    } catch (const PastEndOfContentException&) {
        Log::Warning("Progress is past end of content");
        ForceUpdate();
    }
}

void PlayerLoginSystem::ForceUpdate() {
    // The exchange lets the first call through and stops repeats, so the screen is shown once
    // until a reset.
    if (std::exchange(m_isForceUpdate, true)) return;
    SessionScreens::ShowForceUpdate();
    LoginProgress("Force Update", 1);
}

bool PlayerLoginSystem::CheckForceUpdate(const MasterConfiguration* config) {
    // Equal versions pass, and a missing configuration forces nothing.
    return config && GameVersion(BuildInfo::Get()->VersionWithoutEnv()) < GameVersion(config->forceUpdateVersion);
}

void PlayerLoginSystem::LoginProgress(const std::string& message, float progress) {
    OnLoginProgress(message, progress);
    Prompts::SetSpinnerCaption(m_spinner, message);
    Log::Info("Login progress: {}", message);
}

void PlayerLoginSystem::RelayProgress(bool relay) {
    const auto connect = [&](LoginProgressSignal& source) {
        // Removing first keeps a single connection per signal when a login starts over while the
        // last one was still relaying.
        source.RemoveAll(this);
        if (relay) source.Add(this, &PlayerLoginSystem::LoginProgress);
    };
    connect(VantorLoginSystem::Instance()->OnLoginProgress);
    connect(AssetUpdateSystem::Instance()->OnLoginProgress);
    connect(GameServerLoginSystem::Instance()->OnLoginProgress);
}

void PlayerLoginSystem::ResetSystem() {
    // Cleared before the login begins again, or the new coroutine would stop at its first check.
    m_isForceUpdate = false;
    m_spinner = nullptr;
    m_loginStartTime = m_loginEndTime = 0;
    RelayProgress(false);

    // An unfinished login begins again too: what it waited for is gone with the popups and the requests.
    if (!m_dependencyManager.IsSystemInitialized()) Initialize(m_dependencyManager);
    m_dependencyManager.ReInitialize();
    VantorLoginSystem::Instance()->ResetSystem();
    AssetUpdateSystem::Instance()->ResetSystem();
    GameServerLoginSystem::Instance()->ResetSystem();
    ClientOperationManager::Instance()->Reset();
}

}  // namespace quillby::game
