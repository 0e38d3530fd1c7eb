/*
 * Sets up a frame from the chain of tiles it holds and releases the first of them when the frame
 * is disposed of. OnPreCreated settles a random innermost tile, shows a colour on the frame and
 * then takes over blocking and breakability from the chain. OnBeforeDispose creates the child as a
 * tile in the frame's cell, and deeper tiles travel on inside that child.
 */
#include "shared/board/elements/obstacles/framed_tile_component.h"

#include <memory>

#include "shared/board/grid_object_factory.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

// A copy of the chain whose innermost tile is of the given type.
GroupedTileType WithInnermostType(GroupedTileType chain, TileType type) {
    // Each level is copied on the way down, because the children are shared and const. For a frame
    // holding a frame holding a random tile, two new children are made and the original chain
    // stays as it was.
    if (chain.child) {
        chain.child = std::make_shared<const GroupedTileType>(WithInnermostType(*chain.child, type));
    } else {
        chain.type = type;
        chain.group = MatchGroup::None;  // A plain colour's type says it all, and any other type has none.
    }
    return chain;
}

void ShowGroup(TileInstance* frame, MatchGroup group) {
    if (frame->Tile()->CanChangeGroup()) frame->SetGroup(group);
}

}  // namespace

void FramedTileComponent::OnPreCreated(Gamelogic* gamelogic) {
    TileInstance* frame = ParentTile();
    if (!frame) return;
    const GroupedTileType* child = frame->Child();
    if (!child) return ShowGroup(frame, MatchGroup::None);

    if (gamelogic && child->GetBottomTileType() == TileType::MatchableRandom) {
        ChooseInnermostTile(*gamelogic);
    } else {
        ShowGroup(frame, child->group != MatchGroup::None ? child->group : GroupFromTileType(child->type));
    }
    // This comes after the choice above, since it looks up the config of the types in the chain.
    if (gamelogic) InheritFromChildren(*gamelogic);
}

void FramedTileComponent::OnBeforeDispose(Gamelogic* gamelogic) {
    if (gamelogic && ParentTile() && ParentTile()->Child()) ReleaseTile(*gamelogic);
}

void FramedTileComponent::ChooseInnermostTile(Gamelogic& gamelogic) {
    TileInstance* frame = ParentTile();
    GridObjectFactory& factory = gamelogic.GridControl().GridObjectFactory();
    TileType type = factory.GetNonMatchingTileType(frame->Cell(), false, false, SpawnType::Init).type;
    // If no non-matching type was found, any random new type is taken.
    if (type == TileType::None) type = factory.GetRandomNewTileType(SpawnType::Init, frame->Cell()).type;

    // A random tile lends its colour only as the direct child; deeper down, the frame shows none.
    ShowGroup(frame, frame->Child()->child ? MatchGroup::None : GroupFromTileType(type));
    frame->SetGroupedTile(WithInnermostType(*frame->GroupedTile(), type));
}

// A frame blocks boosters if anything in it does, and one that shows a colour is as breakable as what it holds.
void FramedTileComponent::InheritFromChildren(Gamelogic& gamelogic) {
    TileInstance* frame = ParentTile();
    GridObjectFactory& factory = gamelogic.GridControl().GridObjectFactory();
    for (const GroupedTileType* child = frame->Child(); child; child = child->child.get()) {
        // One blocker is enough, however many children carry one.
        if (frame->HasBoosterBlocker()) break;
        if (!factory.GetTileConfig(child->type).HasComponent(ComponentType::BoosterBlocker)) continue;
        const ComponentConfig blocker[] = {{ComponentType::BoosterBlocker, {}}};
        factory.InitializeComponents(frame, blocker, nullptr, nullptr);
    }
    if (frame->Tile()->CanChangeGroup()) frame->SetIsBreakable(factory.GetTileConfig(frame->Child()->type).isBreakable);
}

void FramedTileComponent::ReleaseTile(Gamelogic& gamelogic) {
    const TileInstance* frame = ParentTile();
    GridControl& gridControl = gamelogic.GridControl();
    TileInstance* tile = gridControl.CreateTile(frame->Cell(), *frame->Child());
    tile->SetPrevFramedId(frame->Id());
    if (tile->Tile()->CanChangeGroup()) {
        // The released tile keeps the colour of the frame; if the frame can't change its group, a
        // random allowed one is drawn.
        tile->SetGroup(frame->Tile()->CanChangeGroup() ? frame->Group()
                                                       : gridControl.GridObjectFactory().GetRandomAllowedMatchGroup());
    }
    // A self-collecting tile asks for its own destruction in OnCreated, so it goes without the
    // protection.
    if (!tile->GetComponent(ComponentType::SelfCollect)) gridControl.MakeTemporarilyIndestructible(tile);
    gridControl.TileCreated(tile, frame->Position());
    gamelogic.EventManager().FireWithParameter(EventType::TileReleased, tile);
}

}  // namespace quillby::rules
