/*
 * Runs a billboard from two sides: the controller drives the material and the overall clips, and
 * the panels play their own lamp clips. A panel joins the controller's list in Init and takes its
 * material, so one write per update changes the look of the whole board. Completion starts on the
 * panels together, and the controller raises its flag when the last has finished.
 */
#include "game/board_view/visuals/paths/billboard_views.h"

#include "engine/animation/animation.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {
namespace {

// Named once because the waits below ask for the same clips that were started.
constexpr std::string_view LIGHT_CLIP = "VisualsBillboard_light";
constexpr std::string_view COMPLETE_CLIP = "VisualsBillboard_complete";

}  // namespace

COMPONENT(BlockCustomShapeTilesViewController);
COMPONENT(BlockCustomShapeTileView);

void BlockCustomShapeTilesViewController::Describe(Fields<BlockCustomShapeTilesViewController>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_mat);
    FIELD(m_neonIntensity);
    FIELD(m_neonSpotIntensity);
    FIELD(m_neonGlareSpeed);
    FIELD(m_animation);
}

void BlockCustomShapeTilesViewController::OnAwake() {
    RegisterUpdate();
    // A private copy keeps this billboard's neon values out of the source material. It must exist
    // before SetMatValues first runs.
    m_baseMaterial = m_mat->Copy();
}

void BlockCustomShapeTilesViewController::OnEnabled() {
    if (!m_animation) m_animation = GetComponent<Animation>();
    m_hasCompleted = false;
    SetMatValues();
}

void BlockCustomShapeTilesViewController::OnDestroyed() {
    Destroy(m_baseMaterial);
}

void BlockCustomShapeTilesViewController::SetMatValues() const {
    m_baseMaterial->SetFloat("_NeonInt", m_neonIntensity);
    m_baseMaterial->SetFloat("_NeonSpotInt", m_neonSpotIntensity);
    m_baseMaterial->SetFloat("_NeonSpeed", m_neonGlareSpeed);
}

void BlockCustomShapeTilesViewController::OnHit() {
    PlayClip(m_animation, "VisualsBillboardsController_onhit");
}

Routine BlockCustomShapeTilesViewController::OnComplete() {
    PlayClip(m_animation, "VisualsBillboardsController_complete");
    std::vector<Routine> lamps;
    // The clips start here side by side, so the wait lasts as long as the longest, not their sum.
    for (const Ref<BlockCustomShapeTileView>& view : m_views) lamps.push_back(view->AnimateComplete());
    // Back to 1 and 1.2, written to the material at once instead of at the next update.
    m_neonIntensity = RESTING_INTENSITY;
    m_neonSpotIntensity = RESTING_SPOT_INTENSITY;
    SetMatValues();
    return RunGameGridRoutine(this, CoComplete(std::move(lamps)));
}

Steps BlockCustomShapeTilesViewController::CoComplete(std::vector<Routine> lamps) {
    co_yield Co::Wait(std::move(lamps));
    m_hasCompleted = true;
}

void BlockCustomShapeTileView::Describe(Fields<BlockCustomShapeTileView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_animation);
    FIELD(m_lampRoot);
    FIELD(m_baseRenderer);
}

void BlockCustomShapeTileView::Init() {
    // A CoLight left from an earlier use would otherwise mark the reset lamp as lit.
    StopAllRoutines(this);
    // Without a controller above it, the panel keeps its own material and joins no list.
    if (const auto controller = GetComponentInParent<BlockCustomShapeTilesViewController>()) {
        controller->Views().push_back(this);
        m_baseRenderer->SetMaterial(controller->BaseMaterial());
    }
    m_lampRoot->SetRotation(Vec3::ZERO);
    PlayClip(m_animation, "VisualsBillboard_idle");
    m_isLighted = false;
}

Routine BlockCustomShapeTileView::OnHit() {
    // The flag is set only when the lighting clip ends, so the clip has to be tested too.
    if (m_isLighted || m_animation->IsPlaying(LIGHT_CLIP)) return {};
    return RunGameGridRoutine(this, CoLight());
}

Steps BlockCustomShapeTileView::CoLight() {
    PlayClip(m_animation, LIGHT_CLIP);
    co_yield Co::WaitUntil([this] { return !m_animation->IsPlaying(LIGHT_CLIP); });
    // AnimateComplete may have replaced the lighting clip, which also ends the wait above. It has
    // set the flag by then, and going on would put the idle clip over the completion.
    if (m_isLighted) co_return;
    AnimateIdle();
    m_isLighted = true;
}

Routine BlockCustomShapeTileView::AnimateComplete() {
    PlayClip(m_animation, COMPLETE_CLIP);
    m_isLighted = true;
    return RunGameGridRoutine(this, CoWaitForCompletion());
}

Steps BlockCustomShapeTileView::CoWaitForCompletion() {
    co_yield Co::WaitUntil([this] { return !m_animation->IsPlaying(COMPLETE_CLIP); });
}

void BlockCustomShapeTileView::AnimateIdle() const {
    PlayClip(m_animation, "VisualsBillboard_lightedIdle");
}

}  // namespace quillby::game
