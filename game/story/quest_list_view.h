#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/flow_api/game_flow.h"
#include "game/prelude.h"
#include "shared/config/story/quest.h"

namespace quillby::game {

// One kind of picture of a quest on the location (a character, an interrogation, a choice, a piece of evidence, a
// spot on the location, a research board), with the hotspots of the quests it shows. The list asks the template
// whether it draws a quest, and makes one instance of each kind.
class IQuestTargetView {
public:
    virtual ~IQuestTargetView() = default;

    virtual bool ShouldShow(const Quest& quest) const = 0;
    // `isInit` shows it at once. `showCleared` also gives hotspots to sub-tasks that are not running, as each kind
    // says. A new quest waits while the target is still disappearing.
    virtual void Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) = 0;
    // Nothing when it went at once.
    virtual Routine Hide(bool isInit) = 0;
    virtual Ref<QuestHotspot> GetQuestHotspot(int questId) const = 0;
    virtual Ref<SceneObject> TargetObject() const = 0;
    // Drops everything at once: characters, hotspots and the quests it remembers.
    virtual void Clear() = 0;
    virtual bool IsDisappearing() const = 0;
};

// The bridge on the world map between the story and its pictures. It decides which targets draw each quest, makes each
// kind of target once and keeps it, and knows where the hotspot of any quest is.
//
//     gameFlow.QuestListView()->InitQuest(quest, true);
class QuestListView : public UIView, public IQuestListView {
public:
    static void Describe(Fields<QuestListView>& fields);

    // Character, interrogation, choice, item, location, research: the order in which every call visits them.
    std::vector<Ref<SceneObject>> QuestTargetViewTemplates() const;

    void InitQuest(const Quest& quest, bool isInit) override;
    Routine AddNewQuest(const Quest& quest, bool restoreHUD) override;
    void StartIndicateQuests() override;
    void HideQuestTargets(bool instant) override;
    Ref<QuestView> GetQuestView(int questId) const override;
    Ref<QuestHotspot> GetQuestHotspot(int questId) const override;
    Ref<ILocationController> LocationController() const override;
    Ref<IHUDController> HudController() const override;
    void Clear();

    // In place of the world scene's, as for a list in a screen of its own.
    void SetControllers(Ref<ILocationController> locationController, Ref<IHUDController> hudController);

protected:
    void OnAwake() override;

private:
    struct Target {
        Ref<SceneObject> sceneTemplate;
        Ref<IQuestTargetView> instance;
    };

    void Init();
    void CreateQuestElement(const Quest& quest, bool isInit);
    void CreateQuestElement(int questId, bool isInit);
    Steps CoCreateQuestElementAfterDisappear(Ref<IQuestTargetView> instance, int questId, bool isInit);
    Steps CoAddNewQuest(int questId, bool restoreHUD);
    Steps CoHideInvalidQuestTargets(int questId);
    void DestroyNonActiveQuests();
    void IndicateQuests();
    void IndicateNewQuests();
    void PopupClosed(Ref<Popup> popup);
    Ref<QuestView> GetFirstIndicatableQuest() const;

    Ref<ILocationController> m_locationControllerOverride;
    Ref<IHUDController> m_hudControllerOverride;
    Ref<RectTransform> m_questViewContainer;
    Ref<SceneObject> m_questTargetCharacterViewTemplate;
    Ref<SceneObject> m_questTargetItemViewTemplate;
    Ref<SceneObject> m_questTargetLocationViewTemplate;
    Ref<SceneObject> m_questTargetInterrogationViewTemplate;
    Ref<SceneObject> m_questTargetChoiceViewTemplate;
    Ref<SceneObject> m_questTargetResearchTemplate;
    // In the order of insertion, which is the order above; entries stay.
    std::vector<Target> m_questTargetViews;
    std::vector<Ref<QuestView>> m_views;
    std::vector<Ref<QuestView>> m_hotspotViews;
    Routine m_indicateQuestsCo;
    bool m_isInitialized = false;
};

}  // namespace quillby::game
