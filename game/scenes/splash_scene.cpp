/*
 * Carries the player from a launch or a restarted session to the world map. OnAwake takes over the
 * scene data and picks a background from the save; OnStart puts up the spinner and queues
 * BeginLogin, which leads to PlayerLoggedIn. From there control goes through CoEntryFlow, which
 * claims update bundles and then raises the buttons, or more directly to LoadMap. LoadMap
 * downloads the chapter and ends in LoadMapScene; on failure it comes back to CoEntryFlow, where
 * m_tryingToDownloadContent tells that an error has to be shown first.
 */
#include "game/scenes/splash_scene.h"

#include "engine/platform/cache_files.h"
#include "engine/platform/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/input/input_manager.h"
#include "game/audio/music_director_events.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/flow_api/world_scene_data.h"
#include "game/popups/client_version_update_popup.h"
#include "game/popups/network_error_popup.h"
#include "game/popups/quit_game_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_hud.h"
#include "game/services/analytics/analytics.h"
#include "game/shop/offer_system.h"
#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

using ButtonState = SplashHUD::ButtonState;

// Also the delay before a faded chapter background is destroyed, so the object lasts as long as
// its tween.
constexpr float BACKGROUND_FADE_SECONDS = 0.5f;
constexpr int FADING_BACKGROUND_ORDER = -7;

LocalData& PlayerLocalData() {
    return Player::Instance()->Data().localData;
}

// Before the login the save is all there is to go by.
int CurrentChapterId() {
    const Ref<Player> player = Player::Instance();
    if (player->MetaGame()) return player->CurrentChapterId();
    const auto progression = GameData::Get()->GetProgressionConfig();
    const std::optional<ChapterLevel> level = progression->GetChapterLevel(player->Data().metaGameState.sagaProgress);
    // Progress that matches no level falls back to chapter 1, so there is still an id to look up a
    // background by.
    return progression->GetChapterId(level ? level->chapterNumber : 1);
}

// Reports what a new player starts with as if it had just been gained, one event for each
// consumable in the save. A save without a consumables list reports nothing. LoadMapScene calls
// this only when the intro is due, which keeps it from being repeated at later starts.
void ReportInitialBalance() {
    const Ref<Player> player = Player::Instance();
    const Ref<Analytics> analytics = Analytics::Instance();
    const auto consumables = player->Data().metaGameState.consumables.value_or(std::vector<ConsumableState>());
    for (const ConsumableState& consumable : consumables) {
        analytics->CurrencyGained(consumable.type, consumable.amountFree, consumable.amountPaid,
                                  Analytics::CurrencyGainAction::InitialBalance,
                                  Analytics::CurrencyGainSource::InitialBalance, "game_start");
        if (consumable.type == ConsumableType::Coins) {
            analytics->TryLogHardCurrencyThresholdReached(consumable.Amount());
        }
    }
}

TweenHandle FadeOut(Ref<SceneObject> background) {
    return Tween::Alpha(background->GetOrAddComponent<CanvasGroup>(), 0, BACKGROUND_FADE_SECONDS)
        .Ease(Ease::InSine)
        .Clock(GameTimeManager::DefaultClock());
}

}  // namespace

COMPONENT(SplashScene);

[[maybe_unused]] const bool SPLASH_SCENE_REGISTERED = SceneManager::RegisterScene<SplashScene>("splash");

void SplashScene::ChapterBackground::Describe(Fields<ChapterBackground>& fields) {
    FIELD(chapterId);
    FIELD(backgroundTemplate);
}

void SplashScene::Describe(Fields<SplashScene>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_cheats);
    FIELD(m_switchEnvironmentCheatLabel);
    FIELD(m_environmentButtons);
    FIELD(m_hud);
    FIELD(m_chapterBackgrounds);
    FIELD(m_defaultBackground);
    METHOD(StartGame);
    METHOD(SignIn);
    METHOD(OpenCheats);
    METHOD(CheatSwitchEnvironment);
    METHOD(CheatSwitchEnvironmentLocal);
    METHOD(CheatSwitchEnvironmentDev);
    METHOD(CheatSwitchEnvironmentStag);
    METHOD(CheatSwitchEnvironmentProd);
}

void SplashScene::OnAwake() {
    SceneView::OnAwake();
    // Without scene data the defaults hold: no restart, no account action and no automatic way to
    // the map.
    if (const Data* data = GetSceneData<Data>()) m_data = *data;

    // A restarted session is not counted as another opening of the splash.
    if (m_data.restartSession) {
        Player::Instance()->SessionRestarted();
    } else {
        ++PlayerLocalData().splashScreenOpened;
    }

    const bool hasAccountAction = m_data.accountAction != AccountAction::None;
    if (hasAccountAction) {
        // This has to come before m_shouldShowIntro is worked out below: a player who arrives with
        // an account action is never taken for a new one, even if their progress is at the start
        // of the content.
        PlayerLocalData().hasSeenIntro = true;
        WhenLoggedIn({this, &SplashScene::RememberAccountLocation});
    }
    m_shouldShowIntro = !PlayerLocalData().hasSeenIntro && Player::Instance()->IsStartOfContent();

    const Ref<PlayerLoginSystem> login = PlayerLoginSystem::Instance();
    login->SetShowSpinner(false);
    login->SetIsConnectingAccount(hasAccountAction);
    // Offers listen from the start, so that the first arrival on the map can trigger one.
    OfferSystem::Instance();

    const BuildInfo* build = BuildInfo::Get();
    const bool playsByItself = build && build->cheats && build->enableAutomation;
    // A restarted session comes back to this scene, but it is no longer the first one, so the
    // automation is not started twice.
    if (playsByItself && SceneManager::IsFirstScene()) {
        if (const auto& start = DeveloperHooks::Get().startAutomation) start();
    }

    InitBackground(false);
}

void SplashScene::RememberAccountLocation() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const auto active = metaGame->FirstActiveQuest();
    // With no active quest, or one that the progression does not know, the location remembered
    // before is kept.
    if (const Quest* quest = active ? metaGame->Progression().TryFindQuest(active->id) : nullptr) {
        PlayerLocalData().lastVisitedLocation = quest->locationId;
    }
}

void SplashScene::OnStart() {
    m_hud->SetButtonState(ButtonState::Hidden, true);
    m_hud->SetTagContent("debugStatus", "");
    Log::Info("Invoke begin login");
    Invoke(this, {this, &SplashScene::BeginLogin}, 0);

    if (SceneManager::IsFirstScene()) {
        // The time is captured now, as the lambda is created, and reported after the login. Read
        // inside the body, it would include the whole login. Later visits to the splash skip this,
        // since their clock would count play time too.
        Player::Instance()->WaitLogin([engineStartTime = static_cast<float>(FrameTime::Realtime())] {
            Analytics::Instance()->LoadingTime(Analytics::LoadingTimeStep::EngineStart, 0, engineStartTime);
        });
    }

    MusicDirectorEvents::StartContext("menu");
    const BuildInfo* build = BuildInfo::Get();
    m_cheats->SetActive(build && build->cheats && Player::Instance()->Data().debug.showCheats);
    UpdateEnvironmentCheatLabel();
    InputManager::AddBackButtonHandler({this, &SplashScene::OnBackButton});
    RegisterUpdate();
}

void SplashScene::OnDestroyed() {
    SceneView::OnDestroyed();
    // OnUpdate may have let the frames run free; the next scene must not inherit that.
    Window::SetPaced(true);
}

bool SplashScene::OnBackButton() {
    // A popup opened now would follow the player into the next scene.
    if (SceneManager::Instance()->IsChangingScene()) return true;
    if (PopupHost::Empty()) {
        PopupHost::Show<QuitGamePopup>();
        return true;
    }
    Application::Quit();
    return false;
}

void SplashScene::RunEntryFlow() {
    RunRoutine(this, CoEntryFlow());
}

Steps SplashScene::CoEntryFlow() {
    // The callback is left empty because this flow waits for the routine itself and goes on below.
    co_yield Co::Wait(RunRoutine(this, CoClaimClientUpdateRewards({})));
    // Reads and clears the flag in one step, so one failed download shows one error. On the first
    // pass after the login the flag is still false and the buttons come up directly.
    if (std::exchange(m_tryingToDownloadContent, false)) {
        co_yield Co::Wait(NetworkErrorPopup::Show(NetworkErrorPopup::Message::ChapterDownloadError));
    }
    InitButtons();
}

Steps SplashScene::CoClaimClientUpdateRewards(Callback<> then) {
    const Ref<Player> player = Player::Instance();
    // Asks for the next bundle after each one is dealt with, so several are handled one after
    // another and `then` runs after the last, or at once if there is none.
    while (const auto bundle = player->MetaGame()->GetBundle(ItemBundle::SourceType::ClientUpdate)) {
        const ClientUpdateNotice notice = GameData::Get()->GetEconomyConfiguration()->clientUpdateNotice;
        // Both keys must be empty for the bundle to be claimed silently; a title or a message
        // alone is enough for the popup.
        if (notice.titleKey.empty() && notice.messageKey.empty()) {
            player->MetaGame()->ClaimBundle(bundle->id);
            co_yield {};
        } else {
            co_yield Co::Wait(PopupHost::Show<ClientVersionUpdatePopup>({{"notice", notice}, {"bundle", *bundle}}));
        }
    }
    then();
}

void SplashScene::InitButtons() {
    Log::Info("Game starts: {}", PlayerLocalData().splashScreenOpened);
    const bool offerSignIn =
        !Player::Instance()->IsSignedIn() && GameData::Get()->GetClientConfiguration()->showFacebookLogin;
    m_hud->SetButtonState(offerSignIn ? ButtonState::SignInVisible : ButtonState::PlayVisible, false);
    // Nothing in the scene sets this back, so OnUpdate keeps the frames paced from here on, even
    // while the buttons are hidden again for a download.
    m_areButtonsUp = true;
    Window::SetPaced(true);
    // Once a launch, and after the button is up, so that it never holds the player back.
    static bool hasTidiedCache = false;
    // The exchange returns false on the first call alone; the static outlives the scene, so a
    // restarted session does not tidy again.
    if (!std::exchange(hasTidiedCache, true)) Invoke(this, [] { engine::RemoveUnusedCacheFiles(); }, 0);
}

void SplashScene::StartGame() {
    Log::Info("Play button clicked, is logged in: {}, is player login system initialized: {}", m_isPlayerLoggedIn,
              PlayerLoginSystem::HasFinished());
    Analytics::Instance()->LogFTUEStep(FTUEStep::SplashPressPlay);
    m_isWaiting = !m_isPlayerLoggedIn;
    m_hud->SetButtonState(ButtonState::Hidden, m_isWaiting);
    if (m_isPlayerLoggedIn) LoadMap();
}

void SplashScene::LoadMap() {
    // Set before the request, so that the failure callback, RunEntryFlow, finds it whenever it
    // comes. LoadMapScene clears it on success.
    m_tryingToDownloadContent = true;
    ContentDatabase::DownloadMandatoryChapterAssets(
        Player::Instance()->CurrentChapterId(), {this, &SplashScene::LoadMapScene}, {this, &SplashScene::RunEntryFlow});
}

void SplashScene::LoadMapScene() {
    m_tryingToDownloadContent = false;
    Log::Info("Entering map");
    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::MAP_VIEW_LOADING);
    if (m_shouldShowIntro) {
        PlayerLocalData().hasSeenIntro = true;
        m_hud->SetButtonState(ButtonState::Hidden, true);
        ReportInitialBalance();
    }

    SceneChangeSettings settings;
    if (m_chapterBackgroundOverrideConfig) {
        // The picture on the splash is handed to the change of scene, so the same chapter
        // background stays up while the map loads.
        settings.backgroundTemplate = m_chapterBackgroundOverrideConfig->backgroundTemplate;
    }
    LoadWorldScene(std::nullopt, settings);
}

void SplashScene::InitBackground(bool animate) {
    const ChapterBackground* found = FindBy(m_chapterBackgrounds, &ChapterBackground::chapterId, CurrentChapterId());
    // Covers two cases: the chapter's background is already up, or none was found and the default
    // is showing, when both pointers are null. Past this line, a missing entry therefore means
    // that an override is up and has to go.
    if (found == m_chapterBackgroundOverrideConfig) return;
    if (!found) {
        ShowDefaultBackground(animate);
    } else if (found->backgroundTemplate) {
        ShowChapterBackground(*found, animate);
    }
}

void SplashScene::ShowChapterBackground(const ChapterBackground& background, bool animate) {
    Destroy(m_chapterBackgroundOverride);
    // Points into m_chapterBackgrounds, so that vector must not be resized or reassigned while an
    // override is up.
    m_chapterBackgroundOverrideConfig = &background;
    m_chapterBackgroundOverride =
        Instantiate(background.backgroundTemplate, m_defaultBackground->GetTransform()->Parent());
    // The chapter's picture goes behind the default one, so fading the default out uncovers it.
    m_chapterBackgroundOverride->GetTransform()->SetAsFirstSibling();

    const auto hideDefault = [this] { m_defaultBackground->SetActive(false); };
    if (animate) {
        FadeOut(m_defaultBackground).OnComplete({this, hideDefault});
    } else {
        hideDefault();
    }
}

void SplashScene::ShowDefaultBackground(bool animate) {
    // An earlier fade may still be running; left alone, it would go on lowering the alpha and
    // switch the default off when done. Alpha is then put back to 1, because a finished fade
    // leaves it at 0.
    Tween::Cancel(m_defaultBackground);
    m_defaultBackground->SetActive(true);
    m_defaultBackground->GetOrAddComponent<CanvasGroup>()->SetAlpha(1);
    m_chapterBackgroundOverrideConfig = nullptr;

    const Ref<SceneObject> old = std::exchange(m_chapterBackgroundOverride, nullptr);
    if (animate) {
        // The old picture lies behind the default as its first sibling. A canvas with a sorting
        // order of its own takes it out of the sibling order, so that its fade can be seen.
        const Ref<Canvas> canvas = old->GetOrAddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(FADING_BACKGROUND_ORDER);
        FadeOut(old);
    }
    Destroy(old, animate ? BACKGROUND_FADE_SECONDS : 0);
}

}  // namespace quillby::game
