// The player as the accounts and the other players know them: their linked accounts, name, avatar and profile.

#include "game/backend/player.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/social/facebook_manager.h"
#include "game/content/localization/localizer.h"
#include "game/services/game_events.h"

namespace quillby::game {
namespace {

// Stand in for the saved name and avatar while debug.useMarketingAvatars is on; the saved record
// itself is left as it is.
constexpr char MARKETING_NAME[] = "Hazel";
constexpr char MARKETING_AVATAR[] = "24";

// Null unless the services SDK has a player.
Ref<SessionManager> ActiveSession() {
    const Ref<SessionManager> session = SessionManager::ExistingInstance();
    return session && session->IsSessionInitialized() ? session : nullptr;
}

std::string NameOrDefault() {
    const Network::Data::Player* record = Player::GetPlayer();
    return record && !record->name.empty() ? record->name : Localizer::Localize("GENERAL/defaultName");
}

}  // namespace

// Clearing facebookUserId is what makes IsLoggedInToFacebook and AccountType stop seeing the link.
// The player's own data is saved first, then the separate list of players is updated.
void Player::DisconnectFacebook() {
    Player& player = *Instance();
    player.m_data.facebookUserId.clear();
    player.m_data.facebookAccessToken.clear();
    player.m_data.facebookFirstName.clear();
    player.m_data.facebookName.clear();
    player.Save();

    std::vector<PlayerListItem> players = LoadPlayers();
    const auto current = std::ranges::find(players, player.m_vantorUserId, &PlayerListItem::id);
    // A player who is not in the list has no entry to correct, so the list is not written.
    if (current == players.end()) return;
    current->hasFacebook = false;
    SavePlayers(players);
}

void Player::DisconnectApple() {
    Instance()->m_data.appleIdentityToken.clear();
    Instance()->Save();
}

// The live session's ID wins; the saved one serves when there is no active session or its ID is
// empty.
std::string Player::CustomerId() const {
    const Ref<SessionManager> session = ActiveSession();
    const std::string id = session ? session->GetCustomerID() : std::string();
    return id.empty() ? m_data.customerId : id;
}

// An active session decides. Without one the type is worked out from the saved links, and Apple
// comes first: a player with both an Apple token and a Facebook ID counts as Apple.
AccountType Player::AccountType() const {
    if (const Ref<SessionManager> session = ActiveSession()) return session->AccountType();
    if (!m_data.appleIdentityToken.empty()) return AccountType::Apple;
    return m_data.facebookUserId.empty() ? AccountType::None : AccountType::Facebook;
}

bool Player::IsLoggedInToFacebook() const {
    return m_data.debug.useMarketingAvatars || !m_data.facebookUserId.empty();
}

// The pointer leads into the optional in m_data, so it must not be kept across a reset or
// replacement of that record. It is null until InitNewPlayer or InitExistingPlayer creates one.
Network::Data::Player* Player::GetPlayer() {
    std::optional<Network::Data::SaveData>& record = Instance()->m_data.player;
    return record ? &record->player : nullptr;
}

std::string Player::Name() {
    return Instance()->m_data.debug.useMarketingAvatars ? MARKETING_NAME : NameOrDefault();
}

// Needs both a saved Facebook ID and a live Facebook login to show the name. The marketing flag,
// which IsLoggedInToFacebook honours, plays no part here.
std::string Player::NameOrYou() {
    const bool isKnown = !Instance()->m_data.facebookUserId.empty() && FacebookManager::Instance()->IsLoggedIn();
    return isKnown ? NameOrDefault() : Localizer::Localize("LEADERBOARDS/you");
}

std::string Player::Avatar() {
    if (Instance()->m_data.debug.useMarketingAvatars) return MARKETING_AVATAR;
    const Network::Data::Player* record = GetPlayer();
    return record && !record->avatar.empty() ? record->avatar : "0";
}

std::optional<meta::PlayerProfile> Player::GetProfile() {
    const Network::Data::Player* record = GetPlayer();
    if (!record) return std::nullopt;
    // The record holds the avatar as text but the profile wants a number; text that does not parse
    // becomes -1.
    return meta::PlayerProfile{.tag = record->tag,
                               .nick = record->name,
                               .avatar = ParseNumber<int>(record->avatar).value_or(-1),
                               .competitionEventLeague = record->competitionEventLeague};
}

void Player::SetProfile(const meta::PlayerProfile& profile) {
    // Without a record there is nothing to write to, so the profile is dropped and no event is
    // fired. Otherwise the change is made in memory and announced, but not saved here.
    if (!m_data.player) return;
    Network::Data::Player& record = m_data.player->player;
    record.name = profile.nick;
    record.avatar = std::to_string(profile.avatar);
    record.tag = profile.tag;
    record.competitionEventLeague = profile.competitionEventLeague;
    EventManager::Fire<GameEvents::SaveDataUpdated>();
}

}  // namespace quillby::game
