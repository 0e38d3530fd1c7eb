/*
 * Builds the items of a box from a list of groups and takes them out again by the group of the
 * hit. The groups live in the tile of the view, not here, so InitHitPoints reads them from there
 * whenever it rebuilds the whole list.
 */
#include "game/board_view/visuals/boxes/colored_box_of_stuff_visuals.h"

#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/common/skins.h"

namespace quillby::game {

COMPONENT(ColoredBoxOfStuffVisuals);

void ColoredBoxOfStuffVisuals::ItemTemplate::Describe(Fields<ItemTemplate>& fields) {
    FIELD(group);
    fields.Add("template", &ItemTemplate::source);
}

void ColoredBoxOfStuffVisuals::Describe(Fields<ColoredBoxOfStuffVisuals>& fields) {
    fields.Base<BoxOfStuffVisualsBase>();
    FIELD(m_itemTemplates);
}

void ColoredBoxOfStuffVisuals::PostInit(MatchGroup group) {
    BoxOfStuffVisualsBase::PostInit(group);
    // After the base, whose ApplySkin would otherwise put the skin of the box's own group on the
    // new items.
    InitHitPoints(ObjectView()->HitPoints());
}

void ColoredBoxOfStuffVisuals::SetItemGroups(std::vector<MatchGroup> groups) {
    const Ref<TileView> view = m_view.As<TileView>();
    GroupedTileType tile = view->GroupedTile();
    tile.itemGroups = std::move(groups);
    // The changed copy must be stored before InitHitPoints, which reads the groups back from the
    // view.
    view->SetGroupedTile(tile);
    InitHitPoints(view->HitPoints());
}

void ColoredBoxOfStuffVisuals::InitHitPoints(int hitPointsLeft) {
    const std::vector<MatchGroup>& groups = m_view.As<TileView>()->GroupedTile().itemGroups;
    // Without groups the present items stay, and the modulo below never divides by zero.
    if (groups.empty()) return;
    DisposeItems(true);
    // Two groups and five hit points give first, second, first, second, first.
    for (int slot = 0; slot < hitPointsLeft; ++slot) CreateItem(groups[slot % groups.size()]);
    SortItems();
}

void ColoredBoxOfStuffVisuals::CreateItem(MatchGroup group) {
    const auto found = std::ranges::find(m_itemTemplates, group, &ItemTemplate::group);
    // The slot is skipped, and since anchors go by count, the next item takes its anchor.
    if (found == m_itemTemplates.end()) return Log::Error("Missing item template for group: {}", NameOf(group));
    SetSkeletonSkin(*AddItem(found->source, group), group);
}

void ColoredBoxOfStuffVisuals::ApplySkin(MatchGroup group) {
    for (const Item& item : m_items) {
        if (const auto skinned = item.sceneObject->GetComponent<SkinnedObject>()) skinned->SetSkin(SkinNameOf(group));
    }
}

Steps ColoredBoxOfStuffVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    // Searched from the end, and one item at most leaves per hit. A hit without a group fits the
    // last item.
    for (size_t index = m_items.size(); index-- > 0;) {
        if (damageGroup != MatchGroup::None && m_items[index].group != damageGroup) continue;
        PlayHit(hitPointsLeft);
        FlyItemToHud(TakeItem(index));
        break;
    }
    DrawnVisuals::SetHitPoints(hitPointsLeft);
    return {};
}

}  // namespace quillby::game
