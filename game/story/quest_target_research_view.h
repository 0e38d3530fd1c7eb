#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "game/prelude.h"
#include "game/story/quest_target_view.h"
#include "shared/config/story/chapter.h"

namespace quillby::game {

class LocationVisuals;
class ResearchBoardTilts;
class SuspectProfileView;

// The research board over the map, for grind quests played at the research desk: the place where the evidence was
// found, the collection's items, the suspects of the phase before and the evidence so far, each pinned at a slight
// tilt, and one hotspot where the location's "Evidence" spot points. It fades in with its quest and out three seconds
// after the quest has ended.
class QuestTargetResearchView : public QuestTargetView {
public:
    NESTED_ENUMERATION(ItemViewMode, None, Icon, Photo, Profile, Evidence, Character);

    struct ViewConfig {
        ItemViewMode collectionItemViewMode = ItemViewMode::None;
        ItemViewMode suspectItemViewMode = ItemViewMode::None;
        ItemViewMode evidenceItemViewMode = ItemViewMode::None;
    };

    // Hidden, Appearing, Visible, Disappearing.
    class Appearance {
    public:
        enum class AnimState { Appearing, Visible, Disappearing, Hidden };

        bool IsVisible() const { return m_animState == AnimState::Appearing || m_animState == AnimState::Visible; }
        void SetVisible(bool visible) { m_animState = visible ? AnimState::Visible : AnimState::Hidden; }
        bool IsAppearing() const { return m_animState == AnimState::Appearing; }
        bool IsDisappearing() const { return m_animState == AnimState::Disappearing; }
        void Appearing() { m_animState = AnimState::Appearing; }
        void Disappear() { m_animState = AnimState::Disappearing; }
        AnimState State() const { return m_animState; }

    private:
        AnimState m_animState = AnimState::Hidden;
    };

    // The locations whose grind quests are research.
    static constexpr std::array<const char*, 1> RESEARCH_LOCATIONS = {"LOC_ResearchDesk"};
    static bool IsResearchLocation(const std::string& locationId);
    static ViewConfig GetViewConfig(PhaseType phase);
    static const Collection* ResolveCollection(const Chapter* chapter, const Quest& quest);
    // The items of a phase's collections, less each one's final item; and those final items.
    static std::vector<const CollectionItem*> GetCollectionItems(const Chapter& chapter, const ChapterPhase& phase);
    static std::vector<const CollectionItem*> GetFinalItems(const Chapter& chapter, const ChapterPhase& phase);
    static std::vector<const CollectionItem*> GetKeyEvidenceItems(const Chapter& chapter, const Collection& collection);

    static void Describe(Fields<QuestTargetResearchView>& fields);

    bool ShouldShow(const Quest& quest) const override;
    void Show(IQuestListView& questListView, const Quest& quest, bool isInit, bool showCleared) override;
    Routine Hide(bool isInit) override;
    Ref<QuestHotspot> GetQuestHotspot(int questId) const override;
    void Clear() override;

    void Init();
    void CleanUp();
    void UpdateState();
    Routine Disappear(bool instant, float waitSeconds);
    void Appear(bool immediate);
    void ShowHotspot(const Quest& quest, bool instant, bool showCleared);
    void CreateQuestHotspot(const Quest& quest, bool instant);
    void ShowCollectionItems(const Collection& collection, ItemViewMode viewMode);
    std::vector<std::string> ShowSuspectItems(const Chapter& chapter, PhaseType currentPhase, ItemViewMode viewMode);
    void ShowEvidenceItems(const Chapter& chapter, const Collection& collection,
                           const std::vector<std::string>& suspectIds, ItemViewMode viewMode);
    void ShowLocationPicture(const std::string& locationId);
    Ref<SceneObject> GetItemIcon(const CollectionItem& item, ItemViewMode viewMode);
    const Quest* Quest() const { return m_quest; }
    const class Appearance& Appearance() const { return m_appearance; }

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    Steps CoAppear();
    Steps CoDisappear(float waitSeconds);
    void BuildBoard(const Chapter& chapter, const Collection& collection);
    static void Tilt(Ref<SceneObject> picture, ResearchBoardTilts& tilts);
    void FadeTo(float alpha, float seconds, Ease ease);

    std::vector<Ref<RectTransform>> m_itemIcons;
    std::vector<Ref<SceneObject>> m_placeHolders;
    Ref<RectTransform> m_hotspotContainer;
    Ref<RectTransform> m_suspectContainer;
    Ref<RectTransform> m_evidenceContainer;
    Ref<QuestHotspot> m_hotspotTemplate;
    Ref<SuspectProfileView> m_suspectProfileTemplate;
    Ref<UIView> m_caseItemPhotoTemplate;
    Ref<Image> m_locationImage;
    const quillby::Quest* m_quest = nullptr;
    bool m_fadeInOut = true;
    bool m_isInitialized = false;
    class Appearance m_appearance;
    Ref<LocationVisuals> m_locationVisuals;
    std::vector<Ref<QuestHotspot>> m_questHotspots;
    std::vector<Ref<SceneObject>> m_dynamicObjectList;
    Ref<IQuestListView> m_questListView;
    TweenHandle m_fade;
};

}  // namespace quillby::game
