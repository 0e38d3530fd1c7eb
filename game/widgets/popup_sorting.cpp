/*
 * Sets a popup's canvas sorting from its content; with no layer name it returns before touching
 * the canvas.
 */
#include "game/widgets/popup_sorting.h"

#include "engine/ui/canvas.h"

namespace quillby::game {

void ApplySortingOverride(Popup& popup) {
    const auto layerName = popup.GetContentValue<std::string>("overrideSortingLayer");
    if (layerName.empty()) return;

    const std::optional<SortingLayerId> layer = ParseEnum<SortingLayerId>(layerName);
    popup.canvas->SetOverrideSorting(layer.has_value());
    if (!layer) return;
    popup.canvas->SetSortingLayer(*layer);
    // Read only for a known layer, so an order alone changes nothing.
    popup.canvas->SetSortingOrder(popup.GetContentValue<int>("sortingOrder"));
}

}  // namespace quillby::game
