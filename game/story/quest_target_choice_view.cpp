/*
 * Presents a choice quest as a set of characters, with hotspots for the active sub-tasks that may
 * be shown, and locks the hotspots' buttons as soon as one is picked. Show passes a group to
 * SetChoices, which builds the figures, hides the HUD, plays the entrance and makes the hotspots.
 * If other figures are already up, it first runs HideChoices and is called again from the
 * callback. QuestsUpdated leads to an animated hide once the group quest is no longer active, and
 * Hide brings the HUD back.
 */
#include "game/story/quest_target_choice_view.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/ui/controls/button.h"
#include "framework/ui/popup.h"
#include "game/content/story/character_data.h"
#include "game/content/story/quest_data.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/story_quests.h"
#include "game/story/story_visuals.h"

namespace quillby::game {

COMPONENT(QuestTargetChoiceView);

void QuestTargetChoiceView::Describe(Fields<QuestTargetChoiceView>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_characterContainers);
    FIELD(m_hotspots);
    FIELD(m_hotspotTemplate);
}

void QuestTargetChoiceView::OnAwake() {
    UIView::OnAwake();
    Init();
    EventManager::Register<GameEvents::QuestsUpdated>(this, &QuestTargetChoiceView::UpdateState);
}

void QuestTargetChoiceView::Init() {
    if (m_isInitialized) return;
    m_isInitialized = true;
    for (const Ref<RectTransform>& anchor : m_hotspots) {
        if (anchor) anchor->SetActive(false);
    }
    SetActive(false);
}

bool QuestTargetChoiceView::ShouldShow(const Quest& quest) const {
    return quest.IsChoiceQuest();
}

void QuestTargetChoiceView::Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) {
    // Kept before SetChoices runs, which reaches the HUD through it.
    m_questListView = &questListView;
    Init();
    if (!quest.subTasks.empty()) {
        m_groupQuest = &quest;
        SetChoices(quest, isInit, showCleared);
        UpdateState();
    }
    m_quests.push_back(&quest);
    // SetChoices has already made the group's hotspots if it built new figures, and HasHotspot
    // prevents doubles. If it kept the same figures it returned early, and this call makes the
    // hotspots that are still missing.
    if (!m_isTransitioningVisuals) ShowHotspot(quest, isInit);
}

void QuestTargetChoiceView::SetChoices(const Quest& quest, bool instant, bool showCleared) {
    Init();
    std::vector<const Quest*> subTasks;
    for (const int id : quest.subTasks) {
        if (const Quest* subTask = StoryQuests::Find(id)) subTasks.push_back(subTask);
    }
    // Figures that match stay as they are. Otherwise the old ones leave first and the callback
    // comes back here, with m_hasCharacters now false, to build the new set.
    if (m_hasCharacters) {
        if (!CharactersDiffer(subTasks)) return;
        m_isTransitioningVisuals = true;
        const Quest* group = &quest;
        HideChoices(instant, {this, [this, group, instant, showCleared] {
                                  m_groupQuest = group;
                                  SetChoices(*group, instant, showCleared);
                              }});
        return;
    }
    // Sized before the loop below, as CreateCharacterChoiceVisuals writes by index. A figure that
    // isn't made leaves its entry null.
    m_data.assign(subTasks.size(), nullptr);
    m_visuals.assign(subTasks.size(), nullptr);
    m_hasCharacters = true;
    m_isTransitioningVisuals = false;
    // Each case asks its own question: the choice's title is the name of its group quest.
    SetTagContent("title", QuestData::GetLocalizationName(quest.id));
    for (size_t i = 0; i < subTasks.size(); ++i)
        CreateCharacterChoiceVisuals(static_cast<int>(i), subTasks[i]->characterId);

    if (const Ref<IHUDController> hud = m_questListView ? m_questListView->HudController() : nullptr) {
        hud->SetHUDVisible(false);
    }
    if (m_animator) {
        if (instant) {
            m_animator->Restart("appeared");
            m_animator->Sample();
        } else if (IsActiveInHierarchy()) {
            m_animator->Restart("appear");
        }
    }
    // Come up by itself while the player was tapping a story on: the next tap may be one more of those.
    if (!instant && !m_isHeld && Popup::IsReadingOn()) {
        // Held before ShowHotspot runs below: the new hotspots don't exist yet, and
        // CreateQuestHotspot passes m_isHeld on to each one it makes.
        SetButtonsHeld(true);
        RunRoutine(this, CoLiftHoldOnceReadingPaused());
    }
    // The group's hotspots, one for each sub-task: asked of a sub-task itself, there would be none.
    ShowHotspot(quest, instant);
}

// Order matters: cook and maid against maid and cook counts as different, since each figure
// belongs to the container of its index. A different number of sub-tasks settles it at once.
bool QuestTargetChoiceView::CharactersDiffer(const std::vector<const Quest*>& subTasks) const {
    if (subTasks.size() != m_data.size()) return true;
    for (size_t i = 0; i < subTasks.size(); ++i) {
        const std::string shown = m_data[i] ? m_data[i]->Id() : "";
        if (subTasks[i]->characterId != shown) return true;
    }
    return false;
}

void QuestTargetChoiceView::CreateCharacterChoiceVisuals(int index, const std::string& characterId) {
    m_isTransitioningVisuals = false;
    SetActive(true);
    // A choice beyond the last container gets no figure, but can still get a hotspot, which
    // ShowHotspot makes from the quest's sub-tasks.
    if (index >= std::ssize(m_characterContainers)) return;
    auto [data, visuals] = CreateCharacterVisuals(characterId, m_characterContainers[index]);
    // Behind the suspect's button and the words over it, which stand on the figure's foot.
    if (visuals) visuals->GetTransform()->SetSiblingIndex(0);
    m_data[index] = data;
    m_visuals[index] = visuals;
}

bool QuestTargetChoiceView::HasHotspot(int questId) const {
    return static_cast<bool>(GetQuestHotspot(questId));
}

void QuestTargetChoiceView::ShowHotspot(const Quest& quest, bool instant) {
    if (StoryQuests::IsSubTask(quest)) return;
    std::erase_if(m_questHotspots, [](const Ref<QuestHotspot>& hotspot) { return !hotspot; });
    if (quest.subTasks.empty()) {
        if (HasHotspot(quest.id) || !StoryQuests::IsActive(quest.id)) return;
        if (m_hotspots.empty() || !m_hotspots[0]) {
            Log::Error("Missing character hotspot for quest {}", quest.id);
            return;
        }
        CreateQuestHotspot(quest, m_hotspots[0], 0, instant);
        return;
    }
    int order = 0;
    for (size_t i = 0; i < quest.subTasks.size(); ++i) {
        const int id = quest.subTasks[i];
        const Quest* subTask = StoryQuests::Find(id);
        if (!subTask || HasHotspot(id) || !StoryQuests::IsActive(id) || subTask->IsHidden() ||
            !StoryQuests::CanShow(id)) {
            continue;
        }
        // Anchors are reused in turn: with two anchors, sub-tasks 0, 1 and 2 go to anchors 0, 1
        // and 0. i counts skipped sub-tasks too, while order counts only those made.
        const Ref<RectTransform> anchor = m_hotspots.empty() ? nullptr : m_hotspots[i % m_hotspots.size()];
        if (!anchor) {
            Log::Error("Missing character hotspot for quest {}", id);
            continue;
        }
        CreateQuestHotspot(*subTask, anchor, order++, instant);
    }
}

void QuestTargetChoiceView::CreateQuestHotspot(const Quest& quest, Ref<RectTransform> anchor, int order, bool instant) {
    // Init switched the anchors off, so this one must be on for its hotspot to be active in the
    // scene.
    anchor->SetActive(true);
    const Ref<QuestHotspot> hotspot = Instantiate(m_hotspotTemplate, anchor, Keep::Local);
    hotspot->GetTransform()->SetLocalPosition({});
    if (const Ref<RectTransform> rect = RectTransform::Of(hotspot)) rect->SetAnchoredPosition({});
    hotspot->SetQuest(&quest, order, instant);
    hotspot->OnQuestSelected.Add(this, &QuestTargetChoiceView::QuestSelected);
    m_questHotspots.push_back(hotspot);
    if (m_isHeld) {
        for (const Ref<Button>& button : hotspot->GetComponentsInChildren<Button>(Inactive::Include)) {
            button->SetHeld(true);
        }
    }
}

Steps QuestTargetChoiceView::CoLiftHoldOnceReadingPaused() {
    co_yield Popup::WaitUntilReadingPaused();
    SetButtonsHeld(false);
}

// The state is kept as well as applied, so hotspots made during the hold get it too. Inactive
// buttons are included, as they may be switched on before the hold is lifted.
void QuestTargetChoiceView::SetButtonsHeld(bool held) {
    m_isHeld = held;
    for (const Ref<QuestHotspot>& hotspot : m_questHotspots) {
        if (!hotspot) continue;
        for (const Ref<Button>& button : hotspot->GetComponentsInChildren<Button>(Inactive::Include)) {
            button->SetHeld(held);
        }
    }
}

// Whichever hotspot was picked, the buttons of all of them are switched off, so a second choice
// can't be tapped after the first.
void QuestTargetChoiceView::QuestSelected(const Quest&) {
    for (const Ref<QuestHotspot>& hotspot : m_questHotspots) {
        if (!hotspot) {
            Log::Error("QuestTargetChoiceView hotspot is null");
            continue;
        }
        for (const Ref<Button>& button : hotspot->GetComponentsInChildren<Button>(Inactive::Include)) {
            button->SetInteractable(false);
        }
    }
}

void QuestTargetChoiceView::UpdateState() {
    if (m_groupQuest && !StoryQuests::IsActive(m_groupQuest->id)) HideChoices(false, {});
}

Routine QuestTargetChoiceView::Hide(bool isInit) {
    // The HUD returns at once, not after the leaving clip. CoHideChoices also gets here through
    // Clear, so a hide started by UpdateState restores the HUD as well.
    if (const Ref<IHUDController> hud = m_questListView ? m_questListView->HudController() : nullptr) {
        hud->SetHUDVisible(true);
    }
    return HideChoices(isInit, {});
}

void QuestTargetChoiceView::DestroyCharacters() {
    for (const Ref<CharacterVisuals>& visuals : m_visuals) {
        if (visuals) Destroy(visuals->GetSceneObject());
    }
    m_data.clear();
    m_visuals.clear();
    m_hasCharacters = false;
}

Routine QuestTargetChoiceView::HideChoices(bool instant, Callback<> callback) {
    if (!instant) return RunRoutine(this, CoHideChoices(std::move(callback)));
    if (m_hasCharacters) DestroyCharacters();
    m_isDisappearing = false;
    callback();
    return nullptr;
}

Steps QuestTargetChoiceView::CoHideChoices(Callback<> callback) {
    if (!m_hasCharacters) co_return;
    m_isDisappearing = true;
    if (IsActiveInHierarchy() && m_animator && m_animator->HasClip("disappear")) {
        m_animator->Restart("disappear");
        co_yield Co::Wait(m_animator);
    }
    // Read after the clip, since an instant hide may have removed the figures in the meantime.
    const bool hadCharacters = m_hasCharacters;
    if (hadCharacters) {
        DestroyCharacters();
        SetActive(false);
    }
    // Clear must come before the callback. The callback builds the next figures and hotspots, and
    // clearing after it would destroy them and show the HUD again.
    Clear();
    if (hadCharacters) callback();
    m_isDisappearing = false;
}

Ref<QuestHotspot> QuestTargetChoiceView::GetQuestHotspot(int questId) const {
    const auto found = std::ranges::find_if(m_questHotspots, [questId](const Ref<QuestHotspot>& hotspot) {
        return hotspot && hotspot->Quest() && hotspot->Quest()->id == questId;
    });
    return found != m_questHotspots.end() ? *found : nullptr;
}

void QuestTargetChoiceView::Clear() {
    // The instant path of HideChoices doesn't call Clear, so this doesn't loop back when
    // CoHideChoices calls Clear.
    Hide(true);
    for (const Ref<QuestHotspot>& hotspot : m_questHotspots) {
        if (hotspot) Destroy(hotspot->GetSceneObject());
    }
    m_questHotspots.clear();
    m_quests.clear();
}

}  // namespace quillby::game
