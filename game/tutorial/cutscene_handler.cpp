/*
 * Runs the picture behind the story's dialogue: a sharp and a blurred image of one place, and a
 * third image for cross-fades. Callers identify themselves by a lock pointer; the first one in may
 * fade the picture in, and the stage fades out when the last one calls Hide. The Play methods
 * start a script and wait in a coroutine until it is over. Meanwhile tutorial events move the
 * stage between title cards, blurred backgrounds and places. Shared flags such as
 * m_isShowingTitleCard and m_fadeBackground steer the coroutines, so the order in which they are
 * set matters.
 */
#include "game/tutorial/cutscene_handler.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/ui/visual/blur_raw_image.h"
#include "framework/ui/visual/texture_cache.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/character_data.h"
#include "game/content/story/location_data.h"
#include "game/flow_api/game_flow.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_tutorial.h"
#include "shared/config/story/chapter.h"
#include "shared/config/story/progression_configuration.h"
#include "shared/config/story/quest.h"

namespace quillby::game {
namespace {

using CutsceneStep = Analytics::CutsceneStep;

constexpr float CROSS_FADE_PAUSE = 0.2f;

// The map's HUD and camera, as the map's game flow hands them out; off the map each does nothing, or finds nothing.
void SetMapHUDVisible(bool visible) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    if (gameFlow && gameFlow->HudController()) gameFlow->HudController()->SetHUDVisible(visible);
}

// The place the map has zoomed into; empty when none.
std::string MapLocationId() {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    const Ref<ILocationController> locations = gameFlow ? gameFlow->LocationController() : nullptr;
    return locations ? locations->LocationId() : std::string();
}

// Under the map, so that it shows the place once the cutscene ends.
void SetMapLocationBackground(Ref<LocationData> location) {
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    if (!location || !gameFlow || !gameFlow->LocationController()) return;
    gameFlow->LocationController()->SetLocationBackground(location, false);
}

void SetAlpha(Ref<RawImage> image, float alpha) {
    if (image) image->SetColor(image->GetColor().WithAlpha(alpha));
}

std::optional<std::string> LocationOf(const Tutorial::Item* item) {
    // An empty location means that the line names no place, and the stage then keeps the one it
    // has.
    return item && !item->location.empty() ? std::optional(item->location) : std::nullopt;
}

const Tutorial::Item* FirstItem(Ref<FTUETutorial> tutorial) {
    return tutorial && !tutorial->TutorialItems().empty() ? &tutorial->TutorialItems().front() : nullptr;
}

const Tutorial::Item* FirstItem(const FTUE::Entry& entry) {
    return entry ? FirstItem(entry->tutorial) : nullptr;
}

// The first line of a script spoken by the player, in whatever guise.
std::optional<std::string> PlayerIn(Ref<FTUETutorial> tutorial) {
    if (!tutorial) return std::nullopt;
    for (const Tutorial::Item& item : tutorial->TutorialItems()) {
        if (!item.character.empty() && CharacterData::IsPlayerCharacter(item.character)) return item.character;
    }
    return std::nullopt;
}

// The place the world map has zoomed into, if any.
std::optional<std::string> PlaceOnTheMap() {
    const std::string shown = MapLocationId();
    return shown.empty() ? std::nullopt : std::optional(shown);
}

}  // namespace

COMPONENT(CutsceneHandler);

CutsceneHandler::CutsceneHandler() = default;
CutsceneHandler::~CutsceneHandler() = default;

void CutsceneHandler::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(normalBackground);
    FIELD(blurredBackground);
    FIELD(textureBlurring);
}

void CutsceneHandler::Describe(Fields<CutsceneHandler>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
}

void CutsceneHandler::OnAwake() {
    const Ref<RawImage> normal = NormalBackground();
    if (normal) {
        // The cross-fade image is cloned from the normal one, so it has the same size and place,
        // and goes last among its siblings to be drawn over the others. It stays inactive until
        // CoChangeLocation needs it.
        const Ref<SceneObject> copy = Instantiate(normal->GetSceneObject(), GetTransform());
        copy->GetTransform()->SetAsLastSibling();
        copy->SetActive(false);
        m_crossFadeBackground = copy->GetComponent<RawImage>();
        normal->GetSceneObject()->SetActive(false);
    }
    if (BlurredBackground()) BlurredBackground()->GetSceneObject()->SetActive(false);
    EventManager::Register<GameEvents::SceneChanged>(this, &CutsceneHandler::SceneChanged);
    EventManager::Register<GameEvents::TutorialItemShown>(this, &CutsceneHandler::TutorialItemShown);
    EventManager::Register<GameEvents::TutorialLocationChanged>(this, &CutsceneHandler::TutorialLocationChanged);
    SceneChanged();
}

// Everyone who used the stage belonged to the scene that has gone, and so did the blurred copy: the stage starts the
// next scene empty, or a texture that is no more would show as a white sheet over it.
void CutsceneHandler::SceneChanged() {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->SetCamera(Camera::ForInterface());
    // A routine left running could put its lock back into the sets cleared below, and the new
    // scene would then count as covered.
    StopAllRoutines(this);
    m_locks.clear();
    m_tutorialItemShownLocks.clear();
    m_stagingLock = nullptr;
    m_isFadingBackground = false;
    m_isShowingTitleCard = false;
    if (!m_fullScreenBlockers.empty()) {
        // Cleared before the event, so that a listener that asks IsBlockingFullScreen already gets
        // false. The event goes out only when there were blockers to end.
        m_fullScreenBlockers.clear();
        EventManager::Fire<GameEvents::FullScreenBlockingEnded>();
    }
    PutAway();
}

void CutsceneHandler::PutAway() {
    for (const Ref<RawImage>& image : {NormalBackground(), BlurredBackground(), m_crossFadeBackground}) {
        if (image) image->GetSceneObject()->SetActive(false);
    }
}

std::string CutsceneHandler::GetPlayerCharacterId(const Quest* quest) {
    if (!quest) return "CHR_Player";
    // The quest's own host wins, then a player guise speaking in the intro, then one in the outro.
    // A quest with none of these gets the default, like a null quest.
    if (!quest->hostCharacter.empty()) return quest->hostCharacter;
    if (const auto player = PlayerIn(FTUE::GetQuestIntroTutorial(quest->id))) return *player;
    if (const auto player = PlayerIn(FTUE::GetQuestOutroTutorial(quest->id))) return *player;
    return "CHR_Player";
}

bool CutsceneHandler::IsBlockingFullScreen() {
    const Ref<CutsceneHandler> stage = ExistingInstance();
    return stage && !stage->m_fullScreenBlockers.empty();
}

bool CutsceneHandler::IsBlurringReady() const {
    // Without a blurring component there is nothing to wait for; answering false would keep the
    // coroutines waiting forever.
    return !m_objectLinks.textureBlurring || m_objectLinks.textureBlurring->IsReady();
}

// The place as the story has it now, which its levels stand on too: a place staged again once the story has changed its
// picture is blurred anew.
void CutsceneHandler::SetLocation(Ref<LocationData> location) {
    const Ref<Sprite> background = location ? location->Picture() : nullptr;
    const Ref<RawImage> normal = NormalBackground();
    const Ref<RawImage> blurred = BlurredBackground();
    // The blurred copy goes with the scene that made it, so a location staged again after a level is blurred anew.
    const bool hasLostItsCopy = background && blurred && !blurred->GetTexture();
    if (location == m_location && background == m_picture && !hasLostItsCopy) return;
    m_location = location;
    m_picture = background;
    if (!background) {
        if (normal) normal->SetTexture(nullptr);
        if (blurred) blurred->SetTexture(nullptr);
        return;
    }
    const Ref<BlurRawImage> blurring = m_objectLinks.textureBlurring;
    if (blurring) {
        // The id is kept for StageBlurredBackground, which uses it to fetch the blurred copy from
        // the cache.
        m_backgroundCacheId =
            BlurRawImage::PreLoad(background->GetTexture(), blurring->Amount(), blurring->DownScale());
    }
    if (blurred) {
        if (!blurred->IsActiveInHierarchy()) {
            // The picture set below is still sharp, so an image that was off comes on transparent.
            // Otherwise the unblurred place would flash up before its blurred copy is ready.
            SetAlpha(blurred, 0);
            blurred->GetSceneObject()->SetActive(true);
        }
        blurred->SetTexture(background->GetTexture());
        blurred->SetUvRect(background->Uv());
        blurred->SetMaterial(location->LocationMaterial());
        if (blurring) blurring->ForceBlur();
    }
    if (normal) {
        normal->SetTexture(background->GetTexture());
        normal->SetUvRect(background->Uv());
        normal->SetMaterial(location->LocationMaterial());
    }
}

void CutsceneHandler::SetLocationById(const std::string& locationId) {
    if (const Ref<LocationData> location = ContentDatabase::FindLocation(locationId)) SetLocation(location);
}

void CutsceneHandler::PreLoad(const std::string& locationId, Callback<> callback) {
    const Ref<LocationData> location = ContentDatabase::FindLocation(locationId);
    const Ref<Sprite> background = location ? location->Picture() : nullptr;
    const Ref<BlurRawImage> blurring = m_objectLinks.textureBlurring;
    // The callback runs on this path too, so whoever waits for the preload still goes on. A
    // missing picture is logged; a stage without blurring is not.
    if (!background || !blurring) {
        if (!background) Log::Error("Missing level background for location: {}", locationId);
        callback();
        return;
    }
    // Uses the same amount and scale as SetLocation, so that the copy made here is the one asked
    // for there.
    const std::string id = BlurRawImage::PreLoad(background->GetTexture(), blurring->Amount(), blurring->DownScale());
    TextureCache::Instance()->WaitPreLoad(id, [callback](Ref<Texture>) { callback(); });
}

void CutsceneHandler::GiveWorldItsBackground(Ref<LocationData> location) {
    SetMapLocationBackground(location);
}

TweenHandle CutsceneHandler::FadeImage(Ref<RawImage> image, float from, float to, Ease ease) {
    if (!image) return {};
    // Applied at once and not left to the tween's first step, so the image cannot show for a
    // moment at its old alpha.
    SetAlpha(image, from);
    return Tween::Value(image, from, to, BACKGROUND_FADE_DURATION, [image](float alpha) { SetAlpha(image, alpha); })
        .Ease(ease);
}

// A stage that has no place yet, as after coming back from a level, takes the one the map shows: an image without a
// picture would cover the map in white.
Steps CutsceneHandler::CoFadeBackground(const void* lockObject, std::optional<std::string> firstLocation) {
    if (!firstLocation && !m_location) firstLocation = PlaceOnTheMap();
    // A place that is already staged is not set again. For a new one the routine yields once, so
    // that the blur requested by SetLocation can get under way before its readiness is asked.
    if (firstLocation && (!m_location || m_location->Id() != *firstLocation)) {
        SetLocationById(*firstLocation);
        co_yield {};
        co_yield Co::WaitUntil([this] { return IsBlurringReady(); });
    }
    const Ref<RawImage> blurred = BlurredBackground();
    if (blurred) blurred->GetSceneObject()->SetActive(true);
    // Fades when the caller wanted it or when a title card stands on the stage; otherwise the
    // blurred image is simply made opaque in the other branch.
    if (m_isShowingTitleCard || m_fadeBackground) {
        co_yield Co::WaitUntil([this] { return IsBlurringReady(); });
        if (m_isShowingTitleCard) co_yield {};
        m_isFadingBackground = true;
        co_yield Co::Wait(FadeImage(blurred, 0, 1, Ease::OutSine));
        m_isFadingBackground = false;
        // The map's background is swapped only now that the blurred image covers it, so the change
        // is not seen.
        GiveWorldItsBackground(m_location);
        // While a script runs the HUD is left as it is. CoQuestCutscene sets it to m_showHud once
        // the script ends, so this path returns before touching it.
        if (FTUE::IsRunning()) {
            if (NormalBackground()) NormalBackground()->GetSceneObject()->SetActive(false);
            SetBlockingFullScreen(lockObject, true);
            co_return;
        }
    } else {
        SetAlpha(blurred, 1);
        GiveWorldItsBackground(m_location);
    }
    SetMapHUDVisible(m_showHud);
    if (NormalBackground()) NormalBackground()->GetSceneObject()->SetActive(false);
    SetBlockingFullScreen(lockObject, true);
}

void CutsceneHandler::FadeToNormalBackground(const void* lockObject, const std::optional<std::string>& firstLocation) {
    if (firstLocation) SetLocationById(*firstLocation);
    m_isFadingBackground = true;
    FadeImage(NormalBackground(), 0, 1, Ease::OutSine).OnComplete([this, lockObject] {
        // Blocking starts when the fade is complete, because until then the world can still be
        // seen through the picture.
        SetBlockingFullScreen(lockObject, true);
        m_isFadingBackground = false;
    });
}

void CutsceneHandler::FadeToUnblurredBackground() {
    if (const Ref<RawImage> normal = NormalBackground()) {
        // The sharp image is opaque before the blurred one starts to go, so the world does not
        // show through between them.
        normal->GetSceneObject()->SetActive(true);
        SetAlpha(normal, 1);
    }
    m_isFadingBackground = true;
    FadeImage(BlurredBackground(), 1, 0, Ease::OutSine).OnComplete([this] {
        if (BlurredBackground()) BlurredBackground()->GetSceneObject()->SetActive(false);
        m_isFadingBackground = false;
    });
}

// Started and Ended mark the change between no blockers and some. If A and B block, Started fires
// once, for A; A's release fires nothing and B's fires Ended. Releasing a lock that never blocked
// is silent. Started goes out before the lock is inserted, so a listener that asks
// IsBlockingFullScreen at that moment still gets false.
void CutsceneHandler::SetBlockingFullScreen(const void* lockObject, bool isFullScreen) {
    if (isFullScreen) {
        if (m_fullScreenBlockers.empty()) EventManager::Fire<GameEvents::FullScreenBlockingStarted>();
        m_fullScreenBlockers.insert(lockObject);
    } else if (m_fullScreenBlockers.erase(lockObject) && m_fullScreenBlockers.empty()) {
        EventManager::Fire<GameEvents::FullScreenBlockingEnded>();
    }
}

void CutsceneHandler::StageTitleCard(const void* lockObject, const Tutorial::Item& first) {
    if (BlurredBackground()) BlurredBackground()->GetSceneObject()->SetActive(false);
    if (const Ref<RawImage> normal = NormalBackground()) {
        normal->GetSceneObject()->SetActive(true);
        normal->SetColor(Color::WHITE);
        // The place itself, whatever a style or a cross-fade left on the image.
        if (const Ref<Sprite> background = m_location ? m_location->Picture() : nullptr) {
            normal->SetTexture(background->GetTexture());
            normal->SetUvRect(background->Uv());
            normal->SetMaterial(m_location->LocationMaterial());
        }
    }
    m_isShowingTitleCard = true;
    // Assumed until an ordinary line proves otherwise, when TutorialItemShown clears it. If it is
    // still set at the end, the script never left its title card, and CoHandleFadeBackground may
    // have to bring the blurred picture in.
    m_skippedDuringTitleCard = true;
    if (m_fadeBackground) FadeToNormalBackground(lockObject, LocationOf(&first));
}

Routine CutsceneHandler::PlayQuestCutscene(CutsceneType type, const Quest& quest, bool fadeBackground, bool showHud,
                                           bool& hasFTUE, const void* lockObject) {
    // Must be read before the insert on the next line. A stage that someone else already holds has
    // its picture up, so it does not fade in again.
    const bool wasFree = m_locks.empty();
    m_locks.insert(lockObject);
    const bool isIntro = type == CutsceneType::QuestIntro;
    hasFTUE = isIntro ? FTUE::HasQuestIntro(quest.id) : FTUE::HasQuestOutro(quest.id);
    m_fadeBackground = fadeBackground && wasFree;
    m_showHud = showHud;
    // Taken before CoFadeBackground can stage the script's first place, so that
    // CoHandleFadeBackground can tell whether the cutscene moved.
    const Ref<LocationData> before = m_location;

    const Ref<FTUETutorial> script =
        isIntro ? FTUE::GetQuestIntroTutorial(quest.id) : FTUE::GetQuestOutroTutorial(quest.id);
    // The stage is set by the script whether or not it may still show: one already shown plays nothing, and the
    // caller's Hide hands the HUD back.
    const Tutorial::Item* first = FirstItem(script);
    if (first) {
        SetMapHUDVisible(false);
        if (IsTitleCard(first->tutorialTemplate)) {
            StageTitleCard(lockObject, *first);
        } else {
            if (NormalBackground()) NormalBackground()->GetSceneObject()->SetActive(false);
            RunRoutine(this, CoFadeBackground(lockObject, LocationOf(first)));
        }
        FTUE::Instance()->SetStyle(first->style);
    } else {
        if (NormalBackground()) NormalBackground()->GetSceneObject()->SetActive(false);
        RunRoutine(this, CoFadeBackground(lockObject, std::nullopt));
    }
    // The quest goes in as its id and the values worked out here, as the reference may not outlive
    // this call while the routine does.
    return RunRoutine(
        this, CoQuestCutscene(type, quest.id, first != nullptr, GetPlayerCharacterId(quest), before, lockObject));
}

Steps CutsceneHandler::CoQuestCutscene(CutsceneType type, int questId, bool hasScript, std::string playerCharacter,
                                       Ref<LocationData> before, const void* lockObject) {
    co_yield Co::WaitUntil([] { return !SceneManager::Instance()->IsChangingScene(); });
    if (hasScript) {
        // Staging opens before the script starts, or the event for its very first line could be
        // ignored by TutorialItemShown.
        PreCutscene(lockObject);
        if (type == CutsceneType::QuestOutro) {
            FTUE::QuestOutro(questId);
            FTUE::Instance()->SetLeaveCharacter({});
        } else {
            FTUE::QuestIntro(questId);
            FTUE::Instance()->SetLeaveCharacter(playerCharacter);
        }
    }
    if (FTUE::IsRunning()) {
        co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
        SetMapHUDVisible(m_showHud);
    }
    if (hasScript) PostCutscene(lockObject);
    co_yield CoHandleFadeBackground(type, questId, before, lockObject);
}

Steps CutsceneHandler::CoHandleFadeBackground(CutsceneType type, int questId, Ref<LocationData> before,
                                              const void* lockObject) {
    co_yield {};
    const auto progression = GameData::Get()->GetProgressionConfig();
    const Quest* quest = progression ? progression->TryFindQuest(questId) : nullptr;
    const Quest* next = quest && type == CutsceneType::QuestOutro && !quest->nextQuests.empty()
                            ? progression->TryFindQuest(quest->nextQuests.front())
                            : nullptr;
    const bool moved = m_location != before;
    // After an outro that ended where the first of the next quests takes place, the world takes
    // that place. After any other move it goes back to the one from before the cutscene. With no
    // move, a script that never left its title card still gets its blurred picture, if the fade
    // was wanted.
    if (next && moved && m_location && next->locationId == m_location->Id()) {
        GiveWorldItsBackground(ContentDatabase::FindLocation(next->locationId));
    } else if (moved) {
        GiveWorldItsBackground(before);
    } else if (m_skippedDuringTitleCard && m_fadeBackground) {
        RunRoutine(this, CoFadeBackground(lockObject, std::nullopt));
    }
}

TweenHandle CutsceneHandler::Hide(const void* lockObject, bool showHud) {
    SetBlockingFullScreen(lockObject, false);
    // The handle is empty when the lock was not held or others remain: with A and B on the stage,
    // A's Hide just drops A, and B's does the fading. Full-screen blocking by this lock has ended
    // above in either case.
    if (!m_locks.erase(lockObject) || !m_locks.empty()) return {};
    Log::Info("The cutscene stage fades out");
    // A fade-in still under way would fight with the fade-out over the same alphas.
    StopAllRoutines(this);
    SetMapHUDVisible(showHud);
    m_isFadingBackground = true;
    const Ref<RawImage> normal = NormalBackground();
    const Ref<RawImage> blurred = BlurredBackground();
    // The fade starts from whatever the alphas are now. An image caught at 0.5 is at 0.25 when t
    // is 0.5, and one at 0 stays hidden rather than jumping to full.
    const float normalAlpha = normal ? normal->GetColor().a : 0;
    const float blurredAlpha = blurred ? blurred->GetColor().a : 0;
    return Tween::Value(this, 1, 0, BACKGROUND_FADE_DURATION,
                        [normal, blurred, normalAlpha, blurredAlpha](float t) {
                            SetAlpha(normal, normalAlpha * t);
                            SetAlpha(blurred, blurredAlpha * t);
                        })
        .Ease(Ease::InSine)
        .OnComplete([this] {
            m_isFadingBackground = false;
            // Someone may have taken the stage during the fade, and then the images are theirs.
            if (m_locks.empty()) PutAway();
        });
}

void CutsceneHandler::ShowBlurredBackground(const void* lockObject) {
    m_fadeBackground = m_locks.empty();
    m_showHud = true;
    m_locks.insert(lockObject);
    if (NormalBackground()) NormalBackground()->GetSceneObject()->SetActive(false);
    RunRoutine(this, CoFadeBackground(lockObject, std::nullopt));
}

void CutsceneHandler::CancelFadeBackground() {
    m_fadeBackground = false;
    GiveWorldItsBackground(m_location);
}

void CutsceneHandler::ScreenshotTutorialItemShown(const Tutorial::Item& item, const void* /*lockObject*/) {
    const Ref<RawImage> normal = NormalBackground();
    const Ref<RawImage> blurred = BlurredBackground();
    const bool isTitleCard = IsTitleCard(item.tutorialTemplate);
    // Both stay up, as after a cutscene's fade, so that the next line only changes their alphas.
    const auto show = [](const Ref<RawImage>& image, float alpha) {
        if (!image) return;
        image->GetSceneObject()->SetActive(true);
        image->SetColor(Color::WHITE.WithAlpha(alpha));
    };
    show(normal, isTitleCard ? 1 : 0);
    show(blurred, isTitleCard ? 0 : 1);
    // The blurred copy may not have replaced the picture yet.
    if (!isTitleCard && normal && blurred && normal->GetTexture() == blurred->GetTexture() &&
        m_objectLinks.textureBlurring) {
        // The two images share a texture as long as the blurred one still holds the sharp picture.
        m_objectLinks.textureBlurring->ForceBlur();
    }
}

void CutsceneHandler::PreCutscene(const void* lockObject) {
    m_tutorialItemShownLocks.insert(lockObject);
    m_stagingLock = lockObject;
}

void CutsceneHandler::PostCutscene(const void* lockObject) {
    m_tutorialItemShownLocks.erase(lockObject);
    // Another cutscene may have opened its staging since. If A opens and then B, A's end leaves
    // B's lock in place.
    if (m_stagingLock == lockObject) m_stagingLock = nullptr;
}

void CutsceneHandler::TutorialItemShown(const Tutorial::Item& item) {
    if (!IsStaging()) return;
    const void* lockObject = m_stagingLock;
    const bool isTitleCard = IsTitleCard(item.tutorialTemplate);
    if (!isTitleCard && m_isShowingTitleCard) {
        m_skippedDuringTitleCard = false;
        // CoFadeBackground reads m_isShowingTitleCard to choose the fade, which is why the flag is
        // cleared after the routine has been started and not before.
        RunRoutine(this, CoFadeBackground(lockObject, std::nullopt));
        m_isShowingTitleCard = false;
    } else if (isTitleCard && !m_isShowingTitleCard &&
               (item.location.empty() || (m_location && item.location == m_location->Id()))) {
        // Reached only when the card is set in the place already staged, or names none. A card in
        // another place is left to CoChangeLocation, which sets the flag itself.
        m_isShowingTitleCard = true;
        const Ref<RawImage> blurred = BlurredBackground();
        if (blurred && blurred->IsActiveInHierarchy() && blurred->GetColor().a > 0) FadeToUnblurredBackground();
    }
}

void CutsceneHandler::TutorialLocationChanged(const Tutorial::Item& item, Callback<> callback) {
    if (!IsStaging()) return;
    if (m_location && m_location->Id() == item.location) {
        callback();
        return;
    }
    // The routine takes its own copy of the item, because it goes on after this event's reference
    // may be gone.
    RunRoutine(this, CoChangeLocation(item, std::move(callback)));
}

// The old picture is laid over the stage, the new place is made ready below it, and the old one fades away.
Steps CutsceneHandler::CoChangeLocation(Tutorial::Item item, Callback<> callback) {
    const Ref<RawImage> crossFade = m_crossFadeBackground;
    const Ref<RawImage> shown = m_isShowingTitleCard ? NormalBackground() : BlurredBackground();
    if (crossFade && shown) {
        // Texture, crop, material and colour are all copied, so the cover looks just like the
        // image under it and switching it on is not seen.
        crossFade->SetTexture(shown->GetTexture());
        crossFade->SetUvRect(shown->UvRect());
        crossFade->SetMaterial(shown->SharedMaterial());
        crossFade->SetColor(shown->GetColor());
        crossFade->GetSceneObject()->SetActive(true);
    }
    co_yield Co::Wait(CROSS_FADE_PAUSE);
    SetLocationById(item.location);
    co_yield {};
    co_yield Co::WaitUntil([this] { return IsBlurringReady(); });

    // From here to the fade the stage is changed under the cover. Of the sharp and the blurred
    // image one ends up active and the other off, by the kind of the new line.
    FTUE::Instance()->SetStyle(item.style);
    m_isShowingTitleCard = IsTitleCard(item.tutorialTemplate);
    if (const Ref<RawImage> blurred = BlurredBackground()) {
        blurred->SetColor(Color::WHITE.WithAlpha(m_isShowingTitleCard ? 0.0f : 1.0f));
        blurred->GetSceneObject()->SetActive(!m_isShowingTitleCard);
    }
    if (NormalBackground()) NormalBackground()->GetSceneObject()->SetActive(m_isShowingTitleCard);
    if (crossFade) {
        m_isFadingBackground = true;
        co_yield Co::Wait(FadeImage(crossFade, 1, 0, Ease::InOutSine));
        crossFade->GetSceneObject()->SetActive(false);
        m_isFadingBackground = false;
    }
    co_yield Co::Wait(CROSS_FADE_PAUSE);
    callback();
}

Routine CutsceneHandler::PlayCaseEnd(const Chapter& chapter) {
    const FTUE::Entry intro = FTUE::GetCaseEndIntroTutorial(chapter.id);
    const Tutorial::Item* first = FirstItem(intro);
    // The first line is looked at before the script runs, because it decides whether the scene
    // opens on a blurred picture or on a title card.
    StageCaseEnd(first && IsTitleCard(first->tutorialTemplate));
    return RunRoutine(this, CoCaseEnd(chapter.id, false));
}

Routine CutsceneHandler::PlaySecretReportEnd(const SecretReport& secretReport) {
    const FTUE::Entry intro = FTUE::GetSecretReportEndIntroTutorial(secretReport.id);
    // A report without an intro begins with its outro, so that is where the first line comes from.
    const Tutorial::Item* first = FirstItem(intro ? intro : FTUE::GetSecretReportEndOutroTutorial(secretReport.id));
    StageCaseEnd(first && IsTitleCard(first->tutorialTemplate));
    return RunRoutine(this, CoCaseEnd(secretReport.id, true));
}

// Behind a title card nothing fades yet: the card's line brings the picture in.
void CutsceneHandler::StageCaseEnd(bool opensWithTitleCard) {
    if (!opensWithTitleCard) {
        ShowBlurredBackground(this);
        return;
    }
    // CoFadeBackground reads these once the first ordinary line arrives, so they are set although
    // nothing fades now. As in ShowBlurredBackground, the question of a free stage precedes the
    // insert.
    m_showHud = true;
    m_fadeBackground = m_locks.empty();
    m_locks.insert(this);
}

Steps CutsceneHandler::CoCaseEnd(int chapterId, bool isSecretReport) {
    // Staging stays open across both scripts. They are started and waited for in turn; one that
    // does not start leaves nothing running, and its wait ends at once.
    PreCutscene(this);
    if (isSecretReport) {
        FTUE::SecretReportEndIntro(chapterId);
    } else {
        FTUE::CaseEndIntro(chapterId);
    }
    co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
    if (isSecretReport) {
        FTUE::SecretReportEndOutro(chapterId);
    } else {
        FTUE::CaseEndOutro(chapterId);
    }
    co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
    SetMapHUDVisible(false);
    PostCutscene(this);
    // This stops every routine of the stage, this one too, which ends here.
    Hide(this, true);
}

Routine CutsceneHandler::PlayCaseTransition(const Chapter& chapter) {
    // Without a script nothing on the stage is changed and an empty routine comes back.
    if (!FTUE::HasCaseTransition(chapter.id)) return {};
    m_fadeBackground = false;
    m_showHud = false;
    Analytics::Instance()->CaseTransition(CutsceneStep::Started);
    return RunRoutine(this, CoCaseTransition(chapter.id, chapter.startingQuest));
}

// The picture stays for the first quest's intro to take over. A first quest without one would leave it over the map
// for good, so then it fades out here.
Steps CutsceneHandler::CoCaseTransition(int chapterId, int startingQuestId) {
    PreCutscene(this);
    FTUE::CaseTransition(chapterId);
    co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
    // A session that ends during the scene, as when another account's game is loaded, takes the player away with
    // it: the scene was cut off, not watched, and there is no one left to report it for.
    const bool isReported = static_cast<bool>(Player::Instance()->MetaGame());
    if (isReported && FTUE::Instance()->IsSkipping()) Analytics::Instance()->CaseTransition(CutsceneStep::Skipped);
    SetMapHUDVisible(false);
    PostCutscene(this);
    if (isReported) Analytics::Instance()->CaseTransition(CutsceneStep::Finished);
    // Hide fades only for a lock that is held, and this scene took none. With an intro to follow,
    // the Hide below therefore leaves the picture standing; without one, the lock is taken just so
    // that Hide finds it and fades out. A stage that someone else holds is left to them.
    if (m_locks.empty() && !FTUE::HasQuestIntro(startingQuestId)) {
        // A scene that ended on its title card, skipped there, never brought its blurred place in, and with it the
        // place for the world: the world takes it now, as it would have from the scene's next line.
        if (m_isShowingTitleCard) GiveWorldItsBackground(m_location);
        m_locks.insert(this);
    }
    Hide(this, false);
}

Routine CutsceneHandler::PlaySingleLineOfDialogue(const std::string& characterId, const std::string& dialogueKey,
                                                  bool fadeBackground, CharacterSide side, const void* lockObject) {
    if (fadeBackground) ShowBlurredBackground(lockObject);
    // Automatic puts the player on the left and everyone else on the right; an explicit side holds
    // for the player too.
    const bool onLeft = side == CharacterSide::Left ||
                        (side == CharacterSide::Automatic && CharacterData::IsPlayerCharacter(characterId));
    Tutorial script{.isOptionalForAnalytics = true, .alwaysShow = true};
    script.items.push_back({.tutorialTemplate = onLeft ? FTUETemplate::Character : FTUETemplate::CharacterRight,
                            .text = dialogueKey,
                            .character = characterId,
                            .alignment = FTUEAlignment::Middle});
    return RunRoutine(this, CoSingleLine(std::move(script), fadeBackground, lockObject));
}

Steps CutsceneHandler::CoSingleLine(Tutorial script, bool fadeBackground, const void* lockObject) {
    FTUE::ShowDynamic(std::move(script));
    co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
    // Without the fade no lock was taken in PlaySingleLineOfDialogue, so there is none to give
    // back. With it, the routine ends when the fade-out does.
    if (fadeBackground) co_yield Co::Wait(Hide(lockObject, true));
}

}  // namespace quillby::game
