/*
 * Works out a blinder's place in its strip and folds the strip from its far end when it is
 * collected. Neighbours are looked up in the grid on each call and not stored, so the answers
 * follow pieces as they come and go. ViewFromSign is the base of this: the next and previous
 * pieces, the strip, its length and the index are built on it. For folding, CoCollected raises a
 * flag and prompts the visuals, then waits until they report the fold as done.
 */
#include "game/board_view/views/blinders_layer_view.h"

#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/layers/blinders_visuals.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {

namespace Blinders = rules::Blinders;

COMPONENT(BlindersLayerView);

void BlindersLayerView::Init(Ref<game::GridView> gridView) {
    // A pooled view would otherwise start its next use with the request still raised, and could
    // fold at once.
    m_foldRequested = false;
    LayerView::Init(gridView);
}

void BlindersLayerView::PostInit(MatchGroup group) {
    LayerView::PostInit(group);
    RunRoutine(this, CoSettle());
}

// Once the rest of the strip and the piece below exist, and the board is showing.
Steps BlindersLayerView::CoSettle() {
    co_yield Co::WaitUntil([this] { return IsActiveInHierarchy(); });
    // Lifts the block from the tile below for as long as the blinder lies there. Dispose puts it
    // back.
    SetBoosterBlockerActive(false);
    UpdateBlinderVisuals();
}

void BlindersLayerView::Dispose(bool immediate) {
    // Done before the base call, so that finding the tile does not depend on what that call leaves
    // of the position and the grid.
    SetBoosterBlockerActive(true);
    LayerView::Dispose(immediate);
}

Blinders::BlinderType BlindersLayerView::BlinderType() const {
    return Blinders::GetBlinderType(LayerType());
}

Blinders::Direction BlindersLayerView::BlinderDirection() const {
    return Blinders::GetBlinderDirection(LayerType());
}

Blinders::DirectionSign BlindersLayerView::BlinderDirectionSign() const {
    return Blinders::GetBlinderDirectionSign(LayerType());
}

ObjectiveType BlindersLayerView::GetObjectiveType() const {
    return IsRoot() ? LayerView::GetObjectiveType() : ObjectiveType::None;
}

Ref<BlindersLayerView> BlindersLayerView::BlinderAt(Point cell) const {
    return m_gridView->GetGridObjectView<BlindersLayerView>(cell);
}

// Both must lie along the same axis. A root joins a piece of either sign but never another root,
// and two ordinary pieces join when they run the same way. Two strips that meet tail to tail thus
// stay apart.
bool BlindersLayerView::CanAttachTo(const BlindersLayerView& other) const {
    if (BlinderDirection() != other.BlinderDirection()) return false;
    if (IsRoot() || other.IsRoot()) return IsRoot() != other.IsRoot();
    return BlinderDirectionSign() == other.BlinderDirectionSign();
}

Ref<BlindersLayerView> BlindersLayerView::ViewFromSign(int sign) const {
    const Point step = Blinders::DirectionToPoint(BlinderDirection());
    const Ref<BlindersLayerView> neighbour = BlinderAt(Position() + step * Point{sign, sign});
    if (!neighbour || !CanAttachTo(*neighbour)) return nullptr;
    const Ref<BlindersLayerView> root = RootView();
    const Ref<BlindersLayerView> otherRoot = neighbour->RootView();
    // Where one strip's end touches the root of another, CanAttachTo still agrees, and the
    // differing roots tell them apart. If either root cannot be found, the neighbour is accepted.
    return root && otherRoot && root != otherRoot ? nullptr : neighbour;
}

// A minus strip runs down or to the left, so away from the root is below for it. A root takes
// whichever neighbour it has, the one above first.
Ref<BlindersLayerView> BlindersLayerView::NextView() const {
    if (IsRoot()) return AboveView() ? AboveView() : BelowView();
    return BlinderDirectionSign() == Blinders::DirectionSign::Minus ? BelowView() : AboveView();
}

Ref<BlindersLayerView> BlindersLayerView::PreviousView() const {
    if (IsRoot()) return nullptr;
    return BlinderDirectionSign() == Blinders::DirectionSign::Minus ? AboveView() : BelowView();
}

// Walks cell by cell through BlinderAt and not through ViewFromSign, which calls this method and
// would recurse without end. With a step of (1, 0), a piece at (3, 2) looks at (2, 2), then (1,
// 2), until it meets a root. A gap on the way gives null.
Ref<BlindersLayerView> BlindersLayerView::RootView() const {
    const Point step = Blinders::DirectionToPoint(BlinderDirection(), BlinderDirectionSign());
    Ref<BlindersLayerView> view = BlinderAt(Position());
    while (view && !view->IsRoot()) view = BlinderAt(view->Position() - step);
    return view;
}

// The list begins with this piece, not with the root: from the second of four pieces in a plus
// strip it is 2, 3, 4, 1.
std::vector<Ref<const BlindersLayerView>> BlindersLayerView::Strip() const {
    std::vector<Ref<const BlindersLayerView>> strip = {this};
    for (const int sign : {+1, -1}) {
        for (auto view = ViewFromSign(sign); view; view = view->ViewFromSign(sign)) strip.emplace_back(view);
    }
    return strip;
}

bool BlindersLayerView::HasFolded() const {
    const Ref<BlindersVisuals> visuals = GetVisual<BlindersVisuals>();
    // A piece without visuals never counts as folded, so it holds back the one before it.
    return visuals && visuals->HasFolded();
}

bool BlindersLayerView::IsFoldedBeyond() const {
    const Ref<BlindersLayerView> next = NextView();
    // The far end has no next piece and may fold at once, and each other waits for the one beyond
    // it. In a strip of a root and two pieces, the second goes first and the root last.
    return !next || next->HasFolded();
}

float BlindersLayerView::GetBlinderLength() const {
    return static_cast<float>(std::ranges::count_if(Strip(), [](const auto& view) { return !view->IsCollected(); }));
}

int BlindersLayerView::GetBlinderIndex() const {
    int index = 0;
    // Gives 0 for the root and 3 for the third piece after it. The cap ends the walk even if the
    // neighbours never lead to an end.
    for (auto view = PreviousView(); view && index < MAX_INDEX; view = view->PreviousView()) ++index;
    return index;
}

void BlindersLayerView::UpdateBlinderVisuals() const {
    if (const auto visuals = GetVisual<BlindersVisuals>()) visuals->UpdateVisuals();
}

void BlindersLayerView::SetBoosterBlockerActive(bool active) const {
    // Dispose also calls this, and by then the grid may be gone or switched off.
    if (!m_gridView || !m_gridView->IsActiveAndEnabled()) return;
    for (const Ref<TileView>& tile : m_gridView->GetGridObjectViews<TileView>(Position())) {
        if (const auto blocker = tile->GetComponent<BoosterBlockerView>()) blocker->ReportActive(active);
    }
}

Steps BlindersLayerView::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    // A hit on one piece shakes the whole strip. The animations are only started here, and the
    // wait is for the base routine.
    for (const auto& view : Strip()) {
        if (const auto visuals = view->GetVisual<BlindersVisuals>()) visuals->PlayDamagedAnimation();
    }
    co_yield LayerView::CoDamaged(hitPointsLeft, damageGroup);
}

Steps BlindersLayerView::CoCascaded() {
    for (const auto& view : Strip()) {
        if (const auto visuals = view->GetVisual<BlindersVisuals>()) visuals->PlayCascadedAnimation();
    }
    co_yield LayerView::CoCascaded();
}

Steps BlindersLayerView::CoCollected() {
    // Taken before the first wait, as the view may go back to the pool while it folds.
    const Use use = CurrentUse();
    // The flag has to be up before the visuals update, since ShouldFold reads it.
    m_foldRequested = true;
    UpdateBlinderVisuals();
    while (use && GetVisual<BlindersVisuals>() && !HasFolded()) co_yield {};
    // After the use has ended, the grid and the goal below may belong to another blinder.
    if (!use) co_return;
    // Only the root is marked as the goal, yet the goal counts every cell of the strip, as the rules do.
    const ObjectiveType goal = LayerView::GetObjectiveType();
    if (goal == ObjectiveType::None || m_gridView->UseScoreObjectives()) co_return;
    if (const Ref<HudObjectiveItem> item = m_gridView->GetObjectiveItem(goal)) {
        item->AddProgress(ObjectiveValue(), false);
    }
}

}  // namespace quillby::game
