/*
 * Runs the research board's life on the map: when it is built, faded in, faded out and torn down.
 * Show clears the old pictures, builds the board for the quest's collection, adds a hotspot and
 * starts the appearance; the QuestsUpdated event leads to the fade out once the quest is no longer
 * active. The fades are routines that wait on the shared appearance state, so an appearance asked
 * for during a fade out begins after it. Pictures are replaced with each new quest, while hotspots
 * stay until Clear.
 */
#include "game/story/quest_target_research_view.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "game/story/case/suspect_profile_view.h"
#include "game/story/quest_hotspot.h"
#include "game/story/story_quests.h"
#include "game/story/story_visuals.h"

namespace quillby::game {

COMPONENT(QuestTargetResearchView);

void QuestTargetResearchView::Describe(Fields<QuestTargetResearchView>& fields) {
    fields.Base<UIView>();
    FIELD(m_itemIcons);
    FIELD(m_placeHolders);
    FIELD(m_hotspotContainer);
    FIELD(m_suspectContainer);
    FIELD(m_evidenceContainer);
    FIELD(m_hotspotTemplate);
    FIELD(m_suspectProfileTemplate);
    FIELD(m_caseItemPhotoTemplate);
    FIELD(m_locationImage);
    FIELD(m_fadeInOut);
}

bool QuestTargetResearchView::IsResearchLocation(const std::string& locationId) {
    return std::ranges::find(RESEARCH_LOCATIONS, locationId) != RESEARCH_LOCATIONS.end();
}

void QuestTargetResearchView::OnAwake() {
    UIView::OnAwake();
    Init();
    EventManager::Register<GameEvents::QuestsUpdated>(this, &QuestTargetResearchView::UpdateState);
}

void QuestTargetResearchView::OnDestroyed() {
    CleanUp();
    UIView::OnDestroyed();
}

void QuestTargetResearchView::Init() {
    // A second run would enter the placeholders in the list twice.
    if (m_isInitialized) return;
    m_isInitialized = true;
    // The placeholders count as board pictures, so the first CleanUp removes them before real ones
    // are pinned.
    m_dynamicObjectList.insert(m_dynamicObjectList.end(), m_placeHolders.begin(), m_placeHolders.end());
    SetActive(false);
}

bool QuestTargetResearchView::ShouldShow(const quillby::Quest& quest) const {
    return quest.grindAmount > 0 && quest.type == QuestType::Grind && IsResearchLocation(quest.locationId);
}

// Destroys the pictures but not the hotspots, and forgets the quest, so the next Show builds anew
// even for the same one.
void QuestTargetResearchView::CleanUp() {
    m_quest = nullptr;
    for (const Ref<SceneObject>& object : m_dynamicObjectList) {
        if (object) Destroy(object);
    }
    m_dynamicObjectList.clear();
}

void QuestTargetResearchView::Show(IQuestListView& questListView, const quillby::Quest& quest, bool isInit, bool) {
    // A quest already on the board is left alone, so repeated calls neither rebuild it nor restart
    // its fade.
    if (m_quest && m_quest->id == quest.id) return;
    CleanUp();
    m_questListView = &questListView;
    SetActive(true);
    // Set after CleanUp, which resets it to null.
    m_quest = &quest;
    const Ref<ILocationController> controller = questListView.LocationController();
    m_locationVisuals = controller ? controller->CurrentLocationVisuals() : nullptr;

    const ProgressionConfiguration* progression = StoryQuests::Progression();
    const Chapter* chapter = progression ? progression->FindChapter(StoryId::ChapterFromId(quest.id)) : nullptr;
    // A quest without a collection gets no pictures, but its hotspot is still shown.
    if (const Collection* collection = ResolveCollection(chapter, quest)) BuildBoard(*chapter, *collection);
    ShowHotspot(quest, isInit, false);
    Appear(!m_fadeInOut);
}

void QuestTargetResearchView::ShowHotspot(const quillby::Quest& quest, bool instant, bool) {
    if (StoryQuests::IsSubTask(quest)) return;
    // Hotspots may have been destroyed elsewhere; their dead references are dropped before the
    // search, which keeps to one hotspot per quest id.
    std::erase_if(m_questHotspots, [](const Ref<QuestHotspot>& hotspot) { return !hotspot; });
    if (!GetQuestHotspot(quest.id)) CreateQuestHotspot(quest, instant);
}

void QuestTargetResearchView::CreateQuestHotspot(const quillby::Quest& quest, bool instant) {
    const Ref<QuestHotspot> hotspot = Instantiate(m_hotspotTemplate, m_hotspotContainer, Keep::Local);
    // The container's origin is the default, used when the location has no "Evidence" spot.
    hotspot->GetTransform()->SetLocalPosition({});
    if (m_locationVisuals) {
        if (const Ref<QuestHotspotPlaceholder> evidence = m_locationVisuals->FindHotspot("Evidence")) {
            hotspot->SetTargetPosition(evidence->TargetPosition());
        }
    }
    hotspot->SetQuest(&quest, 0, instant);
    m_questHotspots.push_back(hotspot);
}

void QuestTargetResearchView::UpdateState() {
    if (!m_quest) return;
    if (StoryQuests::IsActive(m_quest->id)) {
        if (m_questListView) Show(*m_questListView, *m_quest, false, false);
        return;
    }
    // Forgotten first, so further updates during the three seconds do not come back here.
    m_quest = nullptr;
    Disappear(false, 3);
}

void QuestTargetResearchView::Appear(bool immediate) {
    if (immediate) {
        m_appearance.SetVisible(true);
        return;
    }
    // When the board is already visible or appearing, no second routine is started.
    if (m_appearance.State() == Appearance::AnimState::Disappearing ||
        m_appearance.State() == Appearance::AnimState::Hidden) {
        RunRoutine(this, CoAppear());
    }
}

void QuestTargetResearchView::FadeTo(float alpha, float seconds, Ease ease) {
    // The running fade is stopped first, or two tweens would write the same alpha.
    m_fade.Cancel();
    m_fade = Tween::Alpha(GetOrAddComponent<CanvasGroup>(), alpha, seconds)
                 .Ease(ease)
                 .Clock(GameTimeManager::DefaultClock());
}

Steps QuestTargetResearchView::CoAppear() {
    if (m_appearance.IsDisappearing()) {
        co_yield Co::WaitUntil([this] { return !m_appearance.IsDisappearing(); });
        // The fade out ends by switching the object off, so it must be switched on again before
        // fading in.
        SetActive(true);
    }
    m_appearance.Appearing();
    GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
    FadeTo(1, 0.35f, Ease::OutSine);
    co_yield Co::Wait(m_fade);
    m_appearance.SetVisible(true);
}

// Returns null when there is nothing to wait for: an instant change is done at once, and a board
// already hidden or on its way out starts no second routine.
Routine QuestTargetResearchView::Disappear(bool instant, float waitSeconds) {
    const auto state = m_appearance.State();
    if (!instant && (state == Appearance::AnimState::Disappearing || state == Appearance::AnimState::Hidden)) {
        return nullptr;
    }
    if (instant) {
        SetActive(false);
        m_appearance.SetVisible(false);
        m_isDisappearing = false;
        return nullptr;
    }
    return RunRoutine(this, CoDisappear(waitSeconds));
}

Steps QuestTargetResearchView::CoDisappear(float waitSeconds) {
    // Set before any waiting, so IsDisappearing also covers the delay, not just the fade.
    m_isDisappearing = true;
    if (m_appearance.IsAppearing()) co_yield Co::WaitUntil([this] { return !m_appearance.IsAppearing(); });
    m_appearance.Disappear();
    if (waitSeconds > 0) {
        co_yield Co::Wait(waitSeconds);
        // If the state changed during the wait, for example through an immediate Appear, the board
        // stays and the fade is given up.
        if (!m_appearance.IsDisappearing()) {
            m_isDisappearing = false;
            co_return;
        }
    }
    GetOrAddComponent<CanvasGroup>()->SetAlpha(1);
    FadeTo(0, 0.3f, Ease::OutSine);
    co_yield Co::Wait(m_fade);
    // The hotspots' own animations must finish before the object is switched off below.
    co_yield Co::WaitUntil([this] {
        return std::ranges::none_of(m_questHotspots, [](const Ref<QuestHotspot>& h) { return h && h->IsAnimating(); });
    });
    Disappear(true, 0);
    m_isDisappearing = false;
}

Routine QuestTargetResearchView::Hide(bool isInit) {
    // Shown again, the same quest builds its board anew.
    m_quest = nullptr;
    return Disappear(isInit || !m_fadeInOut, 0);
}

Ref<QuestHotspot> QuestTargetResearchView::GetQuestHotspot(int questId) const {
    const auto found = std::ranges::find_if(m_questHotspots, [questId](const Ref<QuestHotspot>& hotspot) {
        // Destroyed hotspots and those without a quest are passed over.
        return hotspot && hotspot->Quest() && hotspot->Quest()->id == questId;
    });
    return found != m_questHotspots.end() ? *found : nullptr;
}

// Unlike CleanUp, this removes the hotspots too, and hides the board at once without a fade.
void QuestTargetResearchView::Clear() {
    Disappear(true, 0);
    CleanUp();
    for (const Ref<QuestHotspot>& hotspot : m_questHotspots) {
        if (hotspot) Destroy(hotspot->GetSceneObject());
    }
    m_questHotspots.clear();
}

}  // namespace quillby::game
