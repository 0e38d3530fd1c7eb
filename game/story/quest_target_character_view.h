#pragma once

#include <string>
#include <vector>

#include "game/content/story/story_views.h"
#include "game/prelude.h"
#include "game/story/quest_target_view.h"

namespace quillby::game {

class CharacterData;
class CharacterVisuals;
class QuestHotspotPlaceholder;

// Shows the person a quest is about, with extra people beside them, and puts the quest's hotspot, or those of its
// group's sub-tasks, on the spots around them.
class QuestTargetCharacterView : public QuestTargetView {
public:
    static void Describe(Fields<QuestTargetCharacterView>& fields);

    bool ShouldShow(const Quest& quest) const override;
    void Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) override;
    Routine Hide(bool isInit) override;
    Ref<QuestHotspot> GetQuestHotspot(int questId) const override;
    void Clear() override;
    bool IsDisappearing() const override { return m_hidesEnded != m_hidesStarted; }

    // An empty id takes the character away. Nothing when the same people are on screen.
    Routine SetCharacter(const std::string& characterId, const std::vector<std::string>& extraCharacterIds,
                         bool instant, bool showCleared);
    // Takes the character and every hotspot away, then calls back.
    Routine HideTargetCharacter(bool instant, Callback<> callback);

protected:
    void OnAwake() override;

private:
    void Init();
    void CreateTargetCharacterVisuals(std::string characterId, std::vector<std::string> extraCharacterIds, bool instant,
                                      bool showCleared);
    void ShowHotspot(const Quest& quest, bool instant, bool showCleared);
    void CreateQuestHotspot(const Quest& quest, Ref<QuestHotspotPlaceholder> placeholder, int order, bool instant);
    void UpdateState();
    void DestroyHotspots();
    void DestroyCharacters();
    bool HasHotspot(int questId) const;
    Steps CoHideTargetCharacter(Callback<> callback);
    Steps CoHideOnce(Callback<> callback);

    Ref<Animation> m_animator;
    Ref<RectTransform> m_characterContainer;
    std::vector<Ref<RectTransform>> m_extraCharacterContainers;
    std::vector<Ref<QuestHotspotPlaceholder>> m_hotspots;
    std::vector<Ref<QuestHotspotPlaceholder>> m_secretsHotspots;
    Ref<QuestHotspot> m_hotspotTemplate;
    Ref<QuestHotspot> m_secretsHotspotTemplate;

    Ref<CharacterData> m_data;
    Ref<CharacterVisuals> m_visuals;
    std::vector<Ref<CharacterData>> m_extraData;
    std::vector<Ref<CharacterVisuals>> m_extraVisuals;
    std::string m_shownIds;
    bool m_isTransitioningVisuals = false;
    const Quest* m_groupQuest = nullptr;
    const Quest* m_normalQuest = nullptr;
    std::vector<const Quest*> m_quests;
    // Those that arrive while one character makes way for another, to be shown with the newcomer.
    std::vector<const Quest*> m_questsDuringChange;
    std::vector<Ref<QuestHotspot>> m_questHotspots;
    bool m_isInitialized = false;
    // Hides that are not instant, in the order they were asked for.
    int m_hidesStarted = 0;
    int m_hidesEnded = 0;
    Ref<ILocationController> m_locationController;
};

// Shows the person being questioned, with the questions (the sub-tasks of a character group) as a list of hotspots.
// When one interrogation ends and another of the same person runs, only the list changes.
class QuestTargetCharacterInterrogationView : public QuestTargetView {
public:
    static void Describe(Fields<QuestTargetCharacterInterrogationView>& fields);

    bool ShouldShow(const Quest& quest) const override;
    void Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) override;
    Routine Hide(bool isInit) override;
    Ref<QuestHotspot> GetQuestHotspot(int questId) const override;
    void Clear() override;
    bool IsDisappearing() const override { return m_isDisappearing || m_isHidingList; }

    Routine SetCharacter(const std::string& characterId, bool instant, bool showCleared);
    Routine HideTargetCharacter(bool instant, Callback<> callback);

protected:
    void OnAwake() override;

private:
    void Init();
    void CreateTargetCharacterVisuals(std::string characterId, bool instant, bool showCleared);
    void ShowHotspot(const Quest& quest, bool instant, bool showCleared);
    void UpdateState();
    void DestroyHotspots();
    bool HasHotspot(int questId) const;
    Steps CoHideList();
    Steps CoShowAfterList(int questId, bool instant, bool showCleared);
    Steps CoHideTargetCharacter(Callback<> callback);

    Ref<Animation> m_animator;
    Ref<RectTransform> m_characterContainer;
    Ref<RectTransform> m_hotspotContainer;
    Ref<QuestHotspot> m_hotspotTemplate;

    Ref<CharacterData> m_data;
    Ref<CharacterVisuals> m_visuals;
    std::string m_shownId;
    bool m_isTransitioningVisuals = false;
    const Quest* m_groupQuest = nullptr;
    std::vector<const Quest*> m_quests;
    std::vector<const Quest*> m_questsDuringChange;
    std::vector<Ref<QuestHotspot>> m_questHotspots;
    bool m_isInitialized = false;
    bool m_isHidingList = false;
    bool m_isListHidden = false;
};

// The small bubble that shows the one or two pieces of evidence a quest asks about.
class SpeechBubbleIconView : public UIView, public IQuestSpeechBubble {
public:
    static void Describe(Fields<SpeechBubbleIconView>& fields);

    void SetQuest(const Quest* quest) override;
    // Reads the quest's id under "quest".
    void SetContent(ContentTable content) override;
};

}  // namespace quillby::game
