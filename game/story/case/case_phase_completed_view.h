#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

class LocalizedRichText;

// The banner over the case file when a phase is completed: the phase's name, what it gave (suspects, evidence, the
// case closed) and a row of what it revealed: the final item of each board with a result or, for the intro and the
// conclusion, the case's key items, each character once. It plays in, waits for the player, and plays out; the items
// slide with it.
class CasePhaseCompletedView : public UIView {
public:
    struct Templates {
        static void Describe(Fields<Templates>& fields);

        PhaseType phase = PhaseType::None;           // None matches every phase.
        CollectionType type = CollectionType::None;  // None matches every kind of board.
        Ref<UIView> finalItem;
    };

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string disappear = "disappear";
    };

    static void Describe(Fields<CasePhaseCompletedView>& fields);

    // `nextPhaseType` is None after the case's last phase.
    virtual void Init(PhaseType phaseType, PhaseResultType resultType, std::span<const Collection> collections,
                      PhaseType nextPhaseType);
    Routine Appear();
    Routine WaitConfirmation();
    Routine Disappear();

    // Bound to the template's controls and clips.
    void ConfirmCompletionFlow();
    void AnimateItemAppear();
    void AnimateItemDisappear();
    void SetItemsVisible(bool visible);

    const std::vector<Ref<UIView>>& Items() const { return m_items; }
    bool IsWaitingConfirmation() const { return m_isWaitingCompletionConfirm; }

protected:
    void OnStart() override;

private:
    void ShowCaseEndBackdrop(bool caseEnd);
    void MatchItemWordSizes();
    void CreateKeyItems(const Collection& collection, PhaseType phaseType);
    void CreateFinalItem(const Collection& collection);
    void CreateFinalItem(const CollectionItem& item, Ref<UIView> itemTemplate, bool forceItemIcon,
                         bool forceNoTemplate);
    Ref<UIView> ChooseTemplate(PhaseType phaseType, CollectionType type) const;
    Steps CoAppear();
    Steps CoWaitConfirmation();
    Steps CoDisappear();

    Ref<LocalizedRichText> m_titleLabel;
    Ref<LocalizedRichText> m_bannerLabel;
    Ref<LayoutGroup> m_finalItemLayout;
    Ref<RectTransform> m_finalItemContainer;
    std::vector<Templates> m_templates;
    Ref<UIView> m_defaultFinalItemTemplate;
    Ref<Animation> m_animator;
    Animations m_animations;
    bool m_isInitialized = false;
    bool m_isWaitingCompletionConfirm = false;
    float m_layoutSpacing = 0;
    std::vector<Ref<UIView>> m_items;
    std::set<std::string> m_characterIds;
};

}  // namespace quillby::game
