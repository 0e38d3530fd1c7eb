/*
 * Plays a plane's clips through a small state machine and mixes directional leans on top of them.
 * The main track carries launch, flight, idle and landing, while five looping side tracks run
 * throughout and only have their weights changed. Launch and Land are routines that wait on clips
 * and on distance to the target. They do not move the plane, so something else must keep updating
 * its position and target until Land ends. Dispose resets what the next Launch relies on.
 */
#include "game/board_view/visuals/boosters/planes/flying_booster_visuals.h"

#include "engine/render/render_queue.h"
#include "game/board_view/board_time.h"
#include "game/board_view/effects/board_fx.h"

namespace quillby::game {
namespace {

// The share of the remaining difference that is made up per second: a step of 0.02 s closes 10 *
// 0.02 = 20% of it.
constexpr float LEAN_RATE = 10;
constexpr float DIVE_DISTANCE = 0.2f;
constexpr float LANDED_DISTANCE = 0.1f;

// It leans to a side only while it is not being steered to the other.
float LeanWeight(float steered, float smoothed) {
    return steered >= 0 ? Clamp01(smoothed) : 0;
}

}  // namespace

COMPONENT(FlyingBoosterVisuals);

void FlyingBoosterVisuals::Describe(Fields<FlyingBoosterVisuals>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_animatorDefault);
    FIELD(m_animatorCombo);
    FIELD(m_shadow);
    FIELD(m_launchClip);
    FIELD(m_flyClip);
    FIELD(m_flyClipUp);
    FIELD(m_flyClipDown);
    FIELD(m_flyClipLeft);
    FIELD(m_flyClipRight);
    FIELD(m_flyClipBombScale);
    FIELD(m_landing);
    FIELD(m_inPlaceLanding);
    FIELD(m_idleClip);
    FIELD(m_waitForLanding);
    FIELD(m_skinDefault);
    FIELD(m_skinComboBomb);
    FIELD(m_skinComboLcVt);
    FIELD(m_skinComboLcHz);
    FIELD(m_particleHit);
}

Steps FlyingBoosterVisuals::Launch(TileType comboType, int sortingIndex) {
    m_hasLanded = false;
    // This precedes SetState because it chooses the skeleton that the launch clip plays on, and
    // clears that skeleton's tracks.
    SetAnimator(comboType);
    SetState(State::Launching);
    m_animator->GetOrAddComponent<SortingGroup>()->SetSortingOrder(sortingIndex);

    while (m_state == State::Launching && !m_animator->Current(MAIN).IsFinished()) co_yield {};
    // Land may have changed the state during the wait. In that case the landing keeps control and
    // no flight clip is started.
    if (m_state == State::Launching) SetState(m_hasStartedMoving ? State::Fly : State::Idle);
}

void FlyingBoosterVisuals::SetAnimator(TileType comboType) {
    const bool isPlain = comboType == TileType::None;
    m_animatorDefault->SetActive(isPlain);
    m_animatorCombo->SetActive(!isPlain);
    m_shadow->SetActive(isPlain);

    m_animator = isPlain ? m_animatorDefault : m_animatorCombo;
    m_animator->SetClock(GridClock());
    m_animator->SetSkin(SkinFor(comboType));
    m_animator->ClearTracks();
    m_animator->SetToSetupPose();
    // The side clips start together at weight 0, unseen until Lean raises them.
    for (const auto& [track, clip] : {std::pair{LEFT, m_flyClipLeft},
                                      {RIGHT, m_flyClipRight},
                                      {DOWN, m_flyClipDown},
                                      {UP, m_flyClipUp},
                                      {BOMB_SCALE, m_flyClipBombScale}}) {
        if (!clip.empty()) m_animator->SetAnimation(track, clip, true).SetWeight(0);
    }
}

const std::string& FlyingBoosterVisuals::SkinFor(TileType comboType) const {
    switch (comboType) {
        case TileType::BoosterBomb: return m_skinComboBomb;
        case TileType::BoosterLineCleanerHorizontal: return m_skinComboLcHz;
        case TileType::BoosterLineCleanerVertical: return m_skinComboLcVt;
        default: return m_skinDefault;
    }
}

void FlyingBoosterVisuals::SetState(State state) {
    // Asking for the current state again does nothing, so SetDirection can run every frame without
    // restarting a clip.
    if (std::exchange(m_state, state) == state) return;
    // A step of 1 multiplied by LEAN_RATE is past the end of the blend, so the lean drops to zero
    // at once instead of fading.
    if (state == State::Launching || state == State::Idle) Lean(Vec2::ZERO, 1);

    if (state == State::Launching) {
        m_animator->SetAnimation(MAIN, m_launchClip, false);
    } else if (state == State::Fly) {
        m_animator->SetAnimation(MAIN, m_flyClip, true);
    } else if (state == State::Idle && m_animator->HasAnimation(m_idleClip)) {
        // The last argument is random, up to the clip's length, so planes that were launched
        // together need not idle in step.
        m_animator->AddAnimation(MAIN, m_idleClip, true, Random::Range(0.0f, m_animator->Duration(m_idleClip)));
    } else if (state == State::WaitForLanding && m_animator->HasAnimation(m_waitForLanding)) {
        m_animator->AddAnimation(MAIN, m_waitForLanding, true);
    }
}

void FlyingBoosterVisuals::SetDirection(Vec2 direction, float dt) {
    const bool isMoving = direction != Vec2::ZERO;
    // Only flying, idling and waiting give way to one another here. A launch or a landing in
    // progress keeps its state, though the plane still leans.
    if (!isMoving && m_state == State::Fly) SetState(State::WaitForLanding);
    if (isMoving && (m_state == State::WaitForLanding || m_state == State::Idle)) SetState(State::Fly);
    Lean(direction, dt);
}

void FlyingBoosterVisuals::Lean(Vec2 direction, float dt) {
    m_direction = Lerp(m_direction, direction, dt * LEAN_RATE);
    // Opposite tracks get opposite signs, so at most one of the pair shows. If the smoothed x is
    // 0.3 while the plane is steered to -0.5, both weights are 0 until the smoothed value crosses
    // zero, and then LEFT rises.
    m_animator->Current(LEFT).SetWeight(LeanWeight(-direction.x, -m_direction.x));
    m_animator->Current(RIGHT).SetWeight(LeanWeight(direction.x, m_direction.x));
    m_animator->Current(DOWN).SetWeight(LeanWeight(-direction.y, -m_direction.y));
    m_animator->Current(UP).SetWeight(LeanWeight(direction.y, m_direction.y));
    m_animator->Current(BOMB_SCALE).SetWeight(Clamp01(m_direction.Length()));
}

void FlyingBoosterVisuals::SetAltitude(float ratio, float scale, float altitude) {
    // With a ratio of 0.5, a scale of 1.4 and an altitude of 2, the skeleton is scaled to 1.2 and
    // the shadow sits 1 below.
    m_animator->GetTransform()->SetLocalScale(LerpUnclamped(1, scale, ratio));
    m_shadow->SetLocalPosition({0, -ratio * altitude});
}

bool FlyingBoosterVisuals::IsWithin(float distance) const {
    return Distance(GetTransform()->Position().XY(), m_targetPosition) <= distance;
}

Steps FlyingBoosterVisuals::Land() {
    SetState(State::Landing);
    // The choice is made once, at the start: a plane already over its target lands in place, and
    // one farther off dives when it comes within DIVE_DISTANCE.
    const std::string& clip = IsWithin(DIVE_DISTANCE) ? m_inPlaceLanding : m_landing;
    while (!IsWithin(DIVE_DISTANCE)) co_yield {};
    // A missing clip is skipped, and the landing then depends on distance alone.
    if (m_animator->HasAnimation(clip)) co_yield Co::Wait(m_animator->SetAnimation(MAIN, clip, false));
    while (!IsWithin(LANDED_DISTANCE)) co_yield {};
    m_hasLanded = true;
}

void FlyingBoosterVisuals::Dispose() {
    // Leaving the state at None ensures that the next Launch counts as a change and plays its
    // clip.
    SetState(State::None);
    EmitFx(m_particleHit, m_targetPosition);
    PostSound("sfx/gameplay/special_propeller_hit", this);
    m_animator->ClearTracks();
    m_animator->GetTransform()->SetLocalScale(1);
    m_hasLanded = false;
    m_hasStartedMoving = false;
    m_direction = Vec2::ZERO;
}

}  // namespace quillby::game
