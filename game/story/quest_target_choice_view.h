#pragma once

#include <vector>

#include "game/prelude.h"
#include "game/story/quest_target_view.h"

namespace quillby::game {

class CharacterData;
class CharacterVisuals;

// The suspects among whom the player chooses: one picture and one hotspot for each sub-task of a choice group, with
// the world HUD out of the way. Once one is picked, every hotspot of the choice stays but no longer answers. One that
// comes up after a story that the player was reading on holds its buttons back, as a popup that opens by itself does,
// until the player has paused for a reading time.
class QuestTargetChoiceView : public QuestTargetView {
public:
    static void Describe(Fields<QuestTargetChoiceView>& fields);

    bool ShouldShow(const Quest& quest) const override;
    void Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) override;
    Routine Hide(bool isInit) override;
    Ref<QuestHotspot> GetQuestHotspot(int questId) const override;
    void Clear() override;

    void Init();
    void SetChoices(const Quest& quest, bool instant, bool showCleared);
    void UpdateState();
    void ShowHotspot(const Quest& quest, bool instant);
    void CreateQuestHotspot(const Quest& quest, Ref<RectTransform> anchor, int order, bool instant);
    void QuestSelected(const Quest& quest);
    bool CharactersDiffer(const std::vector<const Quest*>& subTasks) const;
    void CreateCharacterChoiceVisuals(int index, const std::string& characterId);
    // The continuation runs once the old choice is cleared away.
    Routine HideChoices(bool instant, Callback<> callback);

protected:
    void OnAwake() override;

private:
    Steps CoHideChoices(Callback<> callback);
    Steps CoLiftHoldOnceReadingPaused();
    void SetButtonsHeld(bool held);
    void DestroyCharacters();
    bool HasHotspot(int questId) const;

    Ref<Animation> m_animator;
    std::vector<Ref<RectTransform>> m_characterContainers;
    std::vector<Ref<RectTransform>> m_hotspots;
    Ref<QuestHotspot> m_hotspotTemplate;
    std::vector<Ref<CharacterData>> m_data;
    std::vector<Ref<CharacterVisuals>> m_visuals;
    bool m_hasCharacters = false;
    bool m_isTransitioningVisuals = false;
    const Quest* m_groupQuest = nullptr;
    std::vector<const Quest*> m_quests;
    std::vector<Ref<QuestHotspot>> m_questHotspots;
    bool m_isInitialized = false;
    bool m_isHeld = false;
    Ref<IQuestListView> m_questListView;
};

}  // namespace quillby::game
