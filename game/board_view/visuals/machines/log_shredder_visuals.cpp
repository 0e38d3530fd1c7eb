/*
 * Lays a stretched log along a straight path and shortens it as the machine eats it. The path
 * gives the direction, which settles skin, mirroring, rotation and drawing order, and then the
 * length, details and worm are set. Shrink only records a start and a target; OnUpdate derives the
 * length from the grid clock until the target is reached, and collection waits for that. All
 * changes of length go through SetLogLength, which also hides swallowed details and scares off the
 * worm.
 */
#include "game/board_view/visuals/machines/log_shredder_visuals.h"

#include "engine/animation/noise.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/machines/log_shredder_worm_visuals.h"

namespace quillby::game {
namespace {

constexpr float UPRIGHT = -90;

template <class T>
std::vector<T> Shuffle(std::vector<T> items) {
    // The cast to int matters for an empty list, where an unsigned size minus 1 would wrap round.
    // The items are a copy, so the caller's order stays as it was.
    for (int index = static_cast<int>(items.size()) - 1; index > 0; --index) {
        std::swap(items[index], items[Random::Range(0, index + 1)]);
    }
    return items;
}

}  // namespace

COMPONENT(LogShredderVisuals);

void LogShredderVisuals::Describe(Fields<LogShredderVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_logPivot);
    FIELD(m_logStartOffset);
    FIELD(m_logEndOffset);
    FIELD(m_logSpriteRenderer);
    FIELD(m_logSpriteRendererEnd0);
    FIELD(m_logSpriteRendererEnd1);
    FIELD(m_logLengthOffset);
    FIELD(m_shredVelocity);
    FIELD(m_shredParticles);
    FIELD(m_worm);
    FIELD(m_details);
    FIELD(m_detailNotAllowedAtEnd);
    FIELD(m_wormLikelihood);
    FIELD(m_wormEscapeDistance);
    FIELD(m_logEndScaleEffectDistance);
    FIELD(m_wormOffsetIfVertical);
    FIELD(m_shredderSkins);
    FIELD(m_shakeFfrequency);
    FIELD(m_shakeAmplitude);
}

float LogShredderVisuals::ShreddingState::GetDistAt(float time) const {
    // From length 3 to 2 at velocity 1, the log measures 2.6 after 0.4 s and stays at 2 from 1 s
    // on. The end must not exceed the start, which Shrink sees to.
    return Clamp(startDist - shredVelocity * (time - startTimestamp), endDist, startDist);
}

void LogShredderVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    // Without a direction, SetSortingOrder shifts nothing until a path is known.
    m_dir = {};
    m_shredParticles->Stop();
    m_shredParticles->Clear();
    SkeletonVisuals::Init(view, visualsRoot, isOverlay);
}

void LogShredderVisuals::Dispose(bool immediate) {
    m_shredState.reset();
    // OnUpdate reads the shredding state without a check, so it must not run once the state is
    // gone.
    UnregisterUpdate();
    SkeletonVisuals::Dispose(immediate);
}

// A log that rises from the machine is drawn in front of it.
void LogShredderVisuals::SetSortingOrder(int order) {
    constexpr int BEHIND_THE_LOG = -6;
    // The unshifted order is kept so that SetLogDirection can apply it again when the direction,
    // and with it the shift, has changed.
    m_sortingOrder = order;
    SkeletonVisuals::SetSortingOrder(order);
    if (m_dir.y <= 0) return;
    for (const Ref<Renderer>& part : m_animator->GetComponentsInChildren<Renderer>()) {
        part->SetSortingOrder(part->SortingOrder() + BEHIND_THE_LOG);
    }
}

float LogShredderVisuals::Dist() const {
    return m_logSpriteRenderer->Size().x;
}

float LogShredderVisuals::LengthFromPointDist(int cells) const {
    // With cells 1 wide and an offset of -0.2, three cells give 2.8, and zero cells give 0 rather
    // than -0.2.
    return std::max(0.0f, Board()->CellSize() * cells + m_logLengthOffset);
}

void LogShredderVisuals::CreatePathVisuals(std::span<const Point> path, float /*zOffset*/) {
    m_dir = path.empty() ? Point{} : path.front() - m_view->Position();
    SetLogDirection();
    const int parts = static_cast<int>(path.size());
    // The worm is put away first, or SetLogLength might make it flee before AssignDetails has
    // decided whether there is one.
    m_worm->Show(false);
    SetLogLength(LengthFromPointDist(parts), true);
    AssignDetails(parts, LengthFromPointDist(parts));
}

void LogShredderVisuals::CreateEditorVisuals(int /*id*/, Point position, std::span<const Point> path,
                                             Ref<TilePathViewConfig> /*config*/, Ref<SceneObject> /*endPiece*/,
                                             Ref<Transform> /*parent*/, std::vector<Ref<SceneObject>>& /*objects*/,
                                             const std::function<Vec3(Point)>& pointToPosition) {
    if (path.empty()) return m_logPivot->SetActive(false);
    m_dir = path.front() - position;
    SetLogDirection();
    // The width of a cell comes from the given mapping instead of the board: if it puts (1, 0) at
    // x = 1, a path of three cells gives 3 plus the offset.
    SetLogLength(m_logLengthOffset + pointToPosition({1, 0}).x * static_cast<float>(path.size()), true);
}

void LogShredderVisuals::SetLogDirection() {
    m_logPivot->SetActive(m_dir != Point{});
    SetSkin(m_shredderSkins.at(m_dir.x != 0 ? 0 : m_dir.y > 0 ? 1 : 2));
    m_animator->GetTransform()->SetLocalScale({m_dir.x < 0 ? -1.0f : 1.0f, 1, 1});

    // Unmirrored, the log runs to the right, or down once turned by -90 degrees. Mirroring the
    // pivot makes that left or up.
    if (m_dir.x < 0 || m_dir.y > 0) m_logPivot->SetLocalScale({-1, 1, 1});
    if (m_dir.x < 0 || m_dir.y < 0) FlipDetails();
    if (m_dir.y > 0) FlipEnds();
    if (m_dir.y != 0) {
        m_logPivot->SetLocalAngle(UPRIGHT);
        // Under a mirrored pivot the worm turns the other way, so it is mirrored to stand upright.
        const Ref<Transform> worm = m_worm->GetTransform();
        worm->SetLocalAngle(-UPRIGHT);
        worm->SetLocalScale({1, m_dir.y > 0 ? -1.0f : 1.0f, 1});
        worm->SetLocalPosition(worm->LocalPosition() + m_wormOffsetIfVertical);
    }
    SetSortingOrder(m_sortingOrder);
}

void LogShredderVisuals::FlipDetails() const {
    for (const Ref<Transform>& detail : m_details) {
        if (detail == m_detailNotAllowedAtEnd) {
            for (const Ref<Transform>& child : detail->Children()) {
                // The mirroring below would swap the children's places, so their x is negated
                // first: a child at 0.3 goes to -0.3, and the parent's scale of -1 brings it back
                // to 0.3.
                child->SetLocalPosition(child->LocalPosition().WithX(-child->LocalPosition().x));
            }
        }
        detail->SetLocalScale(detail->LocalScale().WithX(-1));
    }
}

void LogShredderVisuals::FlipEnds() const {
    const Ref<Sprite> first = m_logSpriteRendererEnd0->GetSprite();
    m_logSpriteRendererEnd0->SetSprite(m_logSpriteRendererEnd1->GetSprite());
    m_logSpriteRendererEnd1->SetSprite(first);
    m_logSpriteRendererEnd0->SetFlipX(true);
    m_logSpriteRendererEnd1->SetFlipX(true);
}

void LogShredderVisuals::AssignDetails(int parts, float length) const {
    int part = 0;
    for (const Ref<Transform>& detail : Shuffle(m_details)) {
        // A detail that may not sit at the end is hidden if the shuffle deals it the last part,
        // which then stays bare. Details beyond the number of parts are hidden too.
        const int lastAllowed = detail == m_detailNotAllowedAtEnd ? parts - 2 : parts - 1;
        detail->SetActive(part <= lastAllowed);
        if (part < parts) {
            // Counted back from the far end, in the middle of each cell: three parts, length 3 and
            // cells of 1 give -2.5, -1.5 and -0.5. The check above also rules out a division by
            // zero parts.
            const float x = length / parts * part - length + Board()->CellSize() / 2;
            detail->SetLocalPosition(detail->LocalPosition().WithX(x));
        }
        ++part;
    }
    m_worm->Show(Random::Value() < m_wormLikelihood);
}

// Along the log; below 0 it is inside the machine.
float LogShredderVisuals::DistanceFromStart(const SceneElement& object) const {
    return Dot(object.GetTransform()->Position() - m_logStartOffset->Position(), Vec3(m_dir.x, m_dir.y).Normalized());
}

void LogShredderVisuals::SetLogLength(float length, bool init) const {
    m_logSpriteRenderer->SetSize(Vec2(length, m_logSpriteRenderer->Size().y));
    // The end has to move before the distances below are measured, since the details and the worm
    // travel with it.
    m_logEndOffset->SetLocalPosition(m_logEndOffset->LocalPosition().WithX(length));

    for (const Ref<Transform>& detail : m_details) {
        if ((init || detail != m_detailNotAllowedAtEnd) && DistanceFromStart(*detail) < 0) detail->SetActive(false);
    }
    // Escape makes IsAtHome false, so the worm flees once, however many updates follow.
    if (m_worm->IsAtHome() && DistanceFromStart(*m_worm) < m_wormEscapeDistance) m_worm->Escape();

    if (length >= m_logEndScaleEffectDistance) return;
    // Close to the machine the end pieces are squeezed along the log: at length 0.25 with a
    // distance of 0.5 their x scale is 0.5, and at 0 they vanish.
    const Vec3 scale =
        m_logSpriteRendererEnd0->GetTransform()->LocalScale().WithX(length / m_logEndScaleEffectDistance);
    m_logSpriteRendererEnd0->GetTransform()->SetLocalScale(scale);
    m_logSpriteRendererEnd1->GetTransform()->SetLocalScale(scale);
}

Steps LogShredderVisuals::CoShrink(Point to, Ref<TileView> endPieceView, float /*duration*/) {
    // The given duration is not used; m_shredVelocity sets the pace, and the caller does not wait
    // for it.
    Shrink(to, endPieceView);
    return {};
}

void LogShredderVisuals::Shrink(Point to, Ref<TileView> endPieceView) {
    const float target = LengthFromPointDist(Point::ManhattanDistance(to, m_view->Position()));
    // The log never grows back. If it is on its way to length 1, a late call with target 2 is
    // dropped, while one with target 0 starts again from the present length.
    if (Dist() < target || (m_shredState && m_shredState->endDist < target)) return;
    m_shredState = {Dist(), target, GridClock()->Time(), m_shredVelocity};
    RegisterUpdate();

    endPieceView->GetTransform()->SetLocalPosition(Board()->PointToPosition(to));
    // The end piece takes its new cell at once, ahead of the log that is still being drawn in.
    endPieceView->SetPosition(to);
    m_shredParticles->Play();
    SetAnimation(LogShredderAnimations::StartShredding, true);
    QueueAnimationAfter(LogShredderAnimations::Shredding, LogShredderAnimations::StartShredding);
    PostSound(m_damagedAudioEvent);
}

void LogShredderVisuals::OnUpdate() {
    constexpr float SHAKE_IN_SECONDS = 0.1f;
    constexpr float SHAKE_OUT_LENGTH = 0.15f;
    const float now = GridClock()->Time();
    const float length = m_shredState->GetDistAt(now);
    SetLogLength(length, false);
    // Finishing clears the state, so it must not be read after this.
    if (length <= m_shredState->endDist) return FinishShredding(length);
    // The weaker of two ramps counts: 0.05 s after the start the shake is at half strength, and
    // with 0.03 of length left it is at 0.2.
    Shake(std::min(Clamp01((now - m_shredState->startTimestamp) / SHAKE_IN_SECONDS),
                   Clamp01((length - m_shredState->endDist) / SHAKE_OUT_LENGTH)));
}

void LogShredderVisuals::FinishShredding(float length) {
    Shake(0);
    m_shredState.reset();
    m_shredParticles->Stop();
    UnregisterUpdate();
    // An eaten log gets no closing clip.
    if (length <= 0) return;
    SetAnimation(LogShredderAnimations::EndShredding, true);
    QueueAnimationAfter(LogShredderAnimations::Idle, LogShredderAnimations::EndShredding);
}

void LogShredderVisuals::Shake(float phase) const {
    // Lengths above 0.5 count as 0.5, so only a short stub swings wider. An amplitude of 0.05
    // gives about 5.7 degrees, and a noise of 0.75 at full phase turns the log by half of that.
    const float angle = std::atan2(m_shakeAmplitude, std::min(Dist(), 0.5f)) * RAD_TO_DEG;
    const float noise = PerlinNoise(GridClock()->Time() * m_shakeFfrequency, 0);
    m_logPivot->SetLocalAngle(angle * 2 * phase * (noise - 0.5f) + (m_dir.y != 0 ? UPRIGHT : 0));
}

// Waits until the log has been drawn in, as Shrink does not hold up its caller.
Steps LogShredderVisuals::CoCollected() {
    while (m_shredState) co_yield nullptr;
    m_skinName.clear();
    m_logPivot->SetActive(false);
    SetAnimation(LogShredderAnimations::Collected, true);
    CreditObjective(Credit::WhileOpen, 1);
    CreateCollectFx();
    PostSound(m_collectedAudioEvent);
}

}  // namespace quillby::game
