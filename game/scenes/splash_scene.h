#pragma once

#include <string>
#include <vector>

#include "framework/data/build_info.h"
#include "game/backend/account_type.h"
#include "game/scene_manager/scene_view.h"

namespace quillby::game {

class SplashHUD;

// The first scene, and the one that a restarted session comes back to. It waits for the login, offers to play or to
// sign in, fetches what the current chapter needs and goes on to the world scene.
class SplashScene : public SceneView {
public:
    struct Data {
        bool restartSession = false;
        AccountAction accountAction = AccountAction::None;
        bool autoLoadMap = false;
    };

    struct ChapterBackground {
        static void Describe(Fields<ChapterBackground>& fields);

        int chapterId = 0;
        Ref<SceneObject> backgroundTemplate;
    };

    static void Describe(Fields<SplashScene>& fields);

    void StartGame();
    void SignIn();
    // The player has let go of their social account during the login.
    void DisconnectedDuringLogin() { m_data.accountAction = AccountAction::Disconnect; }

    // The developer's cheats, once the login is over.
    void OpenCheats();
    // Shows a button for each server environment.
    void CheatSwitchEnvironment();
    void CheatSwitchEnvironmentLocal() { CheatSwitchEnvironmentTo(BuildInfo::Environment::Local); }
    void CheatSwitchEnvironmentDev() { CheatSwitchEnvironmentTo(BuildInfo::Environment::Development); }
    void CheatSwitchEnvironmentStag() { CheatSwitchEnvironmentTo(BuildInfo::Environment::Staging); }
    void CheatSwitchEnvironmentProd() { CheatSwitchEnvironmentTo(BuildInfo::Environment::Production); }

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // Once the player's login is through, or at once if it is.
    static void WhenLoggedIn(Callback<> callback);
    void RememberAccountLocation();
    bool OnBackButton();

    void BeginLogin();
    void LoginProgress(const std::string& message, float progress);
    void PlayerLoggedIn();
    void ReportLoginTimes() const;
    void FinishAccountAction();
    void AccountLoggedIn();

    void RunEntryFlow();
    Steps CoEntryFlow();
    Steps CoClaimClientUpdateRewards(Callback<> then);
    void InitButtons();
    void LoadMap();
    void LoadMapScene();

    void InitBackground(bool animate);
    void ShowChapterBackground(const ChapterBackground& background, bool animate);
    void ShowDefaultBackground(bool animate);

    void UpdateEnvironmentCheatLabel();
    // Another environment than the one in force starts the services' session anew.
    void CheatSwitchEnvironmentTo(BuildInfo::Environment environment);
    void CheatResetVantor();

    Ref<SceneObject> m_cheats;
    Ref<Text> m_switchEnvironmentCheatLabel;
    std::vector<Ref<SceneObject>> m_environmentButtons;
    Ref<SplashHUD> m_hud;
    std::vector<ChapterBackground> m_chapterBackgrounds;
    Ref<SceneObject> m_defaultBackground;

    Data m_data;
    bool m_isPlayerLoggedIn = false;
    bool m_isWaiting = false;  // Play was pressed before the login ended.
    bool m_shouldShowIntro = false;
    bool m_tryingToDownloadContent = false;
    bool m_areButtonsUp = false;  // Until then nobody watches the frames, only waits for them.
    const ChapterBackground* m_chapterBackgroundOverrideConfig = nullptr;
    Ref<SceneObject> m_chapterBackgroundOverride;
};

}  // namespace quillby::game
