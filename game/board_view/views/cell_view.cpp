/*
 * Draws one board cell: its centre, the frame towards missing neighbours, a short glow and a
 * selection marker. OnAwake records the prefab's sprites, materials and sorting, and later calls
 * return to those. SetCell starts each use of the cell by clearing what the last one left, and
 * SetBorder then draws the frame from which neighbours are present. Frame sprites and materials go
 * through lists gathered on waking, so frame pieces added later would not follow them.
 */
#include "game/board_view/views/cell_view.h"

#include "engine/render/sprite_renderer.h"
#include "game/board_view/grid_view.h"
#include "game/content/game_data.h"

namespace quillby::game {

namespace {

void AddRenderers(std::vector<Ref<SpriteRenderer>>& renderers, std::initializer_list<Ref<SceneObject>> pieces) {
    for (const Ref<SceneObject>& piece : pieces) {
        // Inactive renderers are included, because frame pieces are switched on and off and may be
        // hidden when the cell wakes.
        if (piece) renderers.push_back(piece->GetComponentInChildren<SpriteRenderer>(Inactive::Include));
    }
}

}  // namespace

COMPONENT(CellView);

void CellView::GlowConfig::Item::Describe(Fields<Item>& fields) {
    FIELD(type);
    FIELD(duration);
    FIELD(sprite);
}

void CellView::GlowConfig::Describe(Fields<GlowConfig>& fields) {
    FIELD(target);
    FIELD(items);
}

void CellView::SelectionConfig::Item::Describe(Fields<Item>& fields) {
    FIELD(type);
    FIELD(sprite);
    FIELD(color);
    FIELD(sortingOffset);
}

void CellView::SelectionConfig::Describe(Fields<SelectionConfig>& fields) {
    FIELD(target);
    FIELD(items);
}

void CellView::InnerFrame::Describe(Fields<InnerFrame>& fields) {
    FIELD(enabled);
    FIELD(cornerTopLeft);
    FIELD(cornerTopRight);
    FIELD(cornerBottomLeft);
    FIELD(cornerBottomRight);
}

void CellView::OuterFrame::Describe(Fields<OuterFrame>& fields) {
    // The base brings the switch and the four corners, and only the edges are added here.
    fields.Base<InnerFrame>();
    FIELD(edgeLeft);
    FIELD(edgeRight);
    FIELD(edgeTop);
    FIELD(edgeBottom);
}

void CellView::FrameSprites::Describe(Fields<FrameSprites>& fields) {
    FIELD(type);
    FIELD(edge);
    FIELD(innerCorner);
    FIELD(outerCorner);
}

void CellView::Describe(Fields<CellView>& fields) {
    fields.Base<ElementView>();
    FIELD(m_cellRenderer);
    FIELD(m_alternateSprite);
    FIELD(m_glow);
    FIELD(m_outerFrame);
    FIELD(m_innerFrame);
    FIELD(m_selectionConfig);
    FIELD(m_rescueExit);
    FIELD(m_frameSprites);
    FIELD(m_addScale);
    FIELD(m_addOffset);
}

void CellView::OnAwake() {
    const OuterFrame& outer = m_outerFrame;
    const InnerFrame& inner = m_innerFrame;
    AddRenderers(m_frameSpriteMapping.edges, {outer.edgeLeft, outer.edgeRight, outer.edgeTop, outer.edgeBottom});
    AddRenderers(m_frameSpriteMapping.outerCorners,
                 {outer.cornerTopLeft, outer.cornerTopRight, outer.cornerBottomLeft, outer.cornerBottomRight});
    AddRenderers(m_frameSpriteMapping.innerCorners,
                 {inner.cornerTopLeft, inner.cornerTopRight, inner.cornerBottomLeft, inner.cornerBottomRight});
    // The first renderer speaks for the whole frame: SetFrameMaterial(nullptr) gives its material
    // to all of the pieces.
    if (const auto frame = FrameRenderers(); !frame.empty()) m_defaultMaterial = frame.front()->SharedMaterial();
    if (m_cellRenderer) m_defaultSprite = m_cellRenderer->GetSprite();
    if (const Ref<SpriteRenderer> selection = m_selectionConfig.target) {
        m_defaultSelectionMaterial = selection->SharedMaterial();
        m_selectionSortingLayer = selection->GetSortingLayerId();
        // Kept apart from the marker's current order so that offsets do not add up. With 10 here
        // and an offset of 2, each selection gives 12.
        m_selectionSortingOrder = selection->SortingOrder();
    }
}

void CellView::SetCell(Point position, bool exists, int spawnerGroup, bool underExpansionArea) {
    if (position != Position()) SetPosition(position);
    m_exists = exists;
    m_spawnerGroup = spawnerGroup;
    m_underExpansionArea = underExpansionArea;
    if (m_cellRenderer) {
        // Makes a checkerboard: (2, 3) adds up to 5 and takes the alternate sprite, (2, 4) to 6
        // and does not. Comparing with 0 also works for negative sums, whose remainder is -1.
        const bool isAlternate = m_alternateSprite && (position.x + position.y) % 2 != 0;
        m_cellRenderer->SetSprite(isAlternate ? m_alternateSprite : m_defaultSprite);
        m_cellRenderer->SetSortingOrder(exists ? 1 : 0);
    }
    SetCenterVisible(true);
    // The fade is cancelled before the renderer is switched off, so that it does not run on into
    // the new use.
    m_glowTween.Cancel();
    if (m_glow.target) m_glow.target->SetEnabled(false);
    // Puts the marker's sprite, colour, order and material back as well, since SetSelected sets
    // them even when it hides the marker.
    SetSelected(false, SelectionSprite::Target);
    ResetSelectionSortingLayer();
    SetFrameState(FrameState::Normal);
    SetFrameMaterial(nullptr);
}

bool CellView::Visible() const {
    // A missing cell still counts as visible under an expansion area, except in legacy games.
    return m_exists || (m_underExpansionArea && !GameData::Get()->IsLegacy());
}

void CellView::SetRescueExit(bool isExit) {
    // The flag is kept in either mode, though the marker is drawn in legacy games only.
    m_isRescueExit = isExit;
    if (m_rescueExit) m_rescueExit->SetEnabled(isExit && GameData::Get()->IsLegacy());
}

bool CellView::IsCenterVisible() const {
    return m_cellRenderer && m_cellRenderer->IsEnabled();
}

void CellView::SetCenterVisible(bool visible) {
    if (m_cellRenderer) m_cellRenderer->SetEnabled(visible);
}

// A frame that is enabled needs all its pieces set, as they are used here without a check. The
// inner corners go by the two adjoining sides and ignore the diagonal.
void CellView::SetBorder(const Neighbours& present) {
    if (m_outerFrame.enabled) SetOuterFrame(present);
    if (m_innerFrame.enabled) {
        m_innerFrame.cornerTopLeft->SetActive(present.top && present.left);
        m_innerFrame.cornerTopRight->SetActive(present.top && present.right);
        m_innerFrame.cornerBottomLeft->SetActive(present.bottom && present.left);
        m_innerFrame.cornerBottomRight->SetActive(present.bottom && present.right);
    }
    m_isLeftEdge = !present.left;
    m_isRightEdge = !present.right;
}

// An edge ends at a corner when the two cells beyond that end are both present or both absent. Otherwise it runs on.
void CellView::SetOuterFrame(const Neighbours& present) {
    // The names bind by position, so they must keep the order of the members in Neighbours. A swap
    // there would still compile and draw the wrong borders.
    const auto& [topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight] = present;
    const OuterFrame& frame = m_outerFrame;
    frame.cornerTopLeft->SetActive(!top && !left && !topLeft);
    frame.cornerTopRight->SetActive(!top && !right && !topRight);
    frame.cornerBottomLeft->SetActive(!bottom && !left && !bottomLeft);
    frame.cornerBottomRight->SetActive(!bottom && !right && !bottomRight);
    // The two ends are given clockwise round the cell: left then right for the top, top then
    // bottom for the right side. SetEdge relies on this for the direction of its shift.
    SetEdge(frame.edgeTop, !top, topLeft == left, topRight == right);
    SetEdge(frame.edgeRight, !right, topRight == top, bottomRight == bottom);
    SetEdge(frame.edgeBottom, !bottom, bottomRight == right, bottomLeft == left);
    SetEdge(frame.edgeLeft, !left, bottomLeft == bottom, topLeft == top);
}

void CellView::SetEdge(Ref<SceneObject> edge, bool isShown, bool startsAtCorner, bool endsAtCorner) {
    // A little more than half, so that it overlaps what it meets.
    constexpr float ONE_CORNER_STRETCH = 0.55f;

    edge->SetActive(isShown);
    if (!isShown) return;
    Transform& transform = *edge->GetTransform();
    // The pose is stored the first time an edge is shown, and try_emplace returns that same one
    // afterwards. Each call therefore starts from the original pose, and neither the stretch nor
    // the shift builds up.
    const EdgePose& rest =
        m_defaultEdgePoses.try_emplace(edge, transform.LocalPosition(), transform.LocalScale()).first->second;

    // Two corners leave the edge as it is, one stretches it in part and none in full. With an
    // m_addScale of 0.2 the length is multiplied by 1, 1.11 or 1.2.
    const float stretch = startsAtCorner != endsAtCorner ? ONE_CORNER_STRETCH : startsAtCorner ? 0 : 1;
    Vec3 scale = rest.scale;
    // An edge that lies further off in y than in x is a top or bottom one, and its length runs
    // along x.
    scale[std::abs(rest.position.y) > std::abs(rest.position.x) ? 0 : 1] *= 1 + stretch * m_addScale;
    transform.SetLocalScale(scale);

    const Vec3 anticlockwise = Vec3(-rest.position.y, rest.position.x).Normalized();
    // Moves the edge away from its single corner. For a top edge at (0, 0.5), anticlockwise is
    // (-1, 0), so a corner at its right end shifts it left by m_addOffset. With two corners or
    // none the terms cancel out.
    const float shift = m_addOffset * (static_cast<float>(endsAtCorner) - static_cast<float>(startsAtCorner));
    transform.SetLocalPosition(rest.position + anticlockwise * shift);
}

std::vector<Ref<SpriteRenderer>> CellView::FrameRenderers() const {
    // This too binds by position and has to match the order of the mapping's members.
    const auto& [edges, innerCorners, outerCorners] = m_frameSpriteMapping;
    std::vector<Ref<SpriteRenderer>> all = edges;
    all.insert(all.end(), innerCorners.begin(), innerCorners.end());
    all.insert(all.end(), outerCorners.begin(), outerCorners.end());
    return all;
}

void CellView::SetFrameState(FrameState state) {
    const auto sprites = std::ranges::find(m_frameSprites, state, &FrameSprites::type);
    // A state without sprites of its own leaves the frame as it was.
    if (sprites == m_frameSprites.end()) return;
    for (const auto& renderer : m_frameSpriteMapping.edges) renderer->SetSprite(sprites->edge);
    for (const auto& renderer : m_frameSpriteMapping.innerCorners) renderer->SetSprite(sprites->innerCorner);
    for (const auto& renderer : m_frameSpriteMapping.outerCorners) renderer->SetSprite(sprites->outerCorner);
}

void CellView::SetFrameMaterial(Ref<Material> material) {
    for (const auto& renderer : FrameRenderers()) renderer->SetMaterial(material ? material : m_defaultMaterial);
}

void CellView::Glow(GlowSprite type) {
    Glow(Color::WHITE.WithAlpha(0.12f), type);
}

void CellView::Glow(Color color, GlowSprite type) {
    const Ref<SpriteRenderer> glow = m_glow.target;
    if (!glow) return;
    const auto item = std::ranges::find(m_glow.items, type, &GlowConfig::Item::type);
    // A type that is not configured leaves a running glow untouched.
    if (item == m_glow.items.end()) return Log::Error("Missing glow sprite config: {}", type);

    // Has to come before the new glow is set up, or the former fade would go on lowering its alpha
    // and switch it off early.
    m_glowTween.Cancel();
    glow->SetSprite(item->sprite);
    glow->SetColor(color);
    glow->SetEnabled(true);
    // Fades from the alpha of the given colour, 0.12 for the default glow, down to 0.
    m_glowTween = Tween::Alpha(glow, 0, item->duration).Ease(Ease::InCubic).Clock(GridClock());
    m_glowTween.OnComplete([glow] { glow->SetEnabled(false); });
}

void CellView::SetSelected(bool selected, SelectionSprite spriteType, Ref<Material> material) {
    const Ref<SpriteRenderer> marker = m_selectionConfig.target;
    if (!marker) return;
    const auto item = std::ranges::find(m_selectionConfig.items, spriteType, &SelectionConfig::Item::type);
    if (item == m_selectionConfig.items.end()) return Log::Error("Missing selection sprite config for: {}", spriteType);

    // Whether the cell is on screen is checked at this moment, so a marker left hidden needs
    // another call once the cell has come into view. The grid is not touched when deselecting.
    marker->SetEnabled(selected && !m_gridView->IsOffScreen(Position()));
    marker->SetSprite(item->sprite);
    marker->SetColor(item->color);
    marker->SetSortingOrder(m_selectionSortingOrder + item->sortingOffset);
    marker->SetMaterial(material ? material : m_defaultSelectionMaterial);
}

// The layer holds until it is set again or reset, which SetCell does for each new use.
void CellView::SetSelectionSortingLayer(SortingLayerId layer) {
    if (m_selectionConfig.target) m_selectionConfig.target->SetSortingLayer(layer);
}

}  // namespace quillby::game
