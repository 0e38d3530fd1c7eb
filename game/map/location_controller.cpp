/*
 * Swaps the world map for a location's picture and back, and carries the player between locations.
 * MoveToLocation either focuses the destination at once or starts CoMoveToLocation, which fades to
 * the map, flies, and fades in the new picture, or only cross-fades pictures when map transitions
 * are not allowed. SetLocationBackground is where pictures are created and replaced; it also hides
 * the map, so fades that need the map behind the picture show it again afterwards. The current id,
 * visuals and location data are shared by these paths, and the id can run ahead of the picture
 * during a move.
 */
#include "game/map/location_controller.h"

#include "engine/animation/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/audio/music_director_events.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/story/location_data.h"
#include "game/content/story/location_visuals.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud_controller.h"
#include "game/map/location_view.h"
#include "game/map/map_view.h"
#include "game/tutorial/cutscene_handler.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Used for the flight and its transition elements, and also as the wait in moves that skip the
// map, so changing it affects both.
constexpr float MOVE_SPEED = 0.2f;
constexpr float LOCATION_FADE_SECONDS = 0.3f;

// Returns null for an empty id, an unknown location or a meta game that is not there yet; callers
// have to check.
const quillby::Location* FindProgressionLocation(const std::string& id) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame && !id.empty() ? metaGame->Progression().FindLocation(id) : nullptr;
}

float MapTransitionThreshold() {
    const auto& config = Player::Instance()->MasterConfiguration();
    // Without a configuration the threshold is 0, and no distance of 0 or more lies below it, so
    // distance alone then never makes a move instant.
    return config ? config->clientConfig.mapTransitionThreshold : 0;
}

void SetWorldInput(bool enabled) {
    WorldMap::SetInputEnabled(enabled, LocationController::MAP_FOCUS_INPUT_LOCK);
}

Ref<CanvasGroup> GroupOf(Ref<LocationVisuals> visuals) {
    return visuals ? visuals->GetSceneObject()->GetOrAddComponent<CanvasGroup>() : nullptr;
}

}  // namespace

COMPONENT(LocationController);

void LocationController::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(fallbackVisuals);
    FIELD(locationBackgroundParent);
    FIELD(mapView);
    FIELD(staticMap);
}

void LocationController::Describe(Fields<LocationController>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
    FIELD(m_zoomInDuration);
    METHOD(TestLocationTransition);
}

void LocationController::OnAwake() {
    ShowMap(true);
}

void LocationController::Init(Ref<IGameFlow> gameFlow) {
    m_gameFlow = gameFlow;
    ShowMap(true);
}

void LocationController::ShowMap(bool visible) {
    if (m_objectLinks.mapView) m_objectLinks.mapView->GetSceneObject()->SetActive(visible);
    if (m_objectLinks.staticMap) m_objectLinks.staticMap->SetActive(visible);
}

// The id can be set before a picture exists, as FocusLocation does; until there is one, callers
// get an empty string.
std::string LocationController::LocationId() const {
    return m_currentLocationVisuals ? m_currentLocationId : std::string();
}

bool LocationController::CanShowMapTransitions() const {
    // The prologue check applies only in the normal game state. In another state, or with no
    // current chapter, transitions are allowed.
    if (m_gameFlow && m_gameFlow->GameState() != meta::GameState::Normal) return true;
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const Chapter* chapter = metaGame ? metaGame->CurrentChapter() : nullptr;
    return !chapter || !chapter->isPrologue;
}

bool LocationController::IsHiddenFromMap(const std::string& locationId) const {
    const quillby::Location* location = FindProgressionLocation(locationId);
    return location && location->hideFromMap;
}

// Null data is logged and changes nothing. The picture is rebuilt only when the data differs from
// the current one, but hiding the map, recording the last visited location and informing the
// cutscene handler happen on every successful call.
void LocationController::SetLocationBackground(Ref<LocationData> data, bool) {
    if (!data) {
        Log::Error("Location data is null");
        return;
    }
    const Ref<LocationVisuals> visualsTemplate = data->Visuals() ? data->Visuals() : m_objectLinks.fallbackVisuals;
    if (!m_currentLocationVisuals || m_currentLocationVisualsData != data) {
        if (m_currentLocationVisuals) Destroy(m_currentLocationVisuals->GetSceneObject());
        m_currentLocationVisuals =
            visualsTemplate ? Instantiate(visualsTemplate, m_objectLinks.locationBackgroundParent) : nullptr;
        m_currentLocationVisualsData = data;
        // Only the shared fallback has to be filled with the location's sprite and material; a
        // location's own visuals are used as they come. With no sprite the image is disabled.
        if (m_currentLocationVisuals && visualsTemplate == m_objectLinks.fallbackVisuals) {
            if (const Ref<Image> picture = m_currentLocationVisuals->GetComponentInChildren<Image>(Inactive::Include)) {
                picture->SetSprite(data->Picture());
                picture->SetMaterial(data->LocationMaterial());
                picture->SetEnabled(static_cast<bool>(data->Picture()));
            }
        }
    }
    ShowMap(false);
    Player::Instance()->Data().localData.lastVisitedLocation = data->Id();
    if (m_objectLinks.locationBackgroundParent) m_objectLinks.locationBackgroundParent->SetActive(true);
    CutsceneHandler::Instance()->SetLocation(data);
}

// The picture is switched off with its parent, not destroyed, so going back to the same location
// reuses it.
void LocationController::HideLocationBackground() {
    ShowMap(true);
    if (m_objectLinks.locationBackgroundParent) m_objectLinks.locationBackgroundParent->SetActive(false);
}

Ref<LocationView> LocationController::FocusLocation(const std::string& locationId) {
    m_currentLocationId = locationId;
    return m_objectLinks.mapView->FocusLocation(locationId, false, 1, false, false, {});
}

bool LocationController::TryFocusChapterStart(int chapterId) {
    const Ref<MapView> map = m_objectLinks.mapView;
    const Ref<SceneObject> start = map->FindDescendant(fmt::format("Chapter_{}_Start", chapterId));
    if (!start) return false;
    // The old id is copied here before the next line empties it, so this order matters. Later,
    // MoveToLocation uses the start object instead of the current id when it picks the locations
    // in between.
    m_transitionToLocationIdOnSceneStart = ChapterStartTransitionInfo{start, m_currentLocationId};
    const std::string locationId = std::exchange(m_currentLocationId, {});
    map->GetSceneObject()->SetActive(true);
    map->FocusMidLocations(start, locationId);
    map->CreateTransitionElements(locationId, {}, 1);
    return true;
}

// The callback runs before this returns for an empty id (with null) and for an instant move, and
// at the end of the routine otherwise. An instant move only focuses the map and does not call
// SetLocationBackground.
Routine LocationController::MoveToLocation(const std::string& locationId, const std::string& hostOverride,
                                           bool keepHudInvisible, Callback<Ref<LocationView>> callback, bool) {
    if (locationId.empty()) {
        Log::Error("Location ID is null");
        callback(nullptr);
        return {};
    }
    const Ref<MapView> map = m_objectLinks.mapView;
    // The comparison is strict: with a threshold of 100, a distance of 80 is instant and one of
    // 100 is flown. Hidden locations and a move to the current location are instant whatever the
    // distance.
    const bool isInstant = IsHiddenFromMap(locationId) || IsHiddenFromMap(m_currentLocationId) ||
                           locationId == m_currentLocationId ||
                           map->GetMoveDistance(locationId, m_currentLocationId) < MapTransitionThreshold();
    if (isInstant) {
        callback(FocusLocation(locationId));
        return {};
    }
    if (m_transitionToLocationIdOnSceneStart && m_transitionToLocationIdOnSceneStart->startTarget) {
        map->FocusMidLocations(m_transitionToLocationIdOnSceneStart->startTarget, locationId);
    } else {
        map->FocusMidLocations(m_currentLocationId, locationId);
    }
    // Set before the flight begins, so a second request for the same destination during it counts
    // as instant and starts no second flight.
    m_currentLocationId = locationId;
    return RunRoutine(this, CoMoveToLocation(locationId, hostOverride, keepHudInvisible, std::move(callback)));
}

// The strings are taken by value because the routine goes on after MoveToLocation has returned,
// when references to the caller's strings might be dangling.
Steps LocationController::CoMoveToLocation(std::string locationId, std::string hostOverride, bool keepHudInvisible,
                                           Callback<Ref<LocationView>> callback) {
    const bool skipMap = !CanShowMapTransitions();
    const Ref<MapView> map = m_objectLinks.mapView;
    const Ref<IHUDController> hud = m_gameFlow ? m_gameFlow->HudController() : nullptr;
    // Input stays locked through all the waits below. No branch returns early, so each one reaches
    // the release near the end.
    SetWorldInput(false);
    const bool useNewTransition = m_gameFlow && m_gameFlow->UseNewMapTransitions();
    if (useNewTransition) map->CreateTransitionElements(locationId, hostOverride, MOVE_SPEED);

    if (skipMap) {
        co_yield Co::Wait(MOVE_SPEED);
    } else {
        ShowMap(true);
        // The picture's fade is started before the HUD's is waited for, so the two overlap and
        // take about 0.3 seconds together rather than 0.6. Only then are the picture's parent and
        // the HUD elements switched off.
        const TweenHandle pictureFade = FadeLocationBackgroundToMap();
        if (hud) co_yield Co::Wait(hud->FadeOutHUD());
        co_yield Co::Wait(pictureFade);
        if (m_objectLinks.locationBackgroundParent) m_objectLinks.locationBackgroundParent->SetActive(false);
        if (hud) hud->SetHUDVisible(false);
        co_yield Co::Wait(0.2f);
    }

    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::CHANGE_LOCATION_ON_MAP);
    Ref<LocationView> view;
    if (skipMap) {
        // Nothing is focused or flown here; the view is only looked up for the callback.
        view = map->GetLocation(locationId);
    } else {
        // Empty means that the map has not reported back yet; true or false says whether the focus
        // was animated. The half-second pause below follows only a true.
        std::optional<bool> animated;
        view = map->FocusLocation(locationId, true, MOVE_SPEED, false, useNewTransition,
                                  [&animated](bool wasAnimated) { animated = wasAnimated; });
        // A flight that another focus cuts short never calls back, and the journey goes on from where that leaves it.
        if (view) co_yield Co::WaitUntil([&animated, map] { return animated.has_value() || !map || !map->IsFlying(); });
        if (animated.value_or(false)) co_yield Co::Wait(0.5f);
    }

    if (skipMap) {
        if (!keepHudInvisible && hud) hud->SetHUDVisible(true);
        co_yield Co::WaitOrContinue(CrossFadeLocationBackground(locationId));
    } else {
        // The view's own data comes first, then the content database. This call hides the map, so
        // it is shown again right after to lie behind the picture while that fades in.
        if (view) SetLocationBackground(view->Data() ? view->Data() : ContentDatabase::FindLocation(locationId), false);
        ShowMap(true);
        if (m_objectLinks.locationBackgroundParent) m_objectLinks.locationBackgroundParent->SetActive(true);
        if (!keepHudInvisible && hud) hud->SetHUDVisible(true);
        const TweenHandle pictureFade = FadeIn();
        if (hud) co_yield Co::Wait(hud->FadeInHUD());
        co_yield Co::Wait(pictureFade);
        // FadeIn hides the map when its tween completes, but without visuals it returns an empty
        // handle; this line covers that case too.
        ShowMap(false);
    }

    map->DestroyTransitionElements();
    // Set again because FocusLocation or another move may have changed it during the waits. The
    // callback comes last, once input is released, and gets null if no view was found.
    m_currentLocationId = locationId;
    SetWorldInput(true);
    callback(view);
}

// An empty id has nothing to preload, so the callback runs at once.
void LocationController::WaitLocationBackgroundTextureCaching(const std::string& locationId, Callback<> callback) {
    if (locationId.empty()) {
        callback();
        return;
    }
    CutsceneHandler::Instance()->PreLoad(locationId, std::move(callback));
}

// Sets alpha to 0 immediately, so the picture is not seen before the fade. Without visuals the
// handle is empty and the map is not hidden by this method.
TweenHandle LocationController::FadeIn() {
    const Ref<CanvasGroup> group = GroupOf(m_currentLocationVisuals);
    if (!group) return {};
    group->SetAlpha(0);
    return Tween::Value(group, 0, 1, LOCATION_FADE_SECONDS, [group](float alpha) { group->SetAlpha(alpha); })
        .Ease(Ease::InOutSine)
        .OnComplete({this, [this] { ShowMap(false); }});
}

TweenHandle LocationController::FadeMapToLocationBackground(const std::string& locationId) {
    SetLocationBackground(ContentDatabase::FindLocation(locationId), false);
    ShowMap(true);
    if (m_objectLinks.locationBackgroundParent) m_objectLinks.locationBackgroundParent->SetActive(true);
    return FadeIn();
}

// Starts from the current alpha, so a half-faded picture does not jump. The picture's parent stays
// active afterwards; switching it off is up to the caller.
TweenHandle LocationController::FadeLocationBackgroundToMap() {
    ShowMap(true);
    const Ref<CanvasGroup> group = GroupOf(m_currentLocationVisuals);
    if (!group) return {};
    return Tween::Value(group, group->Alpha(), 0, LOCATION_FADE_SECONDS,
                        [group](float alpha) { group->SetAlpha(alpha); })
        .Ease(Ease::InOutSine);
}

Routine LocationController::CrossFadeLocationBackground(const std::string& locationId) {
    const Ref<LocationData> data = ContentDatabase::FindLocation(locationId);
    if (m_currentLocationVisuals && data && m_currentLocationVisualsData == data) return {};
    const Ref<LocationVisuals> previous = m_currentLocationVisuals;
    const Ref<LocationData> previousData = m_currentLocationVisualsData;
    // Kept aside, so that setting the new picture does not destroy the old one.
    m_currentLocationVisuals = nullptr;
    SetLocationBackground(data, false);
    // With unknown data or no template there is no new picture, so the old one and its data are
    // put back together. Restoring just one would break the same-location check above.
    if (!m_currentLocationVisuals) {
        m_currentLocationVisuals = previous;
        m_currentLocationVisualsData = previousData;
        return {};
    }
    return RunRoutine(this, CoCrossFade(previous));
}

Steps LocationController::CoCrossFade(Ref<LocationVisuals> previous) {
    // The caller has made sure that the new visuals exist, so the group is not null. The previous
    // picture may be, when nothing was shown before.
    const Ref<CanvasGroup> group = GroupOf(m_currentLocationVisuals);
    group->SetAlpha(0);
    for (int frame = 0; frame < 3; ++frame) co_yield {};
    co_yield Co::Wait(Tween::Value(group, 0, 1, LOCATION_FADE_SECONDS, [group](float alpha) {
                          group->SetAlpha(alpha);
                      }).Ease(Ease::InOutSine));
    // The old picture is kept until the new one is fully opaque, so no gap shows between them.
    if (previous) Destroy(previous->GetSceneObject());
}

void LocationController::TestLocationTransition() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) return;
    const quillby::Location* current = FindProgressionLocation(m_currentLocationId);
    const std::string currentMain = current ? current->MainLocationId() : m_currentLocationId;
    std::vector<std::string> candidates;
    for (const auto& [id, location] : metaGame->Progression().locations) {
        // Locations that share the current main location are left out, so the test goes somewhere
        // else in the world.
        if (location.MainLocationId() != currentMain) candidates.push_back(id);
    }
    if (candidates.empty()) return;
    const std::string there = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    RunRoutine(this, CoTestLocationTransition(there, m_currentLocationId));
}

// The return trip begins only after the outward one has ended, since both change the current id
// and the picture.
Steps LocationController::CoTestLocationTransition(std::string there, std::string back) {
    co_yield Co::WaitOrContinue(MoveToLocation(there, {}, true, {}, false));
    co_yield Co::WaitOrContinue(MoveToLocation(back, {}, true, {}, false));
}

}  // namespace quillby::game
