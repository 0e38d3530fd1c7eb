/*
 * Shows the close-up picture of an evidence item with quest hotspots on it, and swaps or removes
 * it as quests change. Show passes the item id to SetItem, which keeps a matching picture, takes
 * the old one away or hands over to CreateVisuals. CreateVisuals can come back to itself through
 * callbacks, after the old picture has left and after the blurred background has loaded, while
 * m_quests remembers the quests to place. A QuestsUpdated event runs UpdateState, which sets
 * whether the item takes touches or, once the group quest is over, leads to TryDisappear.
 */
#include "game/story/quest_target_item_view.h"
#include "game/backend/player.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "framework/ui/visual/texture_cache.h"
#include "game/content/content_database.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/story_quests.h"
#include "game/story/story_visuals.h"
#include "game/tutorial/cutscene_handler.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(QuestTargetItemView);

void QuestTargetItemView::Describe(Fields<QuestTargetItemView>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_itemViewContainer);
}

// Its tags are collected when the first item is shown.
void QuestTargetItemView::OnAwake() {
    if (!m_isInitialized) SetActive(false);
    EventManager::Register<GameEvents::QuestsUpdated>(this, &QuestTargetItemView::UpdateState);
}

bool QuestTargetItemView::ShouldShow(const Quest& quest) const {
    return quest.groupType == QuestGroupType::Item || quest.itemId > 0;
}

void QuestTargetItemView::Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool) {
    m_questListView = &questListView;
    // This comes before the quest is added to m_quests, because replacing a picture empties that
    // list. Added first, the new quest would be lost with the old ones.
    SetItem(quest.itemId, isInit);
    if (!quest.subTasks.empty() || quest.type == QuestType::Grind) {
        m_groupQuest = &quest;
        UpdateState();
    }
    m_quests.push_back(&quest);
    // With no picture ready, the quest just waits in m_quests and CreateVisuals places its hotspot
    // later.
    if (!m_isTransitioningVisuals && !m_isWaitingBlurPreLoad && m_visuals) m_visuals->ShowHotspot(quest, isInit);
}

void QuestTargetItemView::SetItem(int itemId, bool instant) {
    SetActive(true);
    if (!m_isInitialized) {
        m_isInitialized = true;
        ReloadTags();
    }
    // The same item again, shown or waiting for the place behind it, changes nothing.
    if (m_data && (m_visuals || m_isWaitingBlurPreLoad) && m_data->Id() == itemId) return;
    // An id below 1 names no item, so a quest of the item group with itemId 0 takes the present
    // picture away.
    if (itemId < 1) {
        Disappear(instant, {});
    } else {
        CreateVisuals(itemId, instant);
    }
}

// The place behind the evidence: the stage's blurred copy, once made, else the place's own picture.
void QuestTargetItemView::ShowBackground() {
    if (const Ref<Texture> blurred = StageBlurredBackground()) {
        SetTagContent("background", blurred);
        return;
    }
    // The cutscene's location comes first, then the one the list's controller names. With neither,
    // or with a location that has no picture, the background tag keeps what it had.
    const Ref<CutsceneHandler> cutscenes = CutsceneHandler::ExistingInstance();
    Ref<LocationData> location = cutscenes ? cutscenes->Location() : nullptr;
    if (!location) {
        const Ref<ILocationController> controller = m_questListView ? m_questListView->LocationController() : nullptr;
        const std::string locationId = controller ? controller->LocationId() : "";
        if (!locationId.empty()) location = ContentDatabase::FindLocation(locationId);
    }
    if (location && location->Picture()) SetTagContent("background", location->Picture()->GetTexture());
}

// Runs in up to three passes: one sends the old picture away, one waits for the blurred
// background, and the last builds the picture. Both waits pass the same itemId and instant on to
// the next pass.
void QuestTargetItemView::CreateVisuals(int itemId, bool instant) {
    if (m_visuals) {
        m_isTransitioningVisuals = true;
        Disappear(instant, {this, [this, itemId, instant] { CreateVisuals(itemId, instant); }});
        return;
    }
    // Set before the wait below, so that SetItem can recognise a repeated request for this item
    // while no picture exists yet.
    m_data = ContentDatabase::FindCollectionItem(itemId);
    // The picture waits for the blurred place behind it while the stage is still making it.
    const Ref<CutsceneHandler> stage = CutsceneHandler::ExistingInstance();
    const Ref<TextureCache> cache = TextureCache::ExistingInstance();
    const std::string cacheId = stage ? stage->BackgroundCacheId() : "";
    if (cache && !cacheId.empty() && cache->IsPreLoading(cacheId)) {
        m_isWaitingBlurPreLoad = true;
        cache->WaitPreLoad(cacheId, {this, [this, itemId, instant](Ref<Texture>) { CreateVisuals(itemId, instant); }});
        return;
    }
    ShowBackground();
    m_isTransitioningVisuals = false;
    m_isWaitingBlurPreLoad = false;
    SetActive(true);
    if (!m_data || !m_data->EvidenceVisuals()) {
        throw std::runtime_error(fmt::format("Missing evidence visuals for item: {}", itemId));
    }
    m_visuals = Instantiate(m_data->EvidenceVisuals(), m_itemViewContainer, Keep::Local);
    if (const Ref<RectTransform> rect = RectTransform::Of(m_visuals)) rect->SetAnchoredPosition({});
    if (m_animator) {
        // An instant show samples the "appeared" clip at once, so the end pose is applied without
        // waiting for the animation to advance.
        if (instant) {
            m_animator->Restart("appeared");
            m_animator->Sample();
        } else if (m_visuals->IsActiveInHierarchy()) {
            m_animator->Restart("appear");
        }
    }
    // The label looks the name up itself, and again when the language changes.
    SetTagContent("evidenceName", CollectionItemData::GetLocalizationName(itemId));
    if (!m_visuals) return;
    // The loop walks a copy, so a change to m_quests during ShowHotspot cannot invalidate it.
    for (const Quest* quest : std::vector(m_quests)) m_visuals->ShowHotspot(*quest, instant);
}

void QuestTargetItemView::UpdateState() {
    if (!m_groupQuest) return;
    if (!StoryQuests::IsActive(m_groupQuest->id)) {
        // The picture stays until the quest's flow on the map is done, and TryDisappear then
        // decides whether it goes.
        StoryMap::WaitQuestFlow(m_groupQuest->id, {this, &QuestTargetItemView::TryDisappear});
        return;
    }
    // The hotspots of the sub-tasks sit on the item: it takes touches while one of them is still to be played, as
    // well as while one waits to be claimed, or those levels could never be opened.
    const bool hasOpenSubTask = std::ranges::any_of(m_groupQuest->subTasks, [](int questId) {
        return StoryQuests::IsActive(questId) && !StoryQuests::IsCompleted(questId);
    });
    SetTagContent("interactable", hasOpenSubTask || StoryQuests::HasUnclaimedSubTasks(m_groupQuest->id));
}

void QuestTargetItemView::TryDisappear() {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    if (metaGame && m_groupQuest) {
        for (const QuestState& state : metaGame->State().activeQuests) {
            const Quest* quest = StoryQuests::Find(state.id);
            if (!quest || (quest->groupType != QuestGroupType::Item && quest->itemId < 1)) continue;
            // If the group quest is about item 12, an active quest with itemId 12 keeps the
            // picture, while one with itemId 15 does not.
            if (quest->itemId == m_groupQuest->itemId) return;
        }
    }
    Disappear(false, {});
}

void QuestTargetItemView::DestroyVisuals() {
    if (m_visuals) Destroy(m_visuals->GetSceneObject());
    m_visuals = nullptr;
    // Dropping the data with the picture makes SetItem build the item anew if the same id is asked
    // for later.
    m_data = nullptr;
}

Routine QuestTargetItemView::Disappear(bool instant, Callback<> callback) {
    if (m_isDisappearing) return nullptr;
    // Emptied before the exit animation starts, so quests that Show adds while the old picture
    // leaves belong to the next one.
    m_quests.clear();
    if (!m_visuals) return nullptr;
    if (!instant) return RunRoutine(this, CoDisappear(std::move(callback)));
    DestroyVisuals();
    SetActive(false);
    // Several callers pass an empty callback, so calling one has to do nothing.
    callback();
    return nullptr;
}

Steps QuestTargetItemView::CoDisappear(Callback<> callback) {
    if (!m_visuals) co_return;
    m_isDisappearing = true;
    if (m_animator && m_animator->HasClip("disappear")) {
        m_animator->Restart("disappear");
        co_yield Co::Wait(m_animator);
    }
    DestroyVisuals();
    SetActive(false);
    // The callback may be CreateVisuals, which activates the view again, so it has to run after
    // the old picture is destroyed and the view is switched off.
    callback();
    m_isDisappearing = false;
}

Routine QuestTargetItemView::Hide(bool isInit) {
    return Disappear(isInit, {});
}

Ref<QuestHotspot> QuestTargetItemView::GetQuestHotspot(int questId) const {
    return m_visuals ? m_visuals->GetQuestHotspot(questId) : nullptr;
}

void QuestTargetItemView::Clear() {
    Disappear(true, {});
    // Disappear returns early while an animated exit is running and then leaves both the picture
    // and m_quests alone. This line and the next empty them in that case.
    if (m_visuals) m_visuals->Clear();
    m_quests.clear();
}

}  // namespace quillby::game
