#pragma once

#include "game/board_view/views/layer_view.h"
#include "shared/board/features/blinders.h"

namespace quillby::game {

// One cell of a strip of blinders, which runs out from a root and folds up from its far end. It works out from its
// neighbours where in the strip it is, and its `BlindersVisuals` draw that. A piece under it blocks no booster.
class BlindersLayerView : public LayerView {
public:
    void Init(Ref<game::GridView> gridView) override;
    void PostInit(MatchGroup group) override;
    void Dispose(bool immediate) override;

    rules::Blinders::BlinderType BlinderType() const;
    rules::Blinders::Direction BlinderDirection() const;
    rules::Blinders::DirectionSign BlinderDirectionSign() const;
    bool IsRoot() const { return BlinderType() == rules::Blinders::BlinderType::Root; }
    // Only a root counts.
    ObjectiveType GetObjectiveType() const override;

    // Its neighbour in the strip, upwards or to the right for +1. All of these may be null.
    Ref<BlindersLayerView> ViewFromSign(int sign) const;
    Ref<BlindersLayerView> AboveView() const { return ViewFromSign(+1); }
    Ref<BlindersLayerView> BelowView() const { return ViewFromSign(-1); }
    // Away from the root, and towards it.
    Ref<BlindersLayerView> NextView() const;
    Ref<BlindersLayerView> PreviousView() const;
    Ref<BlindersLayerView> RootView() const;

    bool FoldRequested() const { return m_foldRequested; }
    bool HasFolded() const;
    // The last piece that has not folded.
    bool IsTail() const { return !HasFolded() && IsFoldedBeyond(); }
    bool ShouldFold() const { return m_foldRequested && IsFoldedBeyond(); }
    // How many cells of the strip are not collected.
    float GetBlinderLength() const;
    // Steps from the root.
    int GetBlinderIndex() const;

    void UpdateBlinderVisuals() const;
    void SetBoosterBlockerActive(bool active) const;

    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCascaded() override;
    Steps CoCollected() override;

private:
    static constexpr int MAX_INDEX = 50;

    bool CanAttachTo(const BlindersLayerView& other) const;
    bool IsFoldedBeyond() const;
    std::vector<Ref<const BlindersLayerView>> Strip() const;
    Ref<BlindersLayerView> BlinderAt(Point cell) const;
    Steps CoSettle();

    bool m_foldRequested = false;
};

}  // namespace quillby::game
