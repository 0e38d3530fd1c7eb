/*
 * Puts the people a story quest is about on screen and hangs hotspots for the quest or its
 * sub-tasks around them, in one view for plain and secrets quests and another for character
 * groups. In both, Show first settles the character through SetCharacter, then makes the hotspots,
 * or leaves them for later while old ones are still leaving. A change of character hides the old
 * picture and starts the creation again from the hide's callback, which takes the parked quests
 * along. QuestsUpdated runs UpdateState, which starts a hide once the deciding quest is no longer
 * active. A third, small view fills a speech bubble with item icons.
 */
#include "game/story/quest_target_character_view.h"
#include "game/backend/player.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "game/content/content_database.h"
#include "game/content/story/character_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/story_quests.h"
#include "game/story/story_visuals.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// The instant form starts the "appeared" clip and samples it at once, so the end pose is in place
// without waiting for the next animation update. The animated form plays only when the picture is
// active in the hierarchy, which the caller passes in.
void PlayEntrance(Ref<Animation> animator, bool instant, bool pictureIsShown) {
    if (!animator) return;
    if (instant) {
        animator->Restart("appeared");
        animator->Sample();
    } else if (pictureIsShown) {
        animator->Restart("appear");
    }
}

bool AnyAnimating(const std::vector<Ref<QuestHotspot>>& hotspots) {
    return std::ranges::any_of(hotspots,
                               [](const Ref<QuestHotspot>& hotspot) { return hotspot && hotspot->IsAnimating(); });
}

Ref<QuestHotspot> FindHotspot(const std::vector<Ref<QuestHotspot>>& hotspots, int questId) {
    const auto found = std::ranges::find_if(hotspots, [questId](const Ref<QuestHotspot>& hotspot) {
        return hotspot && hotspot->Quest() && hotspot->Quest()->id == questId;
    });
    return found != hotspots.end() ? *found : nullptr;
}

void DestroyAll(std::vector<Ref<QuestHotspot>>& hotspots) {
    for (const Ref<QuestHotspot>& hotspot : hotspots) {
        if (hotspot) Destroy(hotspot->GetSceneObject());
    }
    hotspots.clear();
}

// Quests that arrived while the old character was leaving go with the new one.
void TakeOver(std::vector<const Quest*>& quests, std::vector<const Quest*>& arrived) {
    for (const Quest* quest : arrived) {
        // Compared by pointer. With quests holding A and arrived holding A and B, the result is A
        // and B, so ShowHotspot isn't run twice for A.
        if (std::ranges::find(quests, quest) == quests.end()) quests.push_back(quest);
    }
    arrived.clear();
}

}  // namespace

COMPONENT(QuestTargetCharacterView);
COMPONENT(QuestTargetCharacterInterrogationView);
COMPONENT(SpeechBubbleIconView);

void QuestTargetCharacterView::Describe(Fields<QuestTargetCharacterView>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_characterContainer);
    FIELD(m_extraCharacterContainers);
    FIELD(m_hotspots);
    FIELD(m_secretsHotspots);
    FIELD(m_hotspotTemplate);
    FIELD(m_secretsHotspotTemplate);
}

void QuestTargetCharacterView::OnAwake() {
    UIView::OnAwake();
    Init();
    EventManager::Register<GameEvents::QuestsUpdated>(this, &QuestTargetCharacterView::UpdateState);
}

// Takes effect once, from whichever comes first, OnAwake or Show. Without the guard, an OnAwake
// that follows the first Show would switch off the view and the placeholders that Show has just
// put to use.
void QuestTargetCharacterView::Init() {
    if (m_isInitialized) return;
    m_isInitialized = true;
    for (const Ref<QuestHotspotPlaceholder>& placeholder : m_hotspots) {
        if (placeholder) placeholder->SetActive(false);
    }
    SetActive(false);
}

// A quest needs a character to be shown here. Beyond that it must either stand alone, with no
// group type and parentGroup 0, or have a secrets id, which lets it in whatever its group.
bool QuestTargetCharacterView::ShouldShow(const Quest& quest) const {
    if (quest.characterId.empty()) return false;
    const bool isPlain = quest.groupType == QuestGroupType::None && quest.parentGroup == 0;
    return isPlain || StoryId::IsSecrets(quest.id);
}

void QuestTargetCharacterView::Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) {
    // Set before SetCharacter, because making the character reads the location from here to choose
    // its material.
    m_locationController = questListView.LocationController();
    Init();
    SetCharacter(quest.characterId, quest.extraCharacterIds, isInit, showCleared);
    // At most one of the two deciding quests is set at a time, since UpdateState looks at the
    // group first and a stale group would outvote a newer plain quest. A sub-task changes neither,
    // so its parent goes on deciding how long the view stays.
    if (!quest.subTasks.empty()) {
        m_groupQuest = &quest;
        m_normalQuest = nullptr;
        UpdateState();
    } else if (!StoryQuests::IsSubTask(quest)) {
        m_normalQuest = &quest;
        m_groupQuest = nullptr;
        UpdateState();
    }
    m_quests.push_back(&quest);
    // The pending hide will clear m_quests when it ends, so the quest is also put in the second
    // list, which survives that and is merged back by TakeOver. Otherwise the hotspot is made now,
    // since SetCharacter ran before this quest was in m_quests.
    if (m_isTransitioningVisuals) {
        m_questsDuringChange.push_back(&quest);
    } else {
        ShowHotspot(quest, isInit, showCleared);
    }
}

// The ids joined in order form the key for who is on screen: "cook" with the extra "maid" gives
// "cookmaid". Only an animated hide asked for with an empty id gives back a routine to wait on; a
// change of character returns null even though its hide may still be running.
Routine QuestTargetCharacterView::SetCharacter(const std::string& characterId,
                                               const std::vector<std::string>& extraCharacterIds, bool instant,
                                               bool showCleared) {
    std::string ids = characterId;
    for (const std::string& extra : extraCharacterIds) ids += extra;
    if (m_visuals && ids == m_shownIds) return nullptr;
    if (characterId.empty()) return HideTargetCharacter(instant, {});
    CreateTargetCharacterVisuals(characterId, extraCharacterIds, instant, showCleared);
    return nullptr;
}

void QuestTargetCharacterView::CreateTargetCharacterVisuals(std::string characterId,
                                                            std::vector<std::string> extraCharacterIds, bool instant,
                                                            bool showCleared) {
    // With someone still on screen this call only starts the hide, and the callback calls the
    // method again. By then m_visuals is null, so the second pass goes on to create. The ids are
    // captured by copy because an animated hide calls back after this call has returned.
    if (m_visuals) {
        m_isTransitioningVisuals = true;
        HideTargetCharacter(instant, {this, [this, characterId, extraCharacterIds, instant, showCleared] {
                                          CreateTargetCharacterVisuals(characterId, extraCharacterIds, instant,
                                                                       showCleared);
                                      }});
        return;
    }
    m_isTransitioningVisuals = false;
    SetActive(true);
    m_shownIds = characterId;
    for (const std::string& extra : extraCharacterIds) m_shownIds += extra;

    const auto create = [this](const std::string& id, Ref<RectTransform> container) {
        auto [data, visuals] = CreateCharacterVisuals(id, container);
        if (!data) {
            Log::Error("Missing character: {}", id);
            return std::pair<Ref<CharacterData>, Ref<CharacterVisuals>>();
        }
        const std::string locationId = m_locationController ? m_locationController->LocationId() : "";
        const Ref<LocationData> location = locationId.empty() ? nullptr : ContentDatabase::FindLocation(locationId);
        // The location's material goes on only if the picture, the character's own visuals data,
        // the location and the material are all there; otherwise the picture keeps the material it
        // came with.
        if (visuals && data->Visuals() && location && location->LocationCharacterMaterial()) {
            visuals->SetMaterial(location->LocationCharacterMaterial());
        }
        return std::pair(data, visuals);
    };
    std::tie(m_data, m_visuals) = create(characterId, m_characterContainer);
    m_extraData.clear();
    m_extraVisuals.clear();
    // Extras beyond the number of containers get no picture: three extras with two containers show
    // two. m_shownIds still holds all three ids, so asking for the same people again is
    // recognised.
    const size_t extras = std::min(extraCharacterIds.size(), m_extraCharacterContainers.size());
    for (size_t i = 0; i < extras; ++i) {
        auto [data, visuals] = create(extraCharacterIds[i], m_extraCharacterContainers[i]);
        m_extraData.push_back(data);
        m_extraVisuals.push_back(visuals);
    }
    PlayEntrance(m_animator, instant, m_visuals && m_visuals->IsActiveInHierarchy());
    TakeOver(m_quests, m_questsDuringChange);
    // Walks a copy, so the loop stays valid even if showing a hotspot leads to a change of
    // m_quests. On a first show the list can be empty here, and Show makes the hotspot itself
    // afterwards.
    for (const Quest* quest : std::vector(m_quests)) ShowHotspot(*quest, instant, showCleared);
}

bool QuestTargetCharacterView::HasHotspot(int questId) const {
    return static_cast<bool>(FindHotspot(m_questHotspots, questId));
}

void QuestTargetCharacterView::ShowHotspot(const Quest& quest, bool instant, bool showCleared) {
    if (StoryQuests::IsSubTask(quest)) return;
    std::erase_if(m_questHotspots, [](const Ref<QuestHotspot>& hotspot) { return !hotspot; });
    if (quest.subTasks.empty()) {
        if (HasHotspot(quest.id) || !StoryQuests::IsActive(quest.id)) return;
        // The picture may name its own spot. An override of 2 uses m_hotspots[2], while a negative
        // one, or no picture, falls back to the first.
        const int override = m_visuals ? m_visuals->HotspotOverride() : -1;
        const size_t index = override >= 0 ? static_cast<size_t>(override) : 0;
        if (index >= m_hotspots.size() || !m_hotspots[index]) {
            Log::Error("Missing character hotspot for quest {}", quest.id);
            return;
        }
        CreateQuestHotspot(quest, m_hotspots[index], 0, instant);
        return;
    }
    const auto& placeholders = StoryId::IsSecrets(quest.id) ? m_secretsHotspots : m_hotspots;
    int order = 0;
    // The spot follows k, the place in the full list, and wraps round: with three placeholders, k
    // = 4 uses number 1. order counts only hotspots that are made, so if k = 0 is skipped, k = 1
    // still stands on placeholder 1 but gets order 0.
    for (size_t k = 0; k < quest.subTasks.size(); ++k) {
        const int id = quest.subTasks[k];
        const Quest* subTask = StoryQuests::Find(id);
        // HasHotspot keeps repeated calls for the same group from doubling a hotspot. showCleared
        // waives the check for being active, but not the ones for hidden sub-tasks and CanShow.
        if (!subTask || HasHotspot(id) || (!showCleared && !StoryQuests::IsActive(id)) || subTask->IsHidden() ||
            !StoryQuests::CanShow(id)) {
            continue;
        }
        if (placeholders.empty() || !placeholders[k % placeholders.size()]) {
            Log::Error("Missing character hotspot for quest {}", id);
            continue;
        }
        CreateQuestHotspot(*subTask, placeholders[k % placeholders.size()], order++, instant);
    }
}

// The placeholder is switched on first, as Init left it off and a child of an inactive object
// wouldn't be active in the scene. The positions are zeroed so that the copy sits exactly on its
// placeholder, whatever offset the template has. Target, content rect and effect are handed over
// before SetQuest, so they are in place when the quest is set.
void QuestTargetCharacterView::CreateQuestHotspot(const Quest& quest, Ref<QuestHotspotPlaceholder> placeholder,
                                                  int order, bool instant) {
    placeholder->SetActive(true);
    const Ref<QuestHotspot> hotspotTemplate =
        StoryId::IsSecrets(quest.id) ? m_secretsHotspotTemplate : m_hotspotTemplate;
    const Ref<QuestHotspot> hotspot = Instantiate(hotspotTemplate, placeholder, Keep::Local);
    if (const Ref<RectTransform> rect = RectTransform::Of(hotspot)) rect->SetAnchoredPosition({});
    hotspot->GetTransform()->SetLocalPosition({});
    hotspot->SetTargetPosition(placeholder->TargetPosition());
    hotspot->SetContentRect(placeholder->ContentRect());
    hotspot->SetCompletionFxOverride(placeholder->CompletionFxOverride());
    hotspot->SetQuest(&quest, order, instant);
    m_questHotspots.push_back(hotspot);
}

void QuestTargetCharacterView::UpdateState() {
    const Quest* deciding = m_groupQuest ? m_groupQuest : m_normalQuest;
    if (deciding && !StoryQuests::IsActive(deciding->id)) HideTargetCharacter(false, {});
}

void QuestTargetCharacterView::DestroyHotspots() {
    DestroyAll(m_questHotspots);
    m_quests.clear();
}

void QuestTargetCharacterView::DestroyCharacters() {
    if (m_visuals) Destroy(m_visuals->GetSceneObject());
    for (const Ref<CharacterVisuals>& extra : m_extraVisuals) {
        if (extra) Destroy(extra->GetSceneObject());
    }
    // The pictures and m_shownIds are reset together, so SetCharacter builds the same people anew
    // if they are asked for again.
    m_data = nullptr;
    m_visuals = nullptr;
    m_extraData.clear();
    m_extraVisuals.clear();
    m_shownIds.clear();
}

// The instant form does all its work and the callback before it returns, and takes no turn among
// the queued hides, so it can cut in while one of them waits.
Routine QuestTargetCharacterView::HideTargetCharacter(bool instant, Callback<> callback) {
    if (!instant) return RunRoutine(this, CoHideTargetCharacter(std::move(callback)));
    DestroyHotspots();
    if (m_visuals) DestroyCharacters();
    callback();
    return nullptr;
}

// Hides take turns, and the view counts as disappearing until the last has ended. Side by side, the first to end let
// the next quest's character in while a later one still ran, which then took the newcomer and their hotspot away.
Steps QuestTargetCharacterView::CoHideTargetCharacter(Callback<> callback) {
    // With two hides asked for from the start, they hold turns 0 and 1. The second waits until
    // m_hidesEnded is 1, and IsDisappearing stays true until both counters read 2.
    const int turn = m_hidesStarted++;
    if (m_hidesEnded != turn) co_yield Co::WaitUntil([this, turn] { return m_hidesEnded == turn; });
    co_yield CoHideOnce(std::move(callback));
    // Counted after the callback has run, so a character it creates is complete before the next
    // hide starts on it.
    ++m_hidesEnded;
}

// Whatever a hide before it left, including a character that its callback brought on.
Steps QuestTargetCharacterView::CoHideOnce(Callback<> callback) {
    if (!m_visuals) {
        DestroyHotspots();
        callback();
        co_return;
    }
    if (m_visuals->IsActiveInHierarchy()) {
        // Hotspots finish their own animations first, as they are destroyed below and would
        // otherwise be cut short.
        co_yield Co::WaitUntil([this] { return !AnyAnimating(m_questHotspots); });
        // An instant hide meanwhile may have put the view away, and a clip started on it then would never play out.
        if (m_animator && m_animator->IsActiveAndEnabled() && m_animator->HasClip("disappear")) {
            m_animator->Restart("disappear");
            co_yield Co::Wait(m_animator);
        }
    }
    DestroyHotspots();
    if (m_visuals) {
        DestroyCharacters();
        SetActive(false);
    }
    // Comes last: a callback that creates the next character switches the view on again, and a
    // SetActive(false) after it would hide the newcomer.
    callback();
}

Routine QuestTargetCharacterView::Hide(bool isInit) {
    return SetCharacter("", {}, isInit, false);
}

Ref<QuestHotspot> QuestTargetCharacterView::GetQuestHotspot(int questId) const {
    return FindHotspot(m_questHotspots, questId);
}

// The parked quests are dropped too; left in place, they would be merged in with the next
// character to be created.
void QuestTargetCharacterView::Clear() {
    SetCharacter("", {}, true, false);
    DestroyHotspots();
    m_questsDuringChange.clear();
}

void QuestTargetCharacterInterrogationView::Describe(Fields<QuestTargetCharacterInterrogationView>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_characterContainer);
    FIELD(m_hotspotContainer);
    FIELD(m_hotspotTemplate);
}

void QuestTargetCharacterInterrogationView::OnAwake() {
    UIView::OnAwake();
    Init();
    EventManager::Register<GameEvents::QuestsUpdated>(this, &QuestTargetCharacterInterrogationView::UpdateState);
}

void QuestTargetCharacterInterrogationView::Init() {
    if (m_isInitialized) return;
    m_isInitialized = true;
    SetActive(false);
}

bool QuestTargetCharacterInterrogationView::ShouldShow(const Quest& quest) const {
    return quest.groupType == QuestGroupType::Character && !StoryId::IsSecrets(quest.id);
}

void QuestTargetCharacterInterrogationView::Show(IQuestListView&, const Quest& quest, bool isInit, bool showCleared) {
    Init();
    SetCharacter(quest.characterId, isInit, showCleared);
    if (!quest.subTasks.empty()) {
        m_groupQuest = &quest;
        UpdateState();
    }
    m_quests.push_back(&quest);
    // Three cases: during a change of character the quest is parked for the newcomer, with the
    // list in view its hotspots are made at once, and with the list hidden or on its way out a
    // routine waits for the old list to go.
    if (m_isTransitioningVisuals) {
        m_questsDuringChange.push_back(&quest);
    } else if (!m_isListHidden && !m_isHidingList) {
        ShowHotspot(quest, isInit, showCleared);
    } else {
        RunRoutine(this, CoShowAfterList(quest.id, isInit, showCleared));
    }
}

// Waits for CoHideList, whose last steps destroy the hotspots and would take new ones with them.
// The id is carried over the wait and looked up again, so a quest no longer found is skipped.
// Hotspots are made while m_isListHidden is still true, which makes ShowHotspot set them
// instantly; the clip then brings in the list as a whole.
Steps QuestTargetCharacterInterrogationView::CoShowAfterList(int questId, bool instant, bool showCleared) {
    co_yield Co::WaitUntil([this] { return !m_isHidingList; });
    if (const Quest* quest = StoryQuests::Find(questId)) ShowHotspot(*quest, instant, showCleared);
    if (m_isListHidden) {
        if (m_animator && m_animator->HasClip("listAppear")) m_animator->Restart("listAppear");
        m_isListHidden = false;
    }
}

Routine QuestTargetCharacterInterrogationView::SetCharacter(const std::string& characterId, bool instant,
                                                            bool showCleared) {
    if (m_visuals && characterId == m_shownId) return nullptr;
    if (characterId.empty()) return HideTargetCharacter(instant, {});
    CreateTargetCharacterVisuals(characterId, instant, showCleared);
    return nullptr;
}

void QuestTargetCharacterInterrogationView::CreateTargetCharacterVisuals(std::string characterId, bool instant,
                                                                         bool showCleared) {
    if (m_visuals) {
        m_isTransitioningVisuals = true;
        HideTargetCharacter(instant, {this, [this, characterId, instant, showCleared] {
                                          CreateTargetCharacterVisuals(characterId, instant, showCleared);
                                      }});
        return;
    }
    m_isTransitioningVisuals = false;
    SetActive(true);
    m_shownId = characterId;
    std::tie(m_data, m_visuals) = CreateCharacterVisuals(characterId, m_characterContainer);
    PlayEntrance(m_animator, instant, m_visuals && m_visuals->IsActiveInHierarchy());
    TakeOver(m_quests, m_questsDuringChange);
    for (const Quest* quest : std::vector(m_quests)) ShowHotspot(*quest, instant, showCleared);
}

bool QuestTargetCharacterInterrogationView::HasHotspot(int questId) const {
    return static_cast<bool>(FindHotspot(m_questHotspots, questId));
}

void QuestTargetCharacterInterrogationView::ShowHotspot(const Quest& quest, bool instant, bool showCleared) {
    if (StoryQuests::IsSubTask(quest) || quest.subTasks.empty()) return;
    std::erase_if(m_questHotspots, [](const Ref<QuestHotspot>& hotspot) { return !hotspot; });
    int order = 0;
    for (const int id : quest.subTasks) {
        const Quest* subTask = StoryQuests::Find(id);
        if (!subTask || HasHotspot(id)) continue;
        // Active sub-tasks pass, completed ones pass only with showCleared, and those that are
        // neither are left out.
        if (!StoryQuests::IsActive(id) && !(showCleared && StoryQuests::IsCompleted(id))) continue;
        if (subTask->IsHidden() || !StoryQuests::CanShow(id)) continue;
        const Ref<QuestHotspot> hotspot = Instantiate(m_hotspotTemplate, m_hotspotContainer, Keep::Local);
        if (const Ref<RectTransform> rect = RectTransform::Of(hotspot)) rect->SetAnchoredPosition({});
        hotspot->SetQuest(subTask, order++, instant || m_isListHidden);
        m_questHotspots.push_back(hotspot);
    }
}

// The id is copied before m_groupQuest is cleared, and clearing it keeps the next QuestsUpdated
// from starting a second hide for the same quest. If another active character group has the same
// characterId, only the list goes; if not, or if no meta game is loaded, the person leaves as
// well.
void QuestTargetCharacterInterrogationView::UpdateState() {
    if (!m_groupQuest || StoryQuests::IsActive(m_groupQuest->id)) return;
    const std::string characterId = m_groupQuest->characterId;
    m_groupQuest = nullptr;
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const bool sameCharacterNext =
        metaGame && std::ranges::any_of(metaGame->State().activeQuests, [&](const QuestState& state) {
            const Quest* quest = StoryQuests::Find(state.id);
            return quest && quest->groupType == QuestGroupType::Character && quest->characterId == characterId;
        });
    if (sameCharacterNext) {
        RunRoutine(this, CoHideList());
    } else {
        HideTargetCharacter(false, {});
    }
}

Steps QuestTargetCharacterInterrogationView::CoHideList() {
    // The two flags end at different times: m_isHidingList when the old hotspots are gone,
    // m_isListHidden only when CoShowAfterList has brought the next list in.
    m_isHidingList = true;
    m_isListHidden = true;
    if (m_animator && m_animator->HasClip("listDisappear")) {
        m_animator->Restart("listDisappear");
        co_yield Co::Wait(m_animator);
    }
    DestroyHotspots();
    m_isHidingList = false;
}

void QuestTargetCharacterInterrogationView::DestroyHotspots() {
    DestroyAll(m_questHotspots);
    m_quests.clear();
}

Routine QuestTargetCharacterInterrogationView::HideTargetCharacter(bool instant, Callback<> callback) {
    if (!instant) return RunRoutine(this, CoHideTargetCharacter(std::move(callback)));
    DestroyHotspots();
    if (m_visuals) Destroy(m_visuals->GetSceneObject());
    m_visuals = nullptr;
    m_data = nullptr;
    m_shownId.clear();
    m_isDisappearing = false;
    // Switched off before the callback, which may switch the view on again for the next person.
    SetActive(false);
    callback();
    return nullptr;
}

Steps QuestTargetCharacterInterrogationView::CoHideTargetCharacter(Callback<> callback) {
    if (!m_visuals) {
        DestroyHotspots();
        co_return;
    }
    if (m_isDisappearing) co_return;
    m_isDisappearing = true;
    if (m_visuals->IsActiveInHierarchy()) {
        co_yield Co::WaitUntil([this] { return !AnyAnimating(m_questHotspots); });
        if (m_animator && m_animator->HasClip("disappear")) {
            m_animator->Restart("disappear");
            co_yield Co::Wait(m_animator);
        }
    }
    DestroyHotspots();
    // Checked again after the waits, during which an instant hide can have removed the person.
    if (m_visuals) {
        Destroy(m_visuals->GetSceneObject());
        m_visuals = nullptr;
        m_data = nullptr;
        m_shownId.clear();
        SetActive(false);
        callback();
    }
    m_isDisappearing = false;
}

Routine QuestTargetCharacterInterrogationView::Hide(bool isInit) {
    return SetCharacter("", isInit, false);
}

Ref<QuestHotspot> QuestTargetCharacterInterrogationView::GetQuestHotspot(int questId) const {
    return FindHotspot(m_questHotspots, questId);
}

void QuestTargetCharacterInterrogationView::Clear() {
    SetCharacter("", true, false);
    DestroyHotspots();
    m_questsDuringChange.clear();
}

void SpeechBubbleIconView::Describe(Fields<SpeechBubbleIconView>& fields) {
    fields.Base<UIView>();
}

// A null quest counts as no items and hides the bubble. Both visibility tags are written on each
// call, so going from two items to one turns the double layout off. With three or more, both
// layouts are off and a warning is logged.
void SpeechBubbleIconView::SetQuest(const Quest* quest) {
    const size_t count = quest ? quest->askAboutItems.size() : 0;
    SetTagContent("singleIconVisible", count == 1);
    SetTagContent("doubleIconVisible", count == 2);
    const auto iconOf = [](int itemId) {
        const Ref<CollectionItemData> item = ContentDatabase::FindCollectionItem(itemId);
        return item ? item->Icon() : nullptr;
    };
    if (count == 0) {
        SetActive(false);
    } else if (count == 1) {
        SetActive(true);
        if (const Ref<Sprite> icon = iconOf(quest->askAboutItems[0])) SetTagContent("singleIconImage", icon);
    } else if (count == 2) {
        SetActive(true);
        if (const Ref<Sprite> icon = iconOf(quest->askAboutItems[0])) SetTagContent("firstIconImage", icon);
        if (const Ref<Sprite> icon = iconOf(quest->askAboutItems[1])) SetTagContent("secondIconImage", icon);
    } else {
        Log::Warning("Speech bubble icon view can accommodate max 2 items!");
    }
}

void SpeechBubbleIconView::SetContent(ContentTable content) {
    // The base takes the table first, as the quest id is then read back through GetContentValue.
    UIView::SetContent(std::move(content));
    SetQuest(StoryQuests::Find(GetContentValue<int>("quest")));
}

}  // namespace quillby::game
