/*
 * Ties a hotspot on the story map to a quest and keeps its plate, tick, icon and pulse in step
 * with the quest's state. SetQuest binds the quest and registers for events; after that
 * UpdateState reads the state again at each quest update and starts Appear, Pulse or Disappear as
 * needed. m_isCompleted and m_isDisappearing keep repeated updates from playing the disappearance
 * again. A tap goes through Clicked, which claims the sub-task, selects the quest or shows a note.
 */
#include "game/story/quest_hotspot.h"
#include "game/backend/player.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/audio/audio_wrapper.h"
#include "game/content/content_database.h"
#include "game/content/data/consumable_data.h"
#include "game/content/story/quest_data.h"
#include "game/services/game_events.h"
#include "game/story/story_quests.h"
#include "game/tutorial/ftue.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr const char* APPEAR_SOUND = "sfx/ui/ui_levelnode_appear";

}  // namespace

COMPONENT(QuestHotspot);

void QuestHotspot::CompletionFxOverride::Describe(Fields<CompletionFxOverride>& fields) {
    FIELD(type);
    FIELD(fx);
}

void QuestHotspot::Describe(Fields<QuestHotspot>& fields) {
    fields.Base<UIView>();
    FIELD(m_arrow);
    FIELD(m_arrowRotationOffset);
    FIELD(m_animator);
    FIELD(m_completionFx);
    FIELD(m_completionFxOverridesSource);
    FIELD(m_completionFxOverrides);
    FIELD(m_pulseRoot);
    FIELD(m_contentRect);
    FIELD(m_clearedCheckmark);
    FIELD(m_showCleared);
    FIELD(m_showClearedInButtonPosition);
    FIELD(m_completionFxAnchor);
    FIELD(m_questHotspotSprites);
    FIELD(m_starSystemAnimation);
    FIELD(m_starSystemFadeGroup);
    FIELD(m_title);
    METHOD(Clicked);
    METHOD(SpawnCompletionParticles);
}

// Its tags are collected when the first quest is bound, not on waking: a hotspot is made inactive and filled later.
void QuestHotspot::OnAwake() {}

void QuestHotspot::OnDestroyed() {
    StopPulse();
    UIView::OnDestroyed();
}

Ref<Sprite> QuestHotspot::StarIcon() {
    const Ref<ConsumableData> stars = ContentDatabase::FindConsumable("Stars");
    return stars ? stars->Icon() : nullptr;
}

bool QuestHotspot::ShouldShowUpcomingSubTask(const quillby::Quest& quest) {
    return StoryId::IsSecrets(quest.id);
}

bool QuestHotspot::IsAnimating() const {
    // The flag covers the time in which CoDisappear still waits for the grind counter and no clip
    // is playing yet.
    return (m_animator && m_animator->IsPlaying()) || m_isDisappearing;
}

bool QuestHotspot::ShowCleared() const {
    return m_showCleared && m_quest && StoryQuests::IsSubTask(*m_quest);
}

// A quest outside the secrets counts as active as soon as it is bound; a secret one must also be
// active in StoryQuests, since it can be on view before it starts.
bool QuestHotspot::IsActiveQuest() const {
    if (!m_quest) return false;
    return !StoryId::IsSecrets(m_quest->id) || StoryQuests::IsActive(m_quest->id);
}

Ref<RectTransform> QuestHotspot::StarTweenTarget() const {
    if (m_quest && m_quest->type == QuestType::Grind && m_grindCounter) return m_grindCounter->StarTweenTarget();
    return m_starSystemAnimation.tweenTarget;
}

std::vector<std::string> QuestHotspot::CompletionFxOverrideTypes() const {
    // A source replaces this hotspot's own list; the two are not merged.
    const auto& overrides = m_completionFxOverridesSource ? m_completionFxOverridesSource->m_completionFxOverrides
                                                          : m_completionFxOverrides;
    std::vector<std::string> types;
    for (const CompletionFxOverride& entry : overrides) types.push_back(entry.type);
    return types;
}

void QuestHotspot::SetQuest(const quillby::Quest* quest, int order, bool instant) {
    // Binding the same quest to a visible hotspot changes nothing, so its animations don't start
    // over. A hidden one is bound again in full.
    if (quest && quest == m_quest && IsActiveInHierarchy()) return;
    // The handlers of the previous quest go first, or each new binding would add another set.
    Unregister();
    m_quest = quest;
    m_order = order;
    SetActive(quest != nullptr);
    m_isCompleted = quest && StoryQuests::IsCompleted(quest->id);
    m_isDisappearing = false;
    if (!m_grindCounter) m_grindCounter = GetComponentInChildren<QuestHotspotGrindCounter>(Inactive::Include);
    if (m_grindCounter) m_grindCounter->SetQuest(quest);
    // A quest that has sub-tasks stops here: it gets no state tags and no event handlers on this
    // hotspot.
    if (!quest || !quest->subTasks.empty()) return;

    if (!m_tagsReloaded) {
        ReloadTags();
        m_tagsReloaded = true;
    }
    UpdateState();
    // A sub-task that was found before comes back as it was left when it was found, its plate gone and its tick on
    // the spot, not as a plate again beside one that has just gone.
    if (m_isCompleted && ShowCleared()) {
        ShowAsCleared();
    } else if (instant) {
        // An instant binding skips the appearing animation and goes straight to the pulse.
        if (m_isInteractable) Pulse();
    } else {
        Appear(m_isInteractable);
    }
    EventManager::Register<GameEvents::QuestsUpdated>(this, [this] {
        if (m_quest) UpdateState();
    });
    EventManager::Register<GameEvents::RefreshFlowsAfterCheatPopupClosed>(this, &QuestHotspot::CheatQuestsUpdated);
    if (StoryQuests::IsStarSystem()) {
        EventManager::Register<GameEvents::StarSystemQuestClaimFlowStarted>(this, &QuestHotspot::OnStarClaimStarted);
        EventManager::Register<GameEvents::QuestCompletedFlowFinished>(this,
                                                                       &QuestHotspot::OnQuestCompletedFlowFinished);
    }
    m_isRegistered = true;
}

// A place's name is written at its full size, as every other is: the plate widens about its middle to hold it, and
// never narrows below the width that it was made with.
void QuestHotspot::FitPlateToTitle() {
    if (!m_title) return;
    const Ref<RectTransform> plate = RectTransform::Of(this);
    // The width and margins are measured once, before any widening; measured later, they would
    // include an earlier title's stretch. With a plate of 200 and a title box of 160 the margins
    // are 40: a title of 150 needs 190 and the plate stays at 200, while one of 230 widens it to
    // 270.
    if (!m_plateWidth) {
        m_plateWidth = plate->Size().x;
        m_titleMargins = *m_plateWidth - RectTransform::Of(m_title->GetSceneObject())->Size().x;
    }
    plate->SetSize(Axis::Horizontal, std::max(*m_plateWidth, m_title->PreferredWidth() + m_titleMargins));
}

void QuestHotspot::Unregister() {
    if (!m_isRegistered) return;
    EventManager::Unregister<GameEvents::QuestsUpdated>(this);
    EventManager::Unregister<GameEvents::RefreshFlowsAfterCheatPopupClosed>(this);
    EventManager::Unregister<GameEvents::StarSystemQuestClaimFlowStarted>(this);
    EventManager::Unregister<GameEvents::QuestCompletedFlowFinished>(this);
    m_isRegistered = false;
}

// Needs a bound quest. It can return early through Disappear, and then the tags after that point
// keep their earlier values.
void QuestHotspot::UpdateState() {
    const quillby::Quest& quest = *m_quest;
    const bool completed = StoryQuests::IsCompleted(quest.id);
    const bool active = IsActiveQuest();
    SetTagContent("isCleared", ShowCleared() && completed);

    bool interactable = true;
    if (!StoryQuests::IsSubTask(quest)) {
        if (!StoryQuests::IsActive(quest.id) && IsActiveInHierarchy()) {
            Disappear();
            return;
        }
    } else {
        // A sub-task is on view just while its group is running: it goes when the group is
        // completed or not active.
        if (StoryQuests::IsCompleted(quest.parentGroup) || !StoryQuests::IsActive(quest.parentGroup)) {
            Disappear();
            return;
        }
        // A cleared sub-task stays in view as found; its level is not there to be played again.
        interactable = !completed && (StoryQuests::HasUnclaimedSubTasks(quest.parentGroup) || active);
    }
    m_isInteractable = interactable;
    SetTagContent("isActive", !completed);
    SetTagContent("isCompleted", completed);
    SetTagContent("interactable", interactable);
    SetTagContent("hotspotTitle", QuestData::GetLocalizationHotspot(quest.id));
    FitPlateToTitle();

    const bool starSystem = StoryQuests::IsStarSystem();
    // Stars are shown for quests outside the secrets that have at least one level. A secret quest
    // under the star system gets no icon at all.
    const bool hasStarCost = starSystem && !StoryId::IsSecrets(quest.id) && quest.LevelCount() > 0;
    SetTagContent("hasStarCost", hasStarCost);
    if (hasStarCost) {
        const Ref<Sprite> icon = StarIcon();
        if (icon) SetTagContent("hotspotIcon", icon);
        // A grind quest hides the icon even when there is one.
        SetTagContent("hotspotIconVisible", icon && quest.type != QuestType::Grind);
    } else if (starSystem) {
        SetTagContent("hotspotIconVisible", false);
    } else if (m_questHotspotSprites) {
        const Ref<Sprite> icon = m_questHotspotSprites->GetSprite(quest.hotspotIcon);
        if (icon) SetTagContent("hotspotIcon", icon);
        SetTagContent("hotspotIconVisible", static_cast<bool>(icon));
    }
    SetTagContent("interactable", interactable);
    // A cleared sub-task neither glows nor pulses, but a tap on it still says that it is done.
    SetTagContent("tappable", interactable || (completed && ShowCleared()));
    SetActive(true);

    // The routine waits between beats while no tween runs, so both are asked; otherwise a pulse at
    // rest would be taken for none.
    const bool pulsing = m_pulseInvoke.IsRunning() || m_tween.IsRunning();
    if (pulsing && !interactable) {
        StopPulse();
        GetTransform()->SetLocalScale(1);
    } else if (!pulsing && interactable && StoryQuests::IsSubTask(quest)) {
        Pulse();
    }

    // This is reached at every update of a completed quest; Disappear's own checks let the
    // animation start once. The other branch is for a sub-task that had gone but is no longer
    // completed: it is brought back.
    if (completed) {
        Disappear();
    } else if (m_isCompleted && m_showCleared && StoryQuests::IsSubTask(quest)) {
        m_isCompleted = false;
        Appear(interactable);
    }
}

// The order of the tests matters: a completed sub-task is answered first, then a waiting claim
// goes before starting a level, and a quest that can do neither gets the plain note.
void QuestHotspot::Clicked() {
    if (!m_quest) return;
    // The tutorial can refuse the tap, and then nothing happens.
    if (!FTUE::TryAction(UIAction::QuestHotspot)) return;
    const quillby::Quest& quest = *m_quest;
    // A cleared sub-task is found already: a tap would play a level that finds it again, or claim it twice, so it
    // says so instead.
    if (StoryQuests::IsSubTask(quest) && StoryQuests::IsCompleted(quest.id)) {
        ShowTooltip(CLEARED_TOOLTIP);
        return;
    }
    // A secret-report sub-task that has not started cannot be claimed, whatever its group has waiting: it says why.
    const bool canClaim = !StoryId::IsSecrets(quest.id) || StoryQuests::IsActive(quest.id);
    if (StoryQuests::IsSubTask(quest) && canClaim && StoryQuests::HasUnclaimedSubTasks(quest.parentGroup)) {
        RunRoutine(this, CoClaimSubTask());
    } else if (IsActiveQuest()) {
        StoryMap::QuestSelected(quest);
        OnQuestSelected(quest);
    } else {
        ShowTooltip({});
    }
}

Steps QuestHotspot::CoClaimSubTask() {
    LoadedMetaGame()->ClaimSubTask(m_quest->id);
    co_yield Co::WaitOrContinue(StoryMap::RefreshFlow(false));
}

void QuestHotspot::ShowTooltip(std::string_view kind) {
    // One note at a time: further taps are ignored while it is open.
    if (PopupHost::IsOpen<DisabledQuestHotspotTooltipPopup>()) return;
    const Ref<DisabledQuestHotspotTooltipPopup> tooltip = PopupHost::Show<DisabledQuestHotspotTooltipPopup>(kind, {});
    // A cleared sub-task's plate has gone: the note stands at its tick.
    const bool atTick = kind == CLEARED_TOOLTIP && m_clearedCheckmark && m_clearedCheckmark->IsActiveInHierarchy();
    if (tooltip) tooltip->SetTarget(atTick ? m_clearedCheckmark : RectTransform::Of(GetSceneObject()));
}

Routine QuestHotspot::Appear(bool shouldPulse) {
    StopPulse();
    SetActive(true);
    if (!m_animator || !m_animator->HasClip("appear")) return nullptr;
    return RunRoutine(this, CoAppear(shouldPulse));
}

Steps QuestHotspot::CoAppear(bool shouldPulse) {
    // The first frame of the clip is applied and held at speed 0, so that the hotspot doesn't show
    // in its final look while it waits its turn. The order spaces the hotspots out: order 3 waits
    // 0.45 seconds. Then the clip plays from its start.
    m_animator->Restart("appear");
    m_animator->Sample();
    m_animator->SetSpeed(0);
    co_yield Co::Wait(m_order * 0.15f);
    m_animator->SetSpeed(1);
    if (const Ref<IAudioWrapper> audio = AudioWrapper::Instance()) audio->PostEvent(APPEAR_SOUND, this);
    m_animator->Restart("appear");
    co_yield Co::Wait(m_animator);
    if (shouldPulse) Pulse();
}

void QuestHotspot::Pulse() {
    // A running tween or routine means that it pulses already; a second routine would beat over
    // the first, and its handle would replace the one that StopPulse needs.
    if (m_tween.IsRunning() || m_pulseInvoke.IsRunning()) return;
    m_pulseInvoke = RunRoutine(this, CoPulse());
}

// Pulsing starts 3 seconds after the map's entry has ended and comes again every 6. The order
// delays each beat, so order 2 follows order 0 by 0.2 seconds and the beat runs along the
// hotspots. The loop has no end of its own; StopPulse ends it.
Steps QuestHotspot::CoPulse() {
    if (StoryMap::IsEntryFlow()) co_yield Co::WaitUntil([] { return !StoryMap::IsEntryFlow(); });
    co_yield Co::Wait(3);
    while (true) {
        if (m_pulseRoot) {
            m_tween = Tween::Scale(m_pulseRoot, 1.1f, 0.2f)
                          .Ease(Ease::InOutSine)
                          .PingPong(4)
                          .Delay(m_order * 0.1f)
                          .Clock(GameTimeManager::DefaultClock());
        }
        co_yield Co::Wait(6);
    }
}

void QuestHotspot::StopPulse() {
    // Stopping the routine alone would let a beat under way play on. The scale is reset because a
    // cancelled tween can leave the root partly enlarged.
    m_pulseInvoke.Stop();
    m_pulseInvoke = {};
    m_tween.Cancel();
    m_tween = {};
    if (m_pulseRoot) m_pulseRoot->SetLocalScale(1);
}

Routine QuestHotspot::Disappear() {
    // The hotspot is going or has gone, so just the tags are refreshed. While the clip still runs,
    // the plate's two tags are left alone so that it isn't switched off in the middle.
    if (m_isCompleted) {
        // Completion is asked of StoryQuests again, because m_isCompleted is also set for a
        // hotspot that went without its quest being completed.
        SetTagContent("isCleared", ShowCleared() && m_quest && StoryQuests::IsCompleted(m_quest->id));
        if (!m_isDisappearing) {
            SetTagContent("isCompleted", false);
            SetTagContent("isActive", false);
        }
        return nullptr;
    }
    if (m_isDisappearing) return nullptr;
    m_isDisappearing = true;
    StopPulse();
    // Set before the routine starts, so that an update during the animation takes the branch
    // above.
    m_isCompleted = true;
    if (m_animator && m_animator->HasClip("disappear")) return RunRoutine(this, CoDisappear());
    // Without the clip no routine will clear the flag, and IsAnimating would stay true.
    m_isDisappearing = false;
    return nullptr;
}

void QuestHotspot::ShowAsCleared() {
    StopPulse();
    if (!m_animator || !m_animator->HasClip("disappear")) return;
    m_animator->Restart("disappear");
    // Moving the clip to its end and sampling it gives the look that follows the disappearance at
    // once, without playing it.
    if (ClipState* state = m_animator->State("disappear")) state->time = state->Length();
    m_animator->Sample();
}

Steps QuestHotspot::CoDisappear() {
    // The counter finishes its own animation first. It is tested again in the wait, as it may be
    // destroyed meanwhile.
    if (m_grindCounter) co_yield Co::WaitUntil([this] { return !m_grindCounter || !m_grindCounter->IsAnimating(); });
    m_animator->Restart("disappear");
    co_yield Co::Wait(m_animator);
    // A cleared sub-task stays in the scene for its tick; any other hotspot is destroyed or merely
    // hidden, as m_destroyOnDisappear says.
    if (!ShowCleared()) {
        if (m_destroyOnDisappear) {
            Destroy(GetSceneObject());
        } else {
            SetActive(false);
        }
    }
    m_isDisappearing = false;
}

// After a cheat the quest may have jumped to any state. A sub-task whose group is not active is
// removed, an active quest stays, and a completed one leaves in the usual way. One that is neither
// is removed, unless it is secret, since a secret one may be shown before it starts.
void QuestHotspot::CheatQuestsUpdated() {
    if (!m_quest) return;
    const quillby::Quest& quest = *m_quest;
    if (StoryQuests::IsSubTask(quest) && !StoryQuests::IsActive(quest.parentGroup)) {
        Destroy(GetSceneObject());
    } else if (StoryQuests::IsActive(quest.id)) {
        return;
    } else if (StoryQuests::IsCompleted(quest.id)) {
        Disappear();
    } else if (!StoryId::IsSecrets(quest.id)) {
        Destroy(GetSceneObject());
    }
}

void QuestHotspot::Fade(float alpha, Ease ease) {
    Ref<CanvasGroup> group = m_starSystemFadeGroup ? m_starSystemFadeGroup : GetOrAddComponent<CanvasGroup>();
    Tween::Alpha(group, alpha, 0.3f).Ease(ease).Clock(GameTimeManager::DefaultClock());
}

// While one quest's star claim plays, the other hotspots fade out; OnQuestCompletedFlowFinished
// brings them back. Both pass over completed ones, so a hotspot that has gone is not faded in
// again.
void QuestHotspot::OnStarClaimStarted(const quillby::Quest& quest) {
    if (m_quest && &quest != m_quest && quest.id != m_quest->id && !m_isCompleted) Fade(0, Ease::InQuad);
}

void QuestHotspot::OnQuestCompletedFlowFinished(const quillby::Quest& quest) {
    if (m_quest && quest.id != m_quest->id && !m_isCompleted) Fade(1, Ease::OutQuad);
}

void QuestHotspot::SetTargetPosition(Vec2 offset) {
    if (m_arrow) {
        // For an offset of (30, 40) the angle is about 53 degrees plus the arrow's own offset, and
        // the length is 50, so an arrow 100 high gets a vertical scale of 0.5. An arrow with no
        // height keeps its scale, which avoids a division by zero.
        m_arrow->SetLocalAngle(std::atan2(offset.y, offset.x) * RAD_TO_DEG + m_arrowRotationOffset);
        const Vec3 scale = m_arrow->LocalScale();
        const float height = m_arrow->Height();
        m_arrow->SetLocalScale({scale.x, height > 0 ? offset.Length() / height : scale.y, scale.z});
    }
    RunRoutine(this, CoPlaceCheckmark(offset));
}

Steps QuestHotspot::CoPlaceCheckmark(Vec2 offset) {
    co_yield Co::Wait(0.0f);
    // The quest is read after the wait, not when the position was set. The checkmark of a secret
    // quest stays where it is.
    if (m_quest && StoryId::IsSecrets(m_quest->id)) co_return;
    if (!m_clearedCheckmark) {
        Log::Warning("Can not find tag for {}", Name());
        co_return;
    }
    // If the arrow serves as the checkmark too, moving it would pull it away from the plate, so it
    // is left alone. Otherwise the mark goes to the arrow's target and keeps its depth.
    if (m_showClearedInButtonPosition || m_clearedCheckmark == m_arrow) co_return;
    const Vec3 local = m_clearedCheckmark->LocalPosition();
    m_clearedCheckmark->SetLocalPosition({offset.x, offset.y, local.z});
}

void QuestHotspot::SetContentRect(Ref<RectTransform> rect) {
    if (!m_contentRect) return;
    if (!rect) {
        m_contentRect->SetActive(false);
        return;
    }
    m_contentRect->SetActive(true);
    // The offsets are measured from the anchors, so the anchors are copied first.
    m_contentRect->SetAnchors(rect->AnchorMin(), rect->AnchorMax());
    m_contentRect->SetLocalRotation(rect->LocalRotation());
    m_contentRect->SetLocalScale(rect->LocalScale());
    m_contentRect->SetOffsets(rect->OffsetMin(), rect->OffsetMax());
    m_contentRect->SetAnchoredPosition(rect->AnchoredPosition());
}

}  // namespace quillby::game

// The type of a field that names the quest hotspot, made here where the class is complete, for the content's records
// that list such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::QuestHotspot>>();
