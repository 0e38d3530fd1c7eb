#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/net/server_request.h"
#include "game/prelude.h"

namespace quillby::meta {
struct PlayerProfile;
}

namespace quillby::game {

class PlaceholderFBPlayers;

// Lets the player choose the name and the portrait that others see. The game server has the last word on the name.
class ProfilePopup : public Popup {
public:
    struct Profile {
        static void Describe(Fields<Profile>& fields);

        std::string nick;
        int avatar = 0;
    };

    static void Describe(Fields<ProfilePopup>& fields);

    void SetContent(ContentTable content) override;
    void Close() override;

    void OnTextInput();
    void SetAvatar(int number);
    void RegularViewSelected();
    void EliteViewSelected();
    void Save();
    void Cancel() { Close(); }

private:
    void ChooseInitialAvatar();
    void CreateAvatarSelection();
    void AddTile(int number, Ref<SceneObject> root);
    bool IsLocked(int number) const;
    int UnlockReportOf(int number) const;
    void ShowLockedTooltip(int number);
    void RemoveTooltip();
    void OnTouch(Vec2) { RemoveTooltip(); }
    std::string TrimmedName() const;
    void OnServerResponse(ServerRequestStatus status, const std::shared_ptr<meta::PlayerProfile>& profile);

    Ref<TextField> m_nameInput;
    Ref<Text> m_nameLabel;
    Ref<PlaceholderFBPlayers> m_placeholderAvatars;
    Ref<UIView> m_avatarTemplate;
    Ref<SceneObject> m_avatarRoot;
    Ref<SceneObject> m_eliteAvatarRoot;
    Ref<SceneObject> m_regularView;
    Ref<SceneObject> m_eliteView;
    Ref<UIView> m_tooltipTemplate;
    Ref<SceneObject> m_tooltipContainer;

    int m_selectedAvatar = 0;
    int m_initialAvatar = -1;  // Also when the player's avatar is not a number.
    std::string m_initialName;
    Color m_textColor{0, 0, 0, 1};
    std::map<int, Ref<UIView>> m_avatarViews;  // By the avatar's number.
    Ref<UIView> m_tooltip;
};

}  // namespace quillby::game
