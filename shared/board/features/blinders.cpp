/*
 * Works out which slats hang from which blinder root and links them to it. The layer type holds
 * the axis, the sign and whether it is a root, and small helpers turn these into a step of one
 * cell. A line is followed by repeating that step, outwards from the root to attach slats, or back
 * towards it to cut the tail. Nothing is stored here: the links live in the root's component.
 */
#include "shared/board/features/blinders.h"

#include "shared/board/elements/obstacles/blinder_component.h"
#include "shared/board/grid.h"

namespace quillby::rules {

namespace Blinders {

namespace {

bool IsRoot(const LayerInstance* blinder) {
    return GetBlinderType(blinder->Type()) == BlinderType::Root;
}

BlinderComponent* ComponentOf(const LayerInstance* blinder) {
    return static_cast<BlinderComponent*>(blinder->GetComponent(ComponentType::Blinder));
}

// Whether it is a slat that can hang from a root in that direction.
bool IsValidForAttachment(const LayerInstance* blinder, Direction direction, DirectionSign sign) {
    return blinder && !IsRoot(blinder) && GetBlinderDirection(blinder->Type()) == direction &&
           GetBlinderDirectionSign(blinder->Type()) == sign;
}

// Whether a slat of that direction and sign can be placed next to it.
bool CanAttachInEditor(const LayerInstance* blinder, Direction direction, DirectionSign sign) {
    // A root takes slats on both sides, so its sign is not compared; GetBlinderDirectionSign gives
    // Plus for it in any case.
    return blinder && GetBlinderDirection(blinder->Type()) == direction &&
           (IsRoot(blinder) || GetBlinderDirectionSign(blinder->Type()) == sign);
}

// The side of a root on which its line runs; with slats on both, that of the older one.
DirectionSign ResolveInverseDirection(const Grid& grid, Point root, Direction direction) {
    const LayerInstance* next = GetBlinderLayer(grid.Get(root + DirectionToPoint(direction)));
    const LayerInstance* previous = GetBlinderLayer(grid.Get(root - DirectionToPoint(direction)));
    const bool runsForward = IsValidForAttachment(next, direction, DirectionSign::Plus);
    const bool runsBackward = IsValidForAttachment(previous, direction, DirectionSign::Minus);
    // With a fitting slat on each side the lower id wins: 12 ahead and 9 behind makes the line run
    // to the minus side.
    if (runsForward && (!runsBackward || next->Id() < previous->Id())) return DirectionSign::Plus;
    return runsBackward ? DirectionSign::Minus : DirectionSign::None;
}

void AttachBlindersToRoot(Grid& grid, const LayerInstance* rootLayer, Direction direction) {
    const DirectionSign sign = ResolveInverseDirection(grid, rootLayer->Position(), direction);
    BlinderComponent* root = ComponentOf(rootLayer);
    if (sign == DirectionSign::None || !root) return;
    root->ClearAttachments();
    const Point step = DirectionToPoint(direction, sign);
    for (Point point = rootLayer->Position() + step; grid.Exists(point); point = point + step) {
        const LayerInstance* slat = GetBlinderLayer(grid.Get(point));
        // The first cell without a fitting slat ends the line, so slats beyond a gap are not
        // attached. The others are appended in order of their distance from the root.
        if (!IsValidForAttachment(slat, direction, sign) || !ComponentOf(slat)) break;
        root->Append(ComponentOf(slat));
    }
}

}  // namespace

BlinderType GetBlinderType(LayerType type) {
    // Any type that is not one of the two roots comes out as Normal, so the caller has to know
    // that it holds a blinder.
    return type == LayerType::BlindersHzRoot || type == LayerType::BlindersVtRoot ? BlinderType::Root
                                                                                  : BlinderType::Normal;
}

Direction GetBlinderDirection(LayerType type) {
    const bool isVertical =
        type == LayerType::BlindersVt || type == LayerType::BlindersVtRoot || type == LayerType::BlindersVtInv;
    return isVertical ? Direction::Vertical : Direction::Horizontal;
}

DirectionSign GetBlinderDirectionSign(LayerType type) {
    return type == LayerType::BlindersHzInv || type == LayerType::BlindersVtInv ? DirectionSign::Minus
                                                                                : DirectionSign::Plus;
}

Point DirectionToPoint(Direction direction, DirectionSign sign) {
    const int length = sign == DirectionSign::Minus ? -1 : 1;
    // Vertical with Minus gives {0, -1}, and Horizontal with Plus gives {1, 0}.
    return {direction == Direction::Horizontal ? length : 0, direction == Direction::Vertical ? length : 0};
}

Point BlinderTypeToPoint(LayerType type) {
    return DirectionToPoint(GetBlinderDirection(type), GetBlinderDirectionSign(type));
}

LayerInstance* GetBlinderLayer(const Cell* cell) {
    // The one alias finds roots and slats of both axes, which callers then tell apart by Type(). A
    // null cell gives null, so a result of grid.Get can be passed straight in.
    return cell ? cell->GetLayerInstanceByObjectiveAlias(LayerType::BlindersHz) : nullptr;
}

void ResetBlinderConnections(Grid& grid, const Cell* sample) {
    const LayerInstance* sampleLayer = GetBlinderLayer(sample);
    if (!sampleLayer) return;
    const Direction direction = GetBlinderDirection(sampleLayer->Type());
    // Starts at the edge of the board: a horizontal blinder at (4, 2) has its row walked from (0,
    // 2). Gaps don't stop the walk, so several roots in one row are each linked anew.
    const Point start = direction == Direction::Horizontal ? Point{0, sample->Y()} : Point{sample->X(), 0};
    for (Point point = start; grid.IsInside(point.x, point.y); point = point + DirectionToPoint(direction)) {
        const LayerInstance* blinder = GetBlinderLayer(grid.Get(point));
        if (blinder && IsRoot(blinder)) AttachBlindersToRoot(grid, blinder, direction);
    }
}

void RemoveTail(Grid& grid, const LayerInstance* blinder) {
    const Point step = BlinderTypeToPoint(blinder->Type());
    // Steps against the slat's own direction, towards its root: a slat of type BlindersHzInv at x
    // = 2 has step -1, so the walk tries 3, then 4. A gap before the root ends it with nothing
    // cut.
    Point point = blinder->Position() - step;
    while (const LayerInstance* layer = GetBlinderLayer(grid.Get(point))) {
        if (IsRoot(layer)) {
            if (BlinderComponent* root = ComponentOf(layer)) root->CutTail();
            return;
        }
        point = point - step;
    }
}

LayerType GetEditorOverrideLayerType(const Grid& grid, const Cell* cell, LayerType type) {
    // A root has no inverted type, so it is placed as it is.
    if (GetBlinderType(type) == BlinderType::Root) return type;
    const Direction direction = GetBlinderDirection(type);
    const LayerInstance* ahead = GetBlinderLayer(grid.Get(cell->Position() + DirectionToPoint(direction)));
    const LayerInstance* behind = GetBlinderLayer(grid.Get(cell->Position() - DirectionToPoint(direction)));
    // A neighbour ahead can hold the slat if it is a root or an inverted slat. When the one behind
    // could hold it too, the higher id decides: 15 ahead and 11 behind gives the inverted type,
    // while 8 ahead leaves the type unchanged.
    const bool hangsFromAhead =
        CanAttachInEditor(ahead, direction, DirectionSign::Minus) &&
        (!CanAttachInEditor(behind, direction, DirectionSign::Plus) || ahead->Id() >= behind->Id());
    if (!hangsFromAhead) return type;
    return direction == Direction::Horizontal ? LayerType::BlindersHzInv : LayerType::BlindersVtInv;
}

}  // namespace Blinders

}  // namespace quillby::rules
