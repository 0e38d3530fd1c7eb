/*
 * Runs the pooled life of a board view. `Init` builds or reuses a spring root with a visuals root
 * inside it and fills that with visuals, `PostInit` passes them the match group, and `Dispose`
 * empties the list again. In between, calls on the view are fanned out to its visuals, its cell is
 * reported to the grid view, and pushes gathered by `AddForce` are worked off by `OnUpdate` until
 * the spring rests.
 */
#include "game/board_view/views/element_view.h"

#include "engine/render/renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/visuals.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {

COMPONENT(ElementView);

void ElementView::Describe(Fields<ElementView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_sorting);
    FIELD(m_visualsTemplates);
    FIELD(m_animateSpring);
    FIELD(m_belongsOnGrid);
}

void ElementView::Init(Ref<game::GridView> gridView) {
    BeginUse();
    m_gridView = gridView;
    // The two roots are made on the first use only. The spring's pose is reset in `PostInit` and
    // `Dispose`, the visuals' pose just below.
    if (!m_springRoot) {
        m_springRoot = SceneObject::Create("Spring", this)->GetTransform();
        m_visualsRoot = SceneObject::Create("Visuals", m_springRoot)->GetTransform();
    }
    m_visualsRoot->ResetLocalPose();
    m_visualsRoot->SetActive(true);
    SetVisible(true);
    for (const Ref<Visuals>& visuals : m_visualsTemplates) AddVisuals(visuals);
}

void ElementView::PostInit(MatchGroup group) {
    ForEachVisual([group](Visuals& visuals) { visuals.PostInit(group); });
    ResetSpring();
}

void ElementView::Dispose(bool immediate) {
    EndUse();
    for (const Ref<Transform>& host : {GetTransform(), m_visualsRoot}) {
        StopAllRoutines(host);
        Tween::Cancel(host);
    }
    while (!m_visuals.empty()) DisposeVisuals(m_visuals.back(), immediate);
    ResetSpring();
}

void ElementView::SetPosition(Point position) {
    m_position = position;
    if (m_belongsOnGrid && m_isOnGrid && IsInUse()) FileUnder(position);
}

// Either side may be empty: a first filing has no old cell, and passing nothing takes the view
// out. With both empty there is nothing to report.
void ElementView::FileUnder(std::optional<Point> cell) {
    const std::optional<Point> oldCell = std::exchange(m_filedUnder, cell);
    if (m_gridView && (oldCell || cell)) m_gridView->ElementMoved(this, oldCell, cell);
}

bool ElementView::CheckPosition(bool fix) {
    const Vec3 cell = m_gridView->PointToPosition(m_position);
    // The limit is on the squared distance, so 1e-10 allows an error of 1e-5. Depth is not
    // compared, but a fix overwrites it too. The result tells where the view stood before the fix.
    const bool isAstray = (GetTransform()->LocalPosition() - cell).XY().LengthSquared() >= 1e-10f;
    if (isAstray && fix) GetTransform()->SetLocalPosition(cell);
    return isAstray;
}

void ElementView::SetVisible(bool visible) {
    if (std::exchange(m_visible, visible) == visible) return;
    ForEachVisual([visible](Visuals& visuals) { visuals.SetVisible(visible); });
}

Ref<Visuals> ElementView::AddVisuals(Ref<Visuals> visualsTemplate) {
    if (!visualsTemplate) {
        Log::Error("Missing visuals: {}", Name());
        return nullptr;
    }
    const Ref<Visuals> visuals = Visuals::Spawn(visualsTemplate, m_visualsRoot);
    visuals->Init(this, m_visualsRoot, false);
    visuals->SetSortingLayer(m_sorting.layer);
    // Later visuals lie above earlier ones: with a base order of 10, the third gets 12.
    visuals->SetSortingOrder(m_sorting.order + static_cast<int>(m_visuals.size()));
    m_visuals.push_back(visuals);
    return visuals;
}

// The handle is taken by value because `Dispose` passes `m_visuals.back()`, an element that the
// erase removes before the release needs it.
void ElementView::DisposeVisuals(Ref<Visuals> visuals, bool immediate) {
    std::erase(m_visuals, visuals);
    Visuals::Release(visuals, immediate);
}

void ElementView::DisposeVisuals(const std::function<bool(const Visuals&)>& filter, bool immediate) {
    // Walks a reversed copy, since each disposal changes the list; the last added goes first.
    for (const Ref<Visuals>& visuals : std::vector(m_visuals.rbegin(), m_visuals.rend())) {
        if (filter(*visuals)) DisposeVisuals(visuals, immediate);
    }
}

void ElementView::ForEachVisual(const std::function<void(Visuals&)>& call) const {
    // The copy lets a call add or dispose visuals. Those added meanwhile are not visited, and
    // those whose use has ended are skipped.
    for (const Ref<Visuals>& visuals : std::vector(m_visuals)) {
        if (visuals && visuals->IsInUse()) call(*visuals);
    }
}

void ElementView::ApplySortingToChildRenderers() {
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>(Inactive::Include)) {
        renderer->SetSortingLayer(m_sorting.layer);
        renderer->SetSortingOrder(m_sorting.order);
    }
}

void ElementView::PassConfigs(const PrimitiveHashtable& configs) {
    ForEachVisual([&](Visuals& visuals) {
        if (auto* receiver = dynamic_cast<IReceiveComponentConfigs*>(&visuals)) receiver->ReceiveConfig(configs);
    });
}

void ElementView::StopSuggest() {
    ForEachVisual(&Visuals::StopSuggest);
}

Ref<HudObjectiveItem> ElementView::GetHudObjectiveItem() const {
    const ObjectiveType type = GetObjectiveType();
    // The type is tested first, so a view without an objective never asks the grid view.
    if (type == ObjectiveType::None || m_gridView->UseScoreObjectives()) return nullptr;
    return m_gridView->GetObjectiveItem(type);
}

Ref<HudObjectiveItem> ElementView::OpenObjectiveItem() const {
    const Ref<HudObjectiveItem> item = GetHudObjectiveItem();
    return item && !item->IsCompleted() ? item : nullptr;
}

// The spring is stepped only from a push until it has come to rest.
void ElementView::AddForce(Vec2 force) {
    if (!m_animateSpring || !IsInUse()) return;
    m_currentForce += force;
    RegisterUpdate();
}

void ElementView::ResetSpring() {
    if (m_springRoot) m_springRoot->ResetLocalPose();
    m_currentForce = m_springVelocity = Vec2::ZERO;
    UnregisterUpdate();
}

void ElementView::OnUpdate() {
    constexpr float REST = 1e-3f;
    StepSpring();
    // Both must be small: in mid-swing the offset passes through zero at full speed, and at the
    // far end the speed is zero.
    if (m_springRoot->LocalPosition().Length() < REST && m_springVelocity.Length() < 10 * REST) ResetSpring();
}

void ElementView::StepSpring() {
    constexpr float LONGEST_STEP = 1.0f / 60;
    const GridView::SpringConfig& spring = m_gridView->Springs();
    // After a long frame the spring lags behind instead of taking a big step that could make it
    // swing out of control.
    const float dt = std::min(GridClock()->Dt(), LONGEST_STEP);

    // All pushes since the last step count as one, and the cap applies to their sum: with a
    // `maxForce` of 5, a sum of (6, 8) becomes (3, 4).
    const Vec2 impulse = std::exchange(m_currentForce, Vec2::ZERO);
    m_springVelocity += impulse.Normalized() * std::min(impulse.Length(), spring.maxForce);
    const Vec2 offset = m_springRoot->LocalPosition().XY() + m_springVelocity * dt;
    m_springVelocity -= (spring.constant * offset + spring.damping * m_springVelocity) * dt;
    m_springRoot->SetLocalPosition(offset);

    // It stretches along the push, and thins across it.
    const auto stretch = [&](float distance) {
        return Lerp(0, spring.maxScale - 1, std::abs(distance) / spring.maxScaleDistance);
    };
    const Vec2 along(stretch(offset.x), stretch(offset.y));
    // With a stretch of 0.1 along x only and an `oppositeScaleFactor` of 0.5, the scale is 1.1 by
    // 0.95.
    m_springRoot->SetLocalScale(Vec3(Vec2::ONE + along - spring.oppositeScaleFactor * Vec2(along.y, along.x), 1));
}

}  // namespace quillby::game
