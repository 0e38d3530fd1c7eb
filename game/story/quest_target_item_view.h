#pragma once

#include <vector>

#include "game/prelude.h"
#include "game/story/quest_target_view.h"

namespace quillby::game {

class CollectionItemData;
class EvidenceVisuals;

// The close-up of one piece of evidence over the blurred location, with the hotspots of every quest about it.
class QuestTargetItemView : public QuestTargetView {
public:
    static void Describe(Fields<QuestTargetItemView>& fields);

    bool ShouldShow(const Quest& quest) const override;
    void Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) override;
    Routine Hide(bool isInit) override;
    Ref<QuestHotspot> GetQuestHotspot(int questId) const override;
    void Clear() override;

    void UpdateState();
    // Keeps the picture while another running quest looks at the same item.
    void TryDisappear();
    Routine Disappear(bool instant, Callback<> callback);
    void SetItem(int itemId, bool instant);
    void CreateVisuals(int itemId, bool instant);

protected:
    void OnAwake() override;

private:
    Steps CoDisappear(Callback<> callback);
    void ShowBackground();
    void DestroyVisuals();

    Ref<Animation> m_animator;
    Ref<RectTransform> m_itemViewContainer;
    Ref<CollectionItemData> m_data;
    Ref<EvidenceVisuals> m_visuals;
    bool m_isTransitioningVisuals = false;
    bool m_isWaitingBlurPreLoad = false;
    const Quest* m_groupQuest = nullptr;
    std::vector<const Quest*> m_quests;
    bool m_isInitialized = false;
    Ref<IQuestListView> m_questListView;
};

}  // namespace quillby::game
