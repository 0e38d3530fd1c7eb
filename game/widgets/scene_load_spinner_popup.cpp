/*
 * Covers a scene change and holds it until the needed bundles are settled. CoAppear brings the
 * cover in, then waits for CoCheckMissingAssets, which may hand over to CoOfferDownload to ask the
 * player and download. On each path the check ends in FinishAssetCheck, which sets the two flags
 * that WaitingForAssets and WasAssetsDownloaded report. What the screen shows, be it splash,
 * texture, hint or logo, is switched through content tags.
 */
#include "game/widgets/scene_load_spinner_popup.h"

#include "engine/animation/animation.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "framework/input/input_manager.h"
#include "game/audio/audio_utils.h"
#include "game/backend/player.h"
#include "game/content/asset_update_system.h"
#include "game/content/bundles/asset_bundle_downloader.h"
#include "game/content/bundles/asset_bundle_manager.h"
#include "game/content/content_database.h"
#include "game/widgets/asset_download_popup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr float SPINNER_FADE_SECONDS = 0.25f;
constexpr char HINT_GROUP[] = "LOADING_HINTS/";

// Outside the normal game state the current secret report takes the chapter's place. With no story
// at all the list is empty, and nothing is required.
std::vector<std::string> RequiredBundles(const meta::MetaGame& metaGame) {
    const StoryContent* story = metaGame.CurrentChapter();
    if (metaGame.GameState() != meta::GameState::Normal) story = metaGame.CurrentSecretReport();
    return story ? story->requiredBundles : std::vector<std::string>();
}

void Slide(Ref<Transform> element, float distance, float seconds, Ease ease) {
    // The target is worked out from where the element stands now, so slides add up: from x = 100 a
    // distance of 50 leads to 50, and the next one starts there.
    Tween::MoveLocalX(element, element->LocalPosition().x - distance, seconds)
        .Ease(ease)
        .Clock(GameTimeManager::DefaultClock());
}

}  // namespace

// A type of its own lets the header declare CoOfferDownload without knowing ContentDatabase.
struct SceneLoadSpinnerPopup::Download : ContentDatabase::DownloadPlan {};

COMPONENT(SceneLoadSpinnerPopup);

void SceneLoadSpinnerPopup::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(disappear);
}

void SceneLoadSpinnerPopup::Hint::Describe(Fields<Hint>& fields) {
    FIELD(sprite);
    FIELD(text);
}

void SceneLoadSpinnerPopup::Describe(Fields<SceneLoadSpinnerPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_hints);
    FIELD(m_backgroundContainer);
    FIELD(m_slidingElements);
    FIELD(m_slideSpeed);
    FIELD(m_isBackgroundVisible);
    METHOD(ShowNextHint);
    METHOD(IntroAudioClose);
    METHOD(RunDebug);
}

void SceneLoadSpinnerPopup::CheckContent(ContentCheck& check) {
    // The key is put together as in ShowNextHint, so the check looks for the very text that would
    // be shown.
    for (const Hint& hint : m_hints) check.Expect("text", HINT_GROUP + hint.text);
}

void SceneLoadSpinnerPopup::OnAwake() {
    // CoFade uses the group without testing it, so one is added where the object has none.
    m_canvasGroup = GetOrAddComponent<CanvasGroup>();
    SpinnerPopup::OnAwake();
    // The logo, until the scene manager says which change this covers.
    ShowHint(std::nullopt, typeid(void));
    EventSystem::CancelPresses();
    // The back key is for nothing that it covers: a question asked by the scene behind it would be left over the next.
    InputManager::AddBackButtonHandler({this, [] { return true; }});
}

void SceneLoadSpinnerPopup::SetBackgroundVisible(bool isVisible) {
    // Remembered because SetBackground with a texture reads it to choose between the two tags. Set
    // the visibility first, then the background.
    m_isBackgroundVisible = isVisible;
    SetTagContent("backgroundVisible", isVisible);
    SetTagContent("showSplashBackground", isVisible);
}

void SceneLoadSpinnerPopup::SetBackground(Ref<Texture> texture, Ref<Material> material) {
    SetTagContent("background", texture);
    // While the background is visible exactly one of the two tags is on: the texture's if there is
    // one, otherwise the splash. While it is hidden both are off.
    SetTagContent("showSplashBackground", m_isBackgroundVisible && !texture);
    SetTagContent("backgroundVisible", m_isBackgroundVisible && texture);
    if (material) SetTagContent("material", material);
}

void SceneLoadSpinnerPopup::SetBackground(Ref<SceneObject> backgroundTemplate) {
    // The instance stands in for both the splash and the texture, whatever m_isBackgroundVisible
    // says.
    SetTagContent("showSplashBackground", false);
    SetTagContent("backgroundVisible", false);
    const Ref<SceneObject> background = Instantiate(backgroundTemplate, m_backgroundContainer);
    background->GetTransform()->SetAsFirstSibling();
    if (const Ref<UIView> view = background->GetComponent<UIView>()) view->SetTagContent("isSceneLoadScreen", true);
}

bool SceneLoadSpinnerPopup::ShowHint(std::optional<std::type_index> /*from*/, std::type_index /*to*/) {
    SetTagContent("hintVisible", false);
    SetTagContent("logoVisible", true);
    return false;
}

void SceneLoadSpinnerPopup::ShowNextHint() {
    if (m_hints.empty()) return;
    // A reference into the player's local data, so the increment below is stored and the next
    // loading screen goes on with the next hint.
    int& index = Player::Instance()->Data().localData.loadingHintIndex;
    // Also does the wrapping: after the last of three hints the stored index is 3, and the next
    // call starts again at 0. A list that has become shorter is caught the same way.
    if (index < 0 || index >= std::ssize(m_hints)) index = 0;
    const Hint& hint = m_hints[index++];

    SetTagContent("hintSprite", hint.sprite);
    SetTagContent("hintText", HINT_GROUP + hint.text);
    SetTagContent("hintVisible", true);
    SetTagContent("logoVisible", false);
}

void SceneLoadSpinnerPopup::IntroAudioClose() {
    if (AudioUtils::Instance()->IsSoundEnabled()) GameSpecificAudioMixer::SetMusicOn(false, AudioUtils::FADE_DURATION);
}

void SceneLoadSpinnerPopup::RunDebug() {
    RunRoutine(this, CoAppear());
    Invoke(this, {this, &SceneLoadSpinnerPopup::Close}, 3);
}

Steps SceneLoadSpinnerPopup::CoAppear() {
    co_yield m_animator ? CoSlideIn() : CoFade(0, 1);
    co_yield Co::Wait(RunRoutine(this, CoCheckMissingAssets()));
    // Whoever waits for the popup to appear thus also waits for the player's answer and for the
    // download.
    OnAppeared();
}

Steps SceneLoadSpinnerPopup::CoDisappear() {
    // The new scene's first frames are its slowest, and would eat the start of the motion.
    for (int frame = 0; frame < 3; ++frame) co_yield {};
    co_yield m_animator ? CoSlideOut() : CoFade(1, 0);
    OnDisappeared();
}

Steps SceneLoadSpinnerPopup::CoSlideIn() {
    const float seconds = m_animator->Length(m_animations.appear);
    for (size_t index = 0; index < m_slidingElements.size(); ++index) {
        // The second element travels the full distance and the others half of it, which gives
        // depth. At speed 100 and a clip of 0.5 seconds that is 50 against 25.
        const float depth = index == 1 ? 1.0f : 0.5f;
        Slide(m_slidingElements[index], depth * m_slideSpeed * seconds, seconds, Ease::OutQuad);
    }
    co_yield {};
    m_animator->Play(m_animations.appear);
    IntroAudioClose();
    co_yield Co::Wait(m_animator);
}

Steps SceneLoadSpinnerPopup::CoSlideOut() {
    const float seconds = m_animator->Length(m_animations.disappear);
    for (const Ref<Transform>& element : m_slidingElements) {
        // Goes on in the same direction from where the slide in ended, with one distance for all:
        // at speed 100 and 0.5 seconds, 100.
        Slide(element, 2 * m_slideSpeed * seconds, seconds, Ease::InQuad);
    }
    IntroAudioClose();
    m_animator->Play(m_animations.disappear);
    co_yield Co::Wait(m_animator);
}

Steps SceneLoadSpinnerPopup::CoFade(float from, float to) {
    // A fade still running would go on changing the alpha against the new one.
    Tween::Cancel(m_canvasGroup);
    m_canvasGroup->SetAlpha(from);
    co_yield Co::Wait(Tween::Alpha(m_canvasGroup, to, SPINNER_FADE_SECONDS)
                          .Ease(Ease::InOutSine)
                          .Clock(GameTimeManager::DefaultClock()));
}

Steps SceneLoadSpinnerPopup::CoCheckMissingAssets() {
    const Ref<Player> player = Player::Instance();
    // Without a meta game there is no chapter to ask about, so the change may go on unchecked.
    if (player->IsRestartingSession() || !player->MetaGame()) {
        FinishAssetCheck(true);
        co_return;
    }

    const auto plan = ContentDatabase::GetBundlesToDownload(RequiredBundles(*player->MetaGame()));
    if (plan && !plan->bundles.empty()) {
        co_yield CoOfferDownload({*plan});
    } else {
        // Two cases meet here: an empty plan means that nothing is missing and lets the change go
        // on, while no plan at all stops it.
        FinishAssetCheck(plan.has_value());
    }
}

// The plan is taken by value, because the routine needs it across its waits, after the caller's
// copy may be gone.
Steps SceneLoadSpinnerPopup::CoOfferDownload(Download download) {
    // The member keeps WaitingForAssets true while this popup exists, even once m_waitingForAssets
    // is cleared.
    const auto popup = m_assetDownloadPopup = PopupHost::Instantiate<AssetDownloadPopup>({{"askAnyway", true}});
    // Shared with the button callbacks, which can outlive this routine. Empty means not answered
    // yet.
    const auto answer = std::make_shared<std::optional<bool>>();
    popup->SetContent({{"downloadSize", download.size},
                       {"askAnyway", true},
                       {"OnYes", [answer] { *answer = true; }},
                       {"OnNo", [answer] { *answer = false; }}});
    co_yield Co::WaitUntil([&] { return answer->has_value() || !popup; });
    // An empty answer is not equal to true either, so a popup that vanished unanswered counts as a
    // no.
    if (*answer != true) {
        if (popup) popup->Close();
        FinishAssetCheck(false);
        co_return;
    }

    const auto operation =
        AssetBundleManager::Downloader()->DownloadFiles("AssetBundlePackageLoading", download.bundles);
    // The loop follows the operation and not the popup, so the download carries on if the popup
    // goes away.
    while (operation->state == DownloadingOperation::States::Active) {
        // Progress is a fraction of the whole: 0.25 of 8,000,000 bytes shows as 2,000,000.
        if (popup) popup->SetDownloadedBytes(std::llround(operation->progress * static_cast<double>(download.size)));
        co_yield {};
    }
    co_yield Co::Wait(AssetUpdateSystem::Instance()->CheckUpdatedAssets());

    const bool isComplete = operation->state == DownloadingOperation::States::Complete;
    if (popup && isComplete) popup->SetFinished();
    if (popup && !isComplete) popup->SetError();
    co_yield Co::Wait(popup);
    FinishAssetCheck(isComplete);
}

void SceneLoadSpinnerPopup::FinishAssetCheck(bool mayContinue) {
    m_waitingForAssets = false;
    // True also when nothing had to be downloaded.
    m_wasDownloaded = mayContinue;
}

}  // namespace quillby::game
