#pragma once

#include <vector>

#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

class TileView;

// Shows that a piece counts more than once: from 2 a second copy of it peeps out behind it, and from 3 it carries the
// number. The copy joins in the piece's events, and is collected as a piece of its own. A view lists this visual before
// the piece's, so that the piece is collected with a value of 1.
class ObjectiveValueVisuals : public Visuals {
public:
    static void Describe(Fields<ObjectiveValueVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;
    void SetObjectiveValue(int value) override;
    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;
    Steps CoStartGlow() override;
    Steps CoStopGlow() override;
    Steps CoMatched(int indexInMatch) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;
    Steps CoSuggest(std::optional<Point> target) override;
    void StopSuggest() override;
    Steps CoReplaced() override;
    Steps CoDetected() override;
    void OnLateUpdate() override;

private:
    struct TintedRenderer {
        Ref<SpriteRenderer> renderer;
        Color originalColor;
    };

    Ref<Visuals> GetSourceVisuals() const;
    void CreateDuplicate();
    void ShowDuplicate();
    void HideDuplicate();
    void SortDuplicate() const;
    void PoseStack() const;
    void PutAway();
    Ref<TileView> PeelOffDuplicate();

    Ref<Text> m_label;
    Ref<Transform> m_doublerAnchor1;  // Where the piece goes while it is doubled,
    Ref<Transform> m_doublerAnchor2;  // and where its copy does.
    float m_appearTweenSpeed = 1;
    float m_disappearTweenSpeed = 1;
    float m_appearExaggeration = 0;
    float m_idleSpeed = 1;
    float m_idleAmount = 0;
    Color m_duplicateColor{0.8f, 0.8f, 0.8f, 1};

    int m_value = 1;
    bool m_isViewComplete = false;
    SortingLayerId m_sortingLayer = SortingLayerId::GridMatchables;
    int m_sortingOrder = 0;
    Ref<Visuals> m_sourceVisuals;
    Ref<Visuals> m_duplicateVisuals;
    std::vector<TintedRenderer> m_duplicateRenderers;
    bool m_isDuplicateVisible = false;
    TweenHandle m_tween;
    float m_tweenProgress = 0;
    float m_tweenProgressWithOvershoot = 0;
};

}  // namespace quillby::game
