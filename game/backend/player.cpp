/*
 * Keeps one account's data in memory and moves it to and from disk as accounts change. Waking
 * loads the front entry of the account list, and each load or reset runs through Adopt, which
 * drops the meta-game, replaces m_data, prepares the configuration and then fires LocalSaveLoaded.
 * Login only notes the account in m_playerToLoad and at the front of the list; LoadPendingPlayer
 * makes the switch later. The exception is a guest who becomes the account at once. m_vantorUserId
 * and m_data must change together, since Save writes the one under the name of the other.
 */
#include "game/backend/player.h"

#include <algorithm>
#include <utility>

#include "game/backend/hosted_meta_game.h"
#include "game/backend/prompts.h"
#include "game/backend/save_files.h"
#include "game/backend/save_files_reading.h"
#include "game/backend/sdk/session_manager.h"
#include "game/services/game_events.h"
#include "shared/config/master_configuration.h"
#include "shared/rules/bot/tobbin_configuration.h"

namespace quillby::game {

COMPONENT(Player);

// Defined here because destroying the unique_ptr members needs the full HostedMetaGame, which the
// header only declares.
Player::Player() = default;
Player::~Player() = default;

void Player::OnAwake() {
    // Loading comes before registering, so neither handler runs before a player is there.
    LoadLastPlayer();
    EventManager::Register<GameEvents::StateUpdatedFromServer>(this, &Player::CheckGameState);
    EventManager::Register<GameEvents::SceneStarted>(this, &Player::TellOfFailedSave);
}

void Player::OnDestroyed() {
    // TrySave and not Save: a FileError here would skip the base class's teardown.
    TrySave();
    SingletonBehaviour::OnDestroyed();
}

void Player::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && !m_isGameStart) Save();
}

void Player::Save() {
    // Before the first load there is no account to write to, and nothing is saved.
    if (m_vantorUserId.empty()) return;
    m_data.version = BuildInfo::Get()->VersionWithoutEnv();
    m_data.saveTime = FrameTime::UtcNow();
    try {
        SaveFiles::WritePlayer(m_vantorUserId, m_data);
        // Clearing both flags lets a later failure be told anew.
        m_isSaveFailing = false;
        m_hasToldOfFailedSave = false;
    } catch (const FileError&) {
        // Set before the call below, which returns at once unless a save is failing.
        m_isSaveFailing = true;
        TellOfFailedSave();
        throw;
    }
}

// Once, and not while the game ends: the player goes on, and the next save tries again. Told means closed by the
// player: a message that a change of scene swept away unread comes back with the next scene.
void Player::TellOfFailedSave() {
    if (!m_isSaveFailing || m_hasToldOfFailedSave || m_failedSaveMessage || Application::IsQuitting()) return;
    m_failedSaveMessage = Prompts::ShowMessage(Prompts::Message::SaveError);
    if (m_failedSaveMessage) m_failedSaveMessage->onClose.push_back({this, [this] { m_hasToldOfFailedSave = true; }});
}

bool Player::TrySave() {
    // Read before Save, which sets the flag itself when it fails.
    const bool wasFailing = m_isSaveFailing;
    try {
        Save();
        return true;
    } catch (const FileError& error) {
        // Once until a save succeeds: on a full disk every operation tries again, and the log would fill what is left.
        if (wasFailing) return false;
        if (error.IsReadOnly()) {
            Log::Warning("The game cannot be saved, for its data folder takes no write: {}", error.what());
        } else {
            Log::Error("The game could not be saved: {}", error.what());
        }
        return false;
    }
}

// Loading the account already held does nothing, so unsaved changes stay in memory. An empty id
// means the guest.
void Player::Load(const std::string& userId) {
    const std::string id = userId.empty() ? std::string(GUEST_ID) : userId;
    if (id == m_vantorUserId) return;
    // The switch must happen even on a full disk, or one account would go on with another's data.
    TrySave();

    Log::Info("Loading player: {}", id);
    SaveFiles::Reading reading = SaveFiles::LoadPlayer(id);
    // Set only once the file has been read: if reading throws, the old id still goes with the old
    // data.
    m_vantorUserId = id;
    m_playerLoadCausedReset = !reading.data && id != GUEST_ID;
    PlayerData fresh;
    // The server brings back the rest.
    if (reading.salvaged) fresh.localData = std::move(*reading.salvaged);
    const bool isFromCopy = reading.data.has_value();
    // Moving the salvaged data out above leaves the optional engaged, so this still tells whether
    // there was any.
    const bool isPartlyFromSave = reading.salvaged.has_value();
    Adopt(isFromCopy ? std::move(*reading.data) : std::move(fresh));
    if (reading.wasDamaged) TellOfRestoredSave(isFromCopy, isPartlyFromSave);
}

// Once a launch: the damaged file is kept aside, and the player learns where their progress came back from.
void Player::TellOfRestoredSave(bool isFromCopy, bool isPartlyFromSave) {
    using enum Prompts::Message;
    const Prompts::Message told = isFromCopy         ? SaveRestoredFromCopy
                                  : isPartlyFromSave ? SaveRestoredFromServerAndSave
                                                     : SaveRestoredFromServer;
    Log::Warning("The saved game was damaged, and is restored: {}", told);
    // The warning is logged for each damaged save, but the popup comes only for the first in a
    // run.
    if (std::exchange(m_hasToldOfRestoredSave, true)) return;
    const Ref<Popup> message = Prompts::ShowMessage(told);
    // A restore from the copy does not hang on the server, so only the other two messages are kept
    // for withdrawal.
    if (told != SaveRestoredFromCopy) m_restoredSaveMessage = message;
}

void Player::WithdrawRestoredSaveMessage() {
    if (const Ref<Popup> message = std::exchange(m_restoredSaveMessage, {})) message->Close();
}

void Player::Reset() {
    // The id stays, so the next save overwrites this account's file with the new data.
    Adopt({});
}

void Player::Adopt(PlayerData data) {
    // The old meta-game goes before its data is replaced, and the event comes last, so listeners
    // find data and configuration that belong together.
    DropMetaGame();
    m_data = std::move(data);
    InitLoadedPlayer();
    EventManager::Fire<GameEvents::LocalSaveLoaded>();
}

Path Player::SavePath() const {
    return SaveFiles::PlayerPath(UserId());
}

Path Player::TempPath() const {
    return SaveFiles::TempPath(UserId());
}

void Player::Login(const std::string& userId, bool isRestore) {
    // Checked before anything changes, so a refused id leaves player and list as they were.
    if (!userId.empty() && !SaveFiles::IsUsableId(userId)) {
        throw std::invalid_argument("The user id cannot be part of a file name");
    }
    m_playerToLoad = userId.empty() ? std::string(GUEST_ID) : userId;

    // A guest logging in as "42" keeps all progress: the data is saved under "42", and
    // LoadPendingPlayer then finds nothing to switch. With isRestore the guest stays loaded until
    // LoadPendingPlayer loads "42".
    if (!isRestore && m_vantorUserId == GUEST_ID && m_playerToLoad != GUEST_ID) {
        Log::Info("Upgrading guest to player: {}", userId);
        m_vantorUserId = userId;
        // Before the list names the account, so that the next start never finds it without its file.
        Save();
    }

    const Ref<SessionManager> session = SessionManager::Instance();
    std::vector<PlayerListItem> players = LoadPlayers();
    // Taking out the old entry first keeps an account from being listed twice; the front place is
    // what LoadLastPlayer reads.
    std::erase_if(players, [&](const PlayerListItem& player) { return player.id == userId; });
    players.insert(players.begin(), {userId, session->GetRefreshToken(), session->IsLinkedWithFacebook()});
    SavePlayers(players);
    EventManager::Fire<GameEvents::PlayerLoggedIn>();
}

bool Player::LoadPendingPlayer() {
    // Emptied as it is read, so a second call does not load again.
    const std::string pending = std::exchange(m_playerToLoad, {});
    if (!pending.empty() && pending != m_vantorUserId) {
        Load(pending);
        return true;
    }
    m_data.customerId = CustomerId();
    return false;
}

bool Player::LoadLastPlayer() {
    const std::vector<PlayerListItem> players = LoadPlayers();
    Load(players.empty() ? std::string(GUEST_ID) : players.front().id);
    return !players.empty();
}

// Only the list entry goes; the loaded data and its file are left alone.
void Player::RemoveCurrentPlayer() {
    std::vector<PlayerListItem> players = LoadPlayers();
    const auto current = std::ranges::find(players, m_vantorUserId, &PlayerListItem::id);
    if (current == players.end()) return;
    players.erase(current);
    SavePlayers(players);
}

std::vector<PlayerListItem> Player::LoadPlayers() {
    return SaveFiles::ReadPlayers();
}

void Player::SavePlayers(const std::vector<PlayerListItem>& players) {
    SaveFiles::WritePlayers(players);
}

std::string Player::ServerSharedCodeRevision() const {
    return m_data.player ? m_data.player->sharedCodeRevision : std::string();
}

meta::MetaGame& CurrentMetaGame() {
    // Needs a loaded meta-game; LoadedMetaGame is for callers that may come before one.
    return *Player::Instance()->MetaGame();
}

Ref<meta::MetaGame> LoadedMetaGame() {
    const Ref<Player> player = Player::ExistingInstance();
    return player ? player->MetaGame() : nullptr;
}

const ProgressionConfiguration& CurrentProgression() {
    // Points into the current master configuration, which each load replaces, so do not keep it
    // across a switch of account.
    return Player::Instance()->MasterConfiguration()->progressionConfig;
}

}  // namespace quillby::game
