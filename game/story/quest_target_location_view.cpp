/*
 * Places quest hotspots on the current location's picture, stands line-up suspects in their row,
 * and takes both away when the quest is over. Show takes the visuals from the location controller,
 * records the quest as either the group or the normal one, and lets ShowHotspot turn placeholders
 * into hotspots. A QuestsUpdated event runs UpdateState, which starts Disappear once the recorded
 * quest is no longer active. The animated exit in CoDisappear either removes just the line-up or
 * fades the view and finishes through the instant path.
 */
#include "game/story/quest_target_location_view.h"

#include <algorithm>

#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/content/content_database.h"
#include "game/content/story/character_data.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_target_research_view.h"
#include "game/story/story_quests.h"
#include "game/story/story_visuals.h"

namespace quillby::game {
namespace {

// Shared by the rise in CharacterAppear and the sinking in CoDisappear, so suspects leave by the
// same distance they came.
constexpr float SLIDE_DISTANCE = 1000;

}  // namespace

COMPONENT(QuestTargetLocationView);

void QuestTargetLocationView::Describe(Fields<QuestTargetLocationView>& fields) {
    fields.Base<UIView>();
    FIELD(m_labeledHotspotTemplate);
    FIELD(m_largeLabeledHotspotTemplate);
    FIELD(m_lineUpHotspotTemplate);
    FIELD(m_secretsHotspotTemplate);
    FIELD(m_characterContainer);
    FIELD(m_hotspotContainer);
}

void QuestTargetLocationView::OnAwake() {
    UIView::OnAwake();
    Init();
    EventManager::Register<GameEvents::QuestsUpdated>(this, &QuestTargetLocationView::UpdateState);
}

void QuestTargetLocationView::Init() {
    // Both OnAwake and SetLocationVisuals call this. The guard keeps a later call from hiding a
    // view that is already in use.
    if (m_isInitialized) return;
    m_isInitialized = true;
    SetActive(false);
}

bool QuestTargetLocationView::IsLocationGrindQuest(const Quest& quest) {
    return quest.type == QuestType::Grind && quest.characterId.empty() && quest.hotspot.has_value() &&
           quest.itemId < 1 && !QuestTargetResearchView::IsResearchLocation(quest.locationId);
}

bool QuestTargetLocationView::ShouldShow(const Quest& quest) const {
    if (quest.groupType == QuestGroupType::Location || quest.groupType == QuestGroupType::LineUp) return true;
    if (IsLocationGrindQuest(quest)) return true;
    // A quest with a parent group is left to that group. A grind quest with a grindAmount of 5
    // fails here too, but has already been accepted above if it is played at a spot.
    return quest.parentGroup == 0 && quest.hotspot.has_value() && quest.grindAmount == 0;
}

void QuestTargetLocationView::SetLocationVisuals(Ref<LocationVisuals> visuals) {
    // Init has to come before SetActive(true), since its first run switches the view off.
    Init();
    m_visuals = visuals;
    SetActive(true);
    // The animated exit leaves the alpha at 0, so without this a view shown again would stay
    // invisible.
    GetOrAddComponent<CanvasGroup>()->SetAlpha(1);
}

void QuestTargetLocationView::Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) {
    const Ref<ILocationController> controller = questListView.LocationController();
    SetLocationVisuals(controller ? controller->CurrentLocationVisuals() : nullptr);
    if (!quest.subTasks.empty()) {
        // The quest is kept by address, here and in m_quests, so it has to outlive its time in
        // this view. The group and normal pointers are never both set by Show, and UpdateState
        // relies on that to choose the kind of exit.
        m_groupQuest = &quest;
        m_normalQuest = nullptr;
        UpdateState();
    } else if (quest.parentGroup == 0) {
        m_normalQuest = &quest;
        m_groupQuest = nullptr;
        UpdateState();
    }
    m_quests.push_back(&quest);
    ShowHotspot(quest, isInit, showCleared);
}

void QuestTargetLocationView::UpdateState() {
    if (m_groupQuest) {
        if (!StoryQuests::IsActive(m_groupQuest->id)) {
            // A finished line-up takes away its suspects and hotspots but leaves the view active,
            // while other groups fade the whole view.
            Disappear(false, m_groupQuest->groupType == QuestGroupType::LineUp);
        }
    } else if (m_normalQuest && !StoryQuests::IsActive(m_normalQuest->id)) {
        Disappear(false, false);
    }
}

bool QuestTargetLocationView::HasHotspot(int questId) const {
    return static_cast<bool>(GetQuestHotspot(questId));
}

void QuestTargetLocationView::ShowHotspot(const Quest& quest, bool instant, bool showCleared) {
    if (StoryQuests::IsSubTask(quest)) return;
    // Hotspots can be destroyed without leaving the list, as happens further down when a single
    // quest replaces them. Sweeping out the dead references first lets the code below use the rest
    // without a null check.
    std::erase_if(m_questHotspots, [](const Ref<QuestHotspot>& hotspot) { return !hotspot; });
    const std::string hotspotName = quest.hotspot.value_or("");
    if (!quest.subTasks.empty()) {
        // Counts the hotspots made in this call, while i counts the sub-tasks. If the first of
        // three already has its hotspot, the second gets order 0 but still takes line-up spot 1,
        // and its suspect gets order 2.
        int order = 0;
        for (size_t i = 0; i < quest.subTasks.size(); ++i) {
            const int id = quest.subTasks[i];
            const Quest* subTask = StoryQuests::Find(id);
            if (!subTask || HasHotspot(id) || subTask->IsHidden() || !StoryQuests::CanShow(id)) continue;
            Ref<QuestHotspotPlaceholder> placeholder;
            if (m_visuals) {
                if (quest.groupType == QuestGroupType::Location) {
                    placeholder = m_visuals->FindHotspot(subTask->hotspot.value_or(""));
                } else if (i < m_visuals->LineUpHotspots().size()) {
                    // Line-up spots go by the sub-task's index, not by name, so a skipped sub-task
                    // leaves its spot empty instead of moving the others along.
                    placeholder = m_visuals->LineUpHotspots()[i];
                }
            }
            if (StoryQuests::IsActive(id) || QuestHotspot::ShouldShowUpcomingSubTask(*subTask)) {
                if (placeholder) {
                    CreateQuestHotspot(*subTask, placeholder, quest.groupType, order++, instant);
                } else {
                    Log::Error("Missing location hotspot for quest {}: {}", id, subTask->hotspot.value_or(""));
                }
            } else if (showCleared && StoryQuests::IsCompleted(id) && placeholder) {
                CreateQuestHotspot(*subTask, placeholder, quest.groupType, order++, instant);
            }
            // Called whether or not a hotspot was made, so a suspect whose sub-task is already
            // completed still stands in the row.
            CreateLineUpCharacter(quest, *subTask, placeholder, static_cast<int>(i) + 1, instant);
        }
        return;
    }
    if (HasHotspot(quest.id)) return;
    // A single quest takes the place of whatever hotspots were there. This happens before the
    // check for activity, so an inactive quest clears them too.
    for (const Ref<QuestHotspot>& hotspot : m_questHotspots) Destroy(hotspot->GetSceneObject());
    const Ref<QuestHotspotPlaceholder> placeholder = m_visuals ? m_visuals->FindHotspot(hotspotName) : nullptr;
    if (!StoryQuests::IsActive(quest.id)) return;
    if (placeholder) {
        CreateQuestHotspot(quest, placeholder, QuestGroupType::Location, 0, instant);
    } else {
        Log::Error("Missing location hotspot for quest {}: {}", quest.id, hotspotName);
    }
}

Ref<QuestHotspot> QuestTargetLocationView::GetHotspotTemplate(const Quest& quest, QuestGroupType groupType,
                                                              bool useLargeHotspot) const {
    // The id check wins over the group type, so a secrets quest gets its own template even in a
    // line-up.
    if (StoryId::IsSecrets(quest.id)) return m_secretsHotspotTemplate;
    if (groupType == QuestGroupType::Location) {
        return useLargeHotspot ? m_largeLabeledHotspotTemplate : m_labeledHotspotTemplate;
    }
    return m_lineUpHotspotTemplate;
}

void QuestTargetLocationView::CreateQuestHotspot(const Quest& quest, Ref<QuestHotspotPlaceholder> placeholder,
                                                 QuestGroupType groupType, int order, bool instant) {
    const Ref<QuestHotspot> hotspotTemplate = GetHotspotTemplate(quest, groupType, IsLocationGrindQuest(quest));
    const Ref<QuestHotspot> hotspot = Instantiate(hotspotTemplate, m_hotspotContainer, Keep::Local);
    hotspot->SetName(placeholder->Name());
    hotspot->GetTransform()->SetPosition(placeholder->GetTransform()->Position());
    const bool local = static_cast<bool>(RectTransform::Of(placeholder));
    // For a placeholder with a RectTransform, the local position replaces the world position set
    // just above. Other placeholders keep the world position.
    if (local) hotspot->GetTransform()->SetLocalPosition(placeholder->GetTransform()->LocalPosition());
    hotspot->SetTargetPosition(placeholder->TargetPosition());
    hotspot->SetContentRect(placeholder->ContentRect());
    hotspot->SetCompletionFxOverride(placeholder->CompletionFxOverride());
    if (groupType != QuestGroupType::LineUp) LocationVisuals::ScaleForCurrentAspectRatio(RectTransform::Of(hotspot));
    // A spot's place on the picture leaves out how far the picture hangs on this screen; its place in the world has it.
    if (local && m_visuals) m_visuals->HangWithPicture(RectTransform::Of(hotspot));
    placeholder->SetActive(false);
    hotspot->SetQuest(&quest, order, instant);
    m_questHotspots.push_back(hotspot);
}

void QuestTargetLocationView::CreateLineUpCharacter(const Quest& groupQuest, const Quest& subTask,
                                                    Ref<QuestHotspotPlaceholder> placeholder, int order, bool instant) {
    if (groupQuest.groupType != QuestGroupType::LineUp || subTask.characterId.empty()) return;
    // The set gives one picture for each character, even if two sub-tasks name the same one or
    // Show runs again. The id goes in before the data is looked up, so a missing character is
    // logged once until the set is emptied.
    if (!m_lineUpCharacterIds.insert(subTask.characterId).second) return;
    // A row with fewer spots than suspects stands the rest at the last spot there is.
    if (!placeholder && m_visuals && !m_visuals->LineUpHotspots().empty())
        placeholder = m_visuals->LineUpHotspots().back();
    const Ref<RectTransform> content = placeholder ? placeholder->ContentRect() : nullptr;
    if (!content) return;

    const Ref<CharacterData> data = ContentDatabase::FindCharacter(subTask.characterId);
    if (!data) {
        Log::Error("Missing character: {}", subTask.characterId);
        return;
    }
    auto [found, visuals] = CreateCharacterVisuals(subTask.characterId, content);
    if (!visuals) return;
    const Ref<RectTransform> picture = RectTransform::Of(visuals);
    if (data->Visuals()) {
        // Scaling comes before the measurement below because it changes where the base lies.
        picture->SetLocalScale(picture->LocalScale() * visuals->LineUpScale());
        float height = 0;
        if (const Ref<RectTransform> base = visuals->Base()) {
            // Measures how far the base stands above the bottom edge of the content. With the base
            // at y -150 and the edge at -200 the height is 50, and the picture is anchored at y
            // -50. Without a base the height stays 0.
            height = content->InverseTransformPoint(base->Position()).y - content->GetRect().Min().y;
        }
        picture->SetAnchors({picture->AnchorMin().x, 0}, {picture->AnchorMax().x, 0});
        picture->SetAnchoredPosition({0, -height});
    }
    // The picture was fitted inside the content, and keeping its world place holds it there under
    // the new parent. CharacterAppear has to follow this step, because an anchored position
    // depends on the parent.
    picture->SetParent(m_characterContainer, Keep::World);
    picture->SetSiblingIndex(placeholder->GetTransform()->SiblingIndex());
    m_lineUpCharacters.push_back(picture);
    if (!instant) CharacterAppear(picture, order);
}

void QuestTargetLocationView::CharacterAppear(Ref<RectTransform> rect, int order) {
    const float y = rect->AnchoredPosition().y;
    // Moved down at once, so the suspect is already out of place while the delay runs. With y 40
    // and order 2 it jumps to -960, waits 0.2 seconds and then rises to 40 in 0.3 seconds.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y - SLIDE_DISTANCE});
    Tween::MoveAnchoredY(rect, y, 0.3f).Ease(Ease::OutSine).Delay(order * 0.1f).Clock(GameTimeManager::DefaultClock());
}

Routine QuestTargetLocationView::Disappear(bool instant, bool lineUpOnly) {
    // Only the animated exit looks at lineUpOnly. The instant one removes hotspots and suspects,
    // forgets the quests and switches the view off in either case.
    if (!instant) return RunRoutine(this, CoDisappear(lineUpOnly));
    for (const Ref<QuestHotspot>& hotspot : m_questHotspots) {
        if (hotspot) Destroy(hotspot->GetSceneObject());
    }
    m_questHotspots.clear();
    m_quests.clear();
    for (const Ref<RectTransform>& character : m_lineUpCharacters) {
        if (character) Destroy(character->GetSceneObject());
    }
    m_lineUpCharacters.clear();
    m_lineUpCharacterIds.clear();
    m_groupQuest = nullptr;
    m_normalQuest = nullptr;
    SetActive(false);
    m_isDisappearing = false;
    return nullptr;
}

Steps QuestTargetLocationView::CoDisappear(bool lineUpOnly) {
    m_isDisappearing = true;
    std::vector<TweenHandle> slides;
    for (size_t i = 0; i < m_lineUpCharacters.size(); ++i) {
        const Ref<RectTransform> character = m_lineUpCharacters[i];
        if (!character) continue;
        // The first suspect sinks at once and each later index waits 0.1 seconds more, so a row of
        // three is gone after 0.5 seconds.
        slides.push_back(Tween::MoveAnchoredY(character, character->AnchoredPosition().y - SLIDE_DISTANCE, 0.3f)
                             .Ease(Ease::OutSine)
                             .Delay(i * 0.1f)
                             .Clock(GameTimeManager::DefaultClock()));
    }
    // The plates and ticks over the suspects heard fade as their suspects sink, rather than hang in the air after
    // them until the list takes the view away.
    if (lineUpOnly) {
        for (const Ref<QuestHotspot>& hotspot : m_questHotspots) {
            if (!hotspot) continue;
            const Ref<CanvasGroup> group = hotspot->GetOrAddComponent<CanvasGroup>();
            // A hotspot that is fading out must not take touches any more.
            group->SetBlocksRaycasts(false);
            slides.push_back(Tween::Alpha(group, 0, 0.3f).Ease(Ease::OutSine).Clock(GameTimeManager::DefaultClock()));
        }
    }
    if (!slides.empty()) co_yield Co::Wait(std::move(slides));
    // Hotspots may still be playing an animation of their own after the slides end, and destroying
    // them now would cut it short.
    co_yield Co::WaitUntil([this] {
        return std::ranges::none_of(m_questHotspots, [](const Ref<QuestHotspot>& h) { return h && h->IsAnimating(); });
    });
    if (lineUpOnly) {
        for (const Ref<RectTransform>& character : m_lineUpCharacters) {
            if (character) Destroy(character->GetSceneObject());
        }
        for (const Ref<QuestHotspot>& hotspot : m_questHotspots) {
            if (hotspot) Destroy(hotspot->GetSceneObject());
        }
        m_questHotspots.clear();
        m_lineUpCharacters.clear();
        // With the ids gone, the same characters can be stood up again by a later line-up.
        m_lineUpCharacterIds.clear();
        m_groupQuest = nullptr;
        m_isDisappearing = false;
        co_return;
    }
    co_yield Co::Wait(Tween::Alpha(GetOrAddComponent<CanvasGroup>(), 0, 0.3f)
                          .Ease(Ease::OutSine)
                          .Clock(GameTimeManager::DefaultClock()));
    // The instant path does the clearing, so both kinds of full exit leave the same state behind.
    Disappear(true, false);
    m_isDisappearing = false;
}

Routine QuestTargetLocationView::Hide(bool isInit) {
    return Disappear(isInit, false);
}

Ref<QuestHotspot> QuestTargetLocationView::GetQuestHotspot(int questId) const {
    const auto found = std::ranges::find_if(m_questHotspots, [questId](const Ref<QuestHotspot>& hotspot) {
        // Entries may be dead or have no quest yet, so both are checked before the id is read.
        return hotspot && hotspot->Quest() && hotspot->Quest()->id == questId;
    });
    return found != m_questHotspots.end() ? *found : nullptr;
}

void QuestTargetLocationView::Clear() {
    Disappear(true, false);
}

}  // namespace quillby::game
