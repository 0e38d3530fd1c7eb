#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "game/story/quest_target_view.h"

namespace quillby::game {

class LocationVisuals;
class QuestHotspotPlaceholder;

// Puts hotspots straight onto the location the map is in: one for each sub-task of a location group at the spot it
// names, one for each suspect of a line-up, and one for a grind quest or a plain quest played at a spot. A line-up's
// suspects rise into view one after the other, and sink again when it is over.
class QuestTargetLocationView : public QuestTargetView {
public:
    static void Describe(Fields<QuestTargetLocationView>& fields);

    // Larger, further out hotspots for screens of another shape than 1334 x 750, wider or narrower.
    static void CharacterAppear(Ref<RectTransform> rect, int order);
    // A grind quest at a spot of the location, not at the research desk.
    static bool IsLocationGrindQuest(const Quest& quest);

    bool ShouldShow(const Quest& quest) const override;
    void Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) override;
    Routine Hide(bool isInit) override;
    Ref<QuestHotspot> GetQuestHotspot(int questId) const override;
    void Clear() override;

    void Init();
    void SetLocationVisuals(Ref<LocationVisuals> visuals);
    void UpdateState();
    void ShowHotspot(const Quest& quest, bool instant, bool showCleared);
    // A line-up takes its suspects away, their hotspots fading as they go, and leaves the view up.
    Routine Disappear(bool instant, bool lineUpOnly);
    void CreateQuestHotspot(const Quest& quest, Ref<QuestHotspotPlaceholder> placeholder, QuestGroupType groupType,
                            int order, bool instant);
    void CreateLineUpCharacter(const Quest& groupQuest, const Quest& subTask, Ref<QuestHotspotPlaceholder> placeholder,
                               int order, bool instant);
    Ref<QuestHotspot> GetHotspotTemplate(const Quest& quest, QuestGroupType groupType, bool useLargeHotspot) const;

protected:
    void OnAwake() override;

private:
    Steps CoDisappear(bool lineUpOnly);
    bool HasHotspot(int questId) const;

    Ref<QuestHotspot> m_labeledHotspotTemplate;
    Ref<QuestHotspot> m_largeLabeledHotspotTemplate;
    Ref<QuestHotspot> m_lineUpHotspotTemplate;
    Ref<QuestHotspot> m_secretsHotspotTemplate;
    Ref<RectTransform> m_characterContainer;
    Ref<RectTransform> m_hotspotContainer;
    Ref<LocationVisuals> m_visuals;
    const Quest* m_groupQuest = nullptr;
    const Quest* m_normalQuest = nullptr;
    std::vector<const Quest*> m_quests;
    std::vector<Ref<QuestHotspot>> m_questHotspots;
    std::set<std::string> m_lineUpCharacterIds;
    std::vector<Ref<RectTransform>> m_lineUpCharacters;
    bool m_isInitialized = false;
};

}  // namespace quillby::game
