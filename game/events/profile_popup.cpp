/*
 * Runs the choice of name and portrait from opening to the server's answer. SetContent settles the
 * starting name and portrait, builds a tile for each portrait and opens the page for the selected
 * one; tile clicks then move the selection or explain a lock. Nothing reaches the server until
 * Save, which sends name and portrait together, and the player's profile changes only when the
 * answer carries the same name back. Portraits share one range of numbers, in which those from
 * ELITE on are the elite ones.
 */
#include "game/events/profile_popup.h"

#include "base/text.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/text.h"
#include "framework/input/input_manager.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/server/game_server.h"
#include "game/backend/social/placeholder_fb_players.h"
#include "game/content/game_data.h"
#include "game/content/localization/localizer.h"
#include "game/tutorial/ftue.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr int ELITE = PlaceholderFBPlayers::ELITE_AVATAR_OFFSET;
constexpr float TOOLTIP_SECONDS = 3;
constexpr Color REJECTED_COLOR{1, 0, 0, 1};

LocalData& ProfileLocal() {
    return Player::Instance()->Data().localData;
}

}  // namespace

void ProfilePopup::Profile::Describe(Fields<Profile>& fields) {
    FIELD(nick);
    FIELD(avatar);
}

void ProfilePopup::Describe(Fields<ProfilePopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_nameInput);
    FIELD(m_nameLabel);
    FIELD(m_placeholderAvatars);
    FIELD(m_avatarTemplate);
    FIELD(m_avatarRoot);
    FIELD(m_eliteAvatarRoot);
    FIELD(m_regularView);
    FIELD(m_eliteView);
    FIELD(m_tooltipTemplate);
    FIELD(m_tooltipContainer);
    METHOD(RegularViewSelected);
    METHOD(EliteViewSelected);
    METHOD(Save);
    METHOD(Cancel);
}
COMPONENT(ProfilePopup);

void ProfilePopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    // Kept while the label still has its normal colour, because a rejected name turns it red and
    // OnTextInput needs this value to undo that.
    m_textColor = m_nameLabel->GetColor();
    m_initialName = Player::Name().empty() ? Localizer::Localize("GENERAL/defaultName") : Player::Name();
    m_nameInput->SetTextWithoutNotify(m_initialName);
    m_nameInput->ValueChanged.Add(this, [this](const std::string&) { OnTextInput(); });
    InputManager::AddTouchHandler({this, &ProfilePopup::OnTouch});

    // Comes before the tiles, which mark themselves against m_selectedAvatar, and before the
    // choice of page.
    ChooseInitialAvatar();
    CreateAvatarSelection();
    SetTagContent("needsAvatar", false);
    m_selectedAvatar >= ELITE ? EliteViewSelected() : RegularViewSelected();
}

void ProfilePopup::ChooseInitialAvatar() {
    const std::string avatar = Player::Avatar();
    m_initialAvatar = ParseNumber<int>(avatar).value_or(-1);
    const int shown = m_initialAvatar >= 0 ? m_initialAvatar : Random::Range(0, m_placeholderAvatars->Count());
    // Three cases: "7" gives 7 throughout; an empty avatar selects the random portrait that is
    // shown, while m_initialAvatar stays -1, so Save sees a change; a value that is no number also
    // shows a random portrait but selects -1, so a changed name cannot be saved until a tile is
    // picked.
    m_selectedAvatar = avatar.empty() ? shown : m_initialAvatar;
    SetTagContent("avatar", m_placeholderAvatars->GetAvatar(shown));
}

void ProfilePopup::CreateAvatarSelection() {
    for (int index = 0; index < m_placeholderAvatars->Count(); ++index) AddTile(index, m_avatarRoot);
    for (int index = 0; index < m_placeholderAvatars->EliteCount(); ++index) AddTile(ELITE + index, m_eliteAvatarRoot);
}

void ProfilePopup::AddTile(int number, Ref<SceneObject> root) {
    const Ref<UIView> tile = engine::Instantiate(m_avatarTemplate, root);
    tile->SetName(fmt::format("Avatar{}", number));
    tile->SetTagContent("avatar", m_placeholderAvatars->GetAvatar(number));
    tile->SetTagContent("isElite", number >= ELITE);
    tile->SetTagContent("isSelected", number == m_selectedAvatar);
    tile->SetTagContent("isLocked", IsLocked(number));
    tile->SetTagContent("notification", ProfileLocal().unviewedAvatars.contains(number));
    tile->GetComponent<Button>()->Clicked.Add(this, [this, number] { SetAvatar(number); });
    m_avatarViews[number] = tile;
}

int ProfilePopup::UnlockReportOf(int number) const {
    return m_placeholderAvatars->GetEliteAvatarDatas().at(number - ELITE).m_unlockSecrets;
}

bool ProfilePopup::IsLocked(int number) const {
    if (number < ELITE) return false;
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const ProgressionConfiguration& progression = metaGame->Progression();
    // The outro last shown names its report by id, and the reports' ids go on from the story's chapters: every
    // portrait is the player's once the last report, by its place among them, has closed.
    if (!progression.secretReports.empty() &&
        progression.GetSecretReportOrderNumber(ProfileLocal().lastShownSecretsOutro) ==
            std::ssize(progression.secretReports))
        return false;

    const SecretReport* current = metaGame->CurrentSecretReport();
    // The report under way does not count as finished: at report number 3, two are finished, so a
    // portrait that needs report 2 is open and one that needs 3 is locked. With no current report
    // the count is 0, which is why the check for the last outro has to come first.
    const int finishedReports = current ? progression.GetSecretReportNumber(current->id) - 1 : 0;
    return finishedReports < progression.GetSecretReportNumber(UnlockReportOf(number));
}

void ProfilePopup::RegularViewSelected() {
    SetTagContent("eliteButtonVisible",
                  Player::Instance()->IsSecretsUnlocked() && GameData::Get()->GetClientConfiguration()->secretsEnabled);
    // Read anew each time this page is shown, so portraits picked on the elite page drop out of
    // the notification on return.
    SetTagContent("eliteNotification", !ProfileLocal().unviewedAvatars.empty());
    m_regularView->SetActive(true);
    m_eliteView->SetActive(false);
}

void ProfilePopup::EliteViewSelected() {
    m_eliteView->SetActive(true);
    m_regularView->SetActive(false);
}

void ProfilePopup::SetAvatar(int number) {
    // A locked tile leaves the selection as it was. Otherwise the portrait leaves unviewedAvatars
    // at once, and Cancel does not bring it back.
    if (IsLocked(number)) return ShowLockedTooltip(number);

    m_selectedAvatar = number;
    for (const auto& [tileNumber, tile] : m_avatarViews) tile->SetTagContent("isSelected", tileNumber == number);
    m_avatarViews.at(number)->SetTagContent("notification", false);
    ProfileLocal().unviewedAvatars.erase(number);
    SetTagContent("avatar", m_placeholderAvatars->GetAvatar(number));
    SetTagContent("needsAvatar", false);
}

void ProfilePopup::ShowLockedTooltip(int number) {
    RemoveTooltip();
    m_tooltip = engine::Instantiate(m_tooltipTemplate, m_tooltipContainer);
    m_tooltip->GetTransform()->SetPosition(m_avatarViews.at(number)->GetTransform()->Position());
    m_tooltip->SetTagContent(
        "report", Player::Instance()->MetaGame()->Progression().GetSecretReportOrderNumber(UnlockReportOf(number)));
    Invoke(m_tooltip, {this, &ProfilePopup::RemoveTooltip}, TOOLTIP_SECONDS);
}

void ProfilePopup::RemoveTooltip() {
    // The timer, a touch and a new tooltip can each call this, in any order. The member is emptied
    // as the object is handed to Destroy, so a later call finds nothing to do.
    if (m_tooltip) Destroy(std::exchange(m_tooltip, nullptr)->GetSceneObject());
}

void ProfilePopup::OnTextInput() {
    m_nameLabel->SetColor(m_textColor);
}

std::string ProfilePopup::TrimmedName() const {
    return std::string(Trim(m_nameInput->GetText()));
}

void ProfilePopup::Save() {
    const Profile profile{TrimmedName(), m_selectedAvatar};
    if (profile.nick.empty()) return m_nameInput->SetText(m_initialName);
    // An unchanged profile closes without a request. This stands before the avatar check, so a
    // player whose avatar is no number can still leave with Save.
    if (profile.nick == m_initialName && profile.avatar == m_initialAvatar) {
        Close();
        FTUE::TryAction(UIAction::ClosePopup);
        return;
    }
    if (profile.avatar < 0) return SetTagContent("needsAvatar", true);

    const Ref<Popup> spinner = Prompts::ShowSpinner("Updating player info...");
    const auto answered = [self = Ref(this), spinner](ServerRequestStatus status,
                                                      std::shared_ptr<meta::PlayerProfile> stored) {
        if (spinner) spinner->Close();
        if (self) self->OnServerResponse(status, stored);
    };
    GameServer::Instance()->Profile(answered, ToJsonValue(profile), true);
}

void ProfilePopup::OnServerResponse(ServerRequestStatus status, const std::shared_ptr<meta::PlayerProfile>& profile) {
    if (status != ServerRequestStatus::Success || !profile) {
        Prompts::ShowMessage(Prompts::Message::ConnectionError);
    } else if (profile->nick != TrimmedName()) {
        // A different name in a successful answer means rejection. The stored profile is left
        // alone and the popup stays open for another try.
        Log::Warning("Profile name was rejected by server.");
        m_nameLabel->SetColor(REJECTED_COLOR);
    } else {
        Log::Info("Saving profile to server succeeded!");
        Player::Instance()->SetProfile(*profile);
        Close();
    }
}

void ProfilePopup::Close() {
    // Cancel, an unchanged Save and an accepted profile all end here, so each of them counts the
    // profile as set and the new portraits as seen.
    ProfileLocal().hasSetProfile = true;
    ProfileLocal().unviewedAvatars.clear();
    Popup::Close();
}

}  // namespace quillby::game
