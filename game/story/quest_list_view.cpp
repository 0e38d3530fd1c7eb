/*
 * Gives each quest to the kinds of picture that can draw it, and hides the kinds that cannot. Init
 * turns the templates into slots, and a slot gets its instance the first time a quest needs it;
 * later quests reuse that instance. Quests come in through InitQuest, which shows them directly,
 * or AddNewQuest, which first lets unsuitable pictures leave. Both prune entries of quests that no
 * longer run, as does every quest update. Separately, hint arrows point at quest rows when no
 * popup is open.
 */
#include "game/story/quest_list_view.h"

#include <algorithm>

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_view.h"
#include "game/story/story_quests.h"
#include "game/tutorial/hint_arrow.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(QuestListView);

void QuestListView::Describe(Fields<QuestListView>& fields) {
    fields.Base<UIView>();
    FIELD(m_questViewContainer);
    FIELD(m_questTargetCharacterViewTemplate);
    FIELD(m_questTargetItemViewTemplate);
    FIELD(m_questTargetLocationViewTemplate);
    FIELD(m_questTargetInterrogationViewTemplate);
    FIELD(m_questTargetChoiceViewTemplate);
    FIELD(m_questTargetResearchTemplate);
}

// A template that is not set comes back as null. Init leaves those out, so each slot has a
// template that can be asked about a quest.
std::vector<Ref<SceneObject>> QuestListView::QuestTargetViewTemplates() const {
    return {m_questTargetCharacterViewTemplate, m_questTargetInterrogationViewTemplate, m_questTargetChoiceViewTemplate,
            m_questTargetItemViewTemplate,      m_questTargetLocationViewTemplate,      m_questTargetResearchTemplate};
}

void QuestListView::OnAwake() {
    UIView::OnAwake();
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &QuestListView::Init});
}

// Reached from the login wait in OnAwake and from InitQuest or AddNewQuest, whichever comes first.
// The flag keeps the handlers and slots from being added twice.
void QuestListView::Init() {
    if (m_isInitialized) return;
    m_isInitialized = true;
    EventManager::Register<KorvelEvents::PopupClosed>(this, &QuestListView::PopupClosed);
    EventManager::Register<GameEvents::QuestsUpdated>(this, &QuestListView::DestroyNonActiveQuests);
    for (const Ref<SceneObject>& sceneTemplate : QuestTargetViewTemplates()) {
        if (sceneTemplate) m_questTargetViews.push_back({sceneTemplate, nullptr});
    }
}

// Passing null for either one returns it to the current game flow's controller.
void QuestListView::SetControllers(Ref<ILocationController> locationController, Ref<IHUDController> hudController) {
    m_locationControllerOverride = locationController;
    m_hudControllerOverride = hudController;
}

// The flow is looked up on each call and not stored, so the answer follows a change of flow. It is
// null when there is neither an override nor a flow.
Ref<ILocationController> QuestListView::LocationController() const {
    if (m_locationControllerOverride) return m_locationControllerOverride;
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    return gameFlow ? gameFlow->LocationController() : nullptr;
}

Ref<IHUDController> QuestListView::HudController() const {
    if (m_hudControllerOverride) return m_hudControllerOverride;
    const Ref<IGameFlow> gameFlow = IGameFlow::Current();
    return gameFlow ? gameFlow->HudController() : nullptr;
}

void QuestListView::InitQuest(const Quest& quest, bool isInit) {
    Init();
    DestroyNonActiveQuests();
    CreateQuestElement(quest, isInit);
}

Routine QuestListView::AddNewQuest(const Quest& quest, bool restoreHUD) {
    Init();
    DestroyNonActiveQuests();
    // The routine gets the id and not the reference, since it runs on after this call returns and
    // looks the quest up again when it needs it.
    return RunRoutine(this, CoAddNewQuest(quest.id, restoreHUD));
}

// The order matters on screen: pictures that don't suit the quest go first, then the HUD returns,
// and only then is the new picture made. The short wait at the end holds back whoever waits on the
// routine.
Steps QuestListView::CoAddNewQuest(int questId, bool restoreHUD) {
    co_yield CoHideInvalidQuestTargets(questId);
    if (restoreHUD) {
        if (const Ref<IHUDController> hud = HudController()) co_yield Co::WaitOrContinue(hud->RestoreHUD());
    }
    CreateQuestElement(questId, false);
    co_yield Co::Wait(0.15f);
}

// The hides are all started before any is waited for, so they run side by side and the wait lasts
// as long as the longest. A target that went at once returns no routine and adds nothing to the
// wait.
Steps QuestListView::CoHideInvalidQuestTargets(int questId) {
    const Quest* quest = StoryQuests::Find(questId);
    if (!quest) co_return;
    std::vector<Routine> hides;
    for (const Target& target : m_questTargetViews) {
        // The template answers for its kind, so the question can be asked before any instance
        // exists. CreateQuestElement asks the same way, so both agree on which targets stay.
        const Ref<IQuestTargetView> model = target.sceneTemplate->GetComponent<IQuestTargetView>();
        if (!target.instance || (model && model->ShouldShow(*quest))) continue;
        if (Routine hide = target.instance->Hide(false)) hides.push_back(std::move(hide));
    }
    if (!hides.empty()) co_yield Co::Wait(std::move(hides));
}

void QuestListView::CreateQuestElement(int questId, bool isInit) {
    const Quest* quest = StoryQuests::Find(questId);
    if (!quest) {
        Log::Error("Missing quest: {}", questId);
        return;
    }
    CreateQuestElement(*quest, isInit);
}

// Walks every slot and does not stop at the first match, because several kinds may draw the same
// quest and the remaining ones have to be hidden.
void QuestListView::CreateQuestElement(const Quest& quest, bool isInit) {
    if (GetQuestView(quest.id)) return;
    bool taken = false;
    // New instances are entered after the walk, so that the list does not change under it.
    std::vector<std::pair<size_t, Ref<IQuestTargetView>>> created;
    for (size_t i = 0; i < m_questTargetViews.size(); ++i) {
        const Target& target = m_questTargetViews[i];
        const Ref<IQuestTargetView> model = target.sceneTemplate->GetComponent<IQuestTargetView>();
        if (!model || !model->ShouldShow(quest)) {
            if (target.instance) target.instance->Hide(isInit);
            continue;
        }
        Ref<IQuestTargetView> instance = target.instance;
        if (!instance) {
            const Ref<SceneObject> object = Instantiate(target.sceneTemplate, m_questViewContainer, Keep::Local);
            instance = object->GetComponent<IQuestTargetView>();
            created.emplace_back(i, instance);
        }
        // An instance still on its way out cannot be shown yet, so the quest is handed to a
        // routine that waits for it. It counts as taken either way.
        if (instance->IsDisappearing()) {
            RunRoutine(this, CoCreateQuestElementAfterDisappear(instance, quest.id, isInit));
        } else {
            instance->Show(*this, quest, isInit, true);
        }
        taken = true;
    }
    // The indices from the walk are still right, since slots are only ever appended, in Init.
    for (const auto& [index, instance] : created) m_questTargetViews[index].instance = instance;

    if (const Ref<Player> player = Player::ExistingInstance()) {
        player->Data().localData.questListQuests.insert(std::to_string(quest.id));
    }
    // A SecretsKey quest may have no picture here, so only other types are logged.
    if (!taken && quest.type != QuestType::SecretsKey) {
        Log::Error("Missing quest target view for quest {} ({})", quest.id, quest.asset);
    }
}

Steps QuestListView::CoCreateQuestElementAfterDisappear(Ref<IQuestTargetView> instance, int questId, bool isInit) {
    // The wait also ends when the instance is destroyed. Instance and quest are therefore both
    // checked again below before anything is shown.
    co_yield Co::WaitUntil([instance] { return !instance || !instance->IsDisappearing(); });
    const Quest* quest = StoryQuests::Find(questId);
    if (instance && quest) instance->Show(*this, *quest, isInit, true);
}

// Without a loaded meta game or a player it removes nothing, as it could not tell which quests
// still run.
void QuestListView::DestroyNonActiveQuests() {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    const Ref<Player> player = Player::ExistingInstance();
    if (!metaGame || !player) return;
    const meta::OfflineMetaGameState& state = metaGame->State();
    // An entry stays while some running quest's id begins it, as the lists have always been read.
    const auto isKept = [&](const std::string& entry) {
        // With quest 12 running, the entries "12" and "123" both stay; with only 123 running, "12"
        // is removed. Story and secret quests count alike.
        for (const auto* quests : {&state.activeQuests, &state.secrets.activeQuests}) {
            for (const QuestState& quest : *quests) {
                if (entry.starts_with(std::to_string(quest.id))) return true;
            }
        }
        return false;
    };
    std::erase_if(player->Data().localData.questListQuests, [&](const std::string& entry) { return !isKept(entry); });

    // Rows whose view is already gone are removed too, along with those of quests that are not
    // active.
    for (auto row = m_views.rbegin(); row != m_views.rend();) {
        const Ref<QuestView> view = *row;
        if (view && StoryQuests::IsActive(view->Id())) {
            ++row;
            continue;
        }
        // Taken out of the second list before the object is destroyed, so neither list keeps a
        // view that was removed here.
        std::erase(m_hotspotViews, view);
        if (view) Destroy(view->GetSceneObject());
        // A reverse iterator's base lies one past its element, hence the std::next. In A, B, C
        // with the row at B, B is erased, erase returns C, and the reverse iterator made from C
        // stands at A, the next row to look at.
        row = decltype(row)(m_views.erase(std::next(row).base()));
    }
}

void QuestListView::StartIndicateQuests() {
    // Stops an earlier repeat first, so calling this again restarts the initial delay and doesn't
    // leave two timers running.
    m_indicateQuestsCo.Stop();
    const auto config = GameData::Get()->GetClientConfiguration();
    m_indicateQuestsCo = InvokeRepeating(this, {this, &QuestListView::IndicateQuests}, config->questHintInitialDelay,
                                         config->questHintRepeatDelay);
}

// Hidden instances stay in their slots, ready to be shown for a later quest.
void QuestListView::HideQuestTargets(bool instant) {
    for (const Target& target : m_questTargetViews) {
        if (target.instance) target.instance->Hide(instant);
    }
}

void QuestListView::Clear() {
    for (const Target& target : m_questTargetViews) {
        if (target.instance) target.instance->Clear();
    }
}

Ref<QuestView> QuestListView::GetQuestView(int questId) const {
    const auto found =
        std::ranges::find_if(m_views, [questId](const Ref<QuestView>& v) { return v && v->Id() == questId; });
    return found != m_views.end() ? *found : nullptr;
}

// Only kinds that already have an instance are asked, and the first that knows the quest answers.
// Null means that no instance has a hotspot for it.
Ref<QuestHotspot> QuestListView::GetQuestHotspot(int questId) const {
    for (const Target& target : m_questTargetViews) {
        if (!target.instance) continue;
        if (const Ref<QuestHotspot> hotspot = target.instance->GetQuestHotspot(questId)) return hotspot;
    }
    return nullptr;
}

// Skips rows whose view has been destroyed, and returns null when no live row is left.
Ref<QuestView> QuestListView::GetFirstIndicatableQuest() const {
    const auto found =
        std::ranges::find_if(m_views, [](const Ref<QuestView>& view) { return static_cast<bool>(view); });
    return found != m_views.end() ? *found : nullptr;
}

// Runs on every tick of the repeat, so it does nothing while a popup is open or an arrow already
// points somewhere.
void QuestListView::IndicateQuests() {
    if (!PopupHost::Empty() || HintArrow::IsIndicating()) return;
    if (const Ref<QuestView> row = GetFirstIndicatableQuest()) HintArrow::Indicate(row);
}

void QuestListView::PopupClosed(Ref<Popup>) {
    // With two popups open, closing one does nothing here; closing the last one lets the new
    // quests be pointed out, provided the map has arrived.
    if (PopupHost::Empty() && WorldMap::HasArrived()) IndicateNewQuests();
}

// A quest is new while its id is missing from the player's oldQuests. Nothing is added to that set
// here, so this method alone does not make a quest old.
void QuestListView::IndicateNewQuests() {
    if (HintArrow::IsIndicating()) return;
    const Ref<Player> player = Player::ExistingInstance();
    if (!player) return;
    const auto& oldQuests = player->Data().localData.oldQuests;
    for (const Ref<QuestView>& view : m_views) {
        if (view && !oldQuests.contains(std::to_string(view->Id()))) view->IndicateNewQuest();
    }
}

}  // namespace quillby::game

// The type of a field that names the quest list, made here where the class is complete, for the content's records that
// list such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::QuestListView>>();
