/*
 * Ties the cells of a flipboard and its mirror together by a shared group id. In the level editor
 * EditorInit finds the origin to belong to, and EditorUpdate then copies the origin's id and
 * writes it to the overrides. In a level the id comes back through SetInstanceConfig, and
 * OnCreated hands the component to FlipboardControl, which does the pairing and the flipping.
 */
#include "shared/board/elements/flipboards/flipboard_component.h"

#include <string>

#include "shared/board/elements/flipboards/flipboard_control.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/config/board/override.h"
#include "shared/config/board/primitive_hashtable.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr const char* ORIGIN_KEY = "origin";
constexpr const char* IS_ORIGIN_KEY = "isOrigin";
constexpr const char* FLIP_X_KEY = "flipX";
constexpr const char* FLIP_Y_KEY = "flipY";

// The oldest of the flipboards beside the cell.
FlipboardComponent* GetAdjacentFlipboard(const Grid& grid, Point position) {
    const LayerInstance* oldest = nullptr;
    for (const Point step : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}}) {
        const Cell* cell = grid.Get(position + step);
        const LayerInstance* layer = cell ? cell->GetLayer(LayerType::Flipboard) : nullptr;
        // The lowest layer id wins, so the choice does not depend on the order of the four steps.
        if (layer && (!oldest || layer->Id() < oldest->Id())) oldest = layer;
    }
    return oldest ? oldest->GetComponent<FlipboardComponent>() : nullptr;
}

}  // namespace

void FlipboardComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    if (config.Has(IS_ORIGIN_KEY)) m_isOrigin = config.GetBool(IS_ORIGIN_KEY);
    if (config.Has(ORIGIN_KEY)) m_originId = config.GetInt(ORIGIN_KEY);
    if (config.Has(FLIP_X_KEY)) m_flipHz = config.GetBool(FLIP_X_KEY);
    if (config.Has(FLIP_Y_KEY)) m_flipVt = config.GetBool(FLIP_Y_KEY);
}

void FlipboardComponent::OnCreated(Gamelogic* gamelogic) {
    LayerInstance* layer = Parent()->AsLayer();
    if (!gamelogic || !layer) return;
    if (layer->Cell()->Exists()) {
        gamelogic->GridControl().FlipboardControl().RegisterFlipboard(this);
    } else {
        // A flipboard layer on a cell that does not exist is removed again and stays out of the
        // control's list.
        gamelogic->GridControl().DestroyLayer(layer, false);
    }
}

bool FlipboardComponent::IsMirror() const {
    const LayerInstance* layer = Parent() ? Parent()->AsLayer() : nullptr;
    return layer && layer->Type() == LayerType::FlipboardMirror;
}

void FlipboardComponent::EditorInit(Grid& grid) {
    if (!IsMirror()) {
        LinkFlipboard(grid);
    } else if (!m_origin) {
        LinkMirror(grid);
    }
}

void FlipboardComponent::LinkMirror(Grid& grid) {
    std::vector<LayerInstance*> layers;
    grid.FindLayers(LayerType::Flipboard, layers);
    for (const LayerInstance* layer : layers) {
        auto* origin = layer->GetComponent<FlipboardComponent>();
        // Skips origins that already have a mirror. One whose mirror has been disposed, and so has
        // no parent, can be taken again.
        if (!origin || !origin->m_isOrigin || (origin->m_mirror && origin->m_mirror->Parent())) continue;
        m_origin = origin;
        origin->m_mirror = this;
        return;
    }
}

void FlipboardComponent::LinkFlipboard(Grid& grid) {
    const FlipboardComponent* neighbor = m_isOrigin ? nullptr : GetAdjacentFlipboard(grid, Parent()->Position());
    if (neighbor) {
        // Copies the pointer as it stands, so the neighbour has to be linked before this cell. The
        // group id follows in EditorUpdate.
        m_origin = neighbor->m_origin;
        return;
    }
    m_origin = this;
    m_isOrigin = true;
    // Zero stands for no group yet; an origin that was loaded with an id keeps it.
    if (m_originId == 0) m_originId = Parent()->Id();
}

bool FlipboardComponent::EditorUpdate(Grid&, std::vector<Override>& instanceOverrides) {
    if (m_origin) {
        m_originId = m_origin->m_originId;
        WriteOverride(instanceOverrides, ORIGIN_KEY, std::to_string(m_originId));
        if (m_isOrigin) WriteOverride(instanceOverrides, IS_ORIGIN_KEY, "true");
    }

    // The click is used up even on a flipboard that is no mirror, so it cannot take effect later.
    const bool turns = std::exchange(m_editorClickInvoked, false) && IsMirror();
    if (turns) {
        // Four clicks go full circle: from no flip to Y, to X and Y, to X, and back to none. X
        // takes the old Y, and Y the opposite of the old X.
        m_flipVt = !std::exchange(m_flipHz, m_flipVt);
        WriteOverride(instanceOverrides, FLIP_X_KEY, m_flipHz ? "True" : "False");
        WriteOverride(instanceOverrides, FLIP_Y_KEY, m_flipVt ? "True" : "False");
    }
    return m_origin || turns;
}

bool FlipboardComponent::EditorInput(Grid&, EditorInputType inputType) {
    // Holds until the next EditorUpdate, unless another kind of input comes first and clears it.
    m_editorClickInvoked = inputType == EditorInputType::Click;
    return m_editorClickInvoked;
}

}  // namespace quillby::rules
