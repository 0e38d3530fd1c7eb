/*
 * Shows a taser's direction, its remaining hit points and its shot, once with a skeleton and once
 * with sprites. Both kinds start facing right, take a direction from the config, and keep their
 * TaserLine hidden until CoTaze aims it. The skeleton version lines up its hits in
 * m_damageAnimations, and both collection and shooting wait until that set is empty. The sprite
 * version has no such queue: a hit changes its look at once, and a newer hit replaces the tween of
 * the older one.
 */
#include "game/board_view/visuals/machines/taser_visuals.h"

#include <cctype>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/grid_object_view.h"
#include "game/board_view/visuals/common/small_moves.h"
#include "game/board_view/visuals/common/tween_visuals.h"
#include "game/board_view/visuals/machines/taser_line.h"
#include "shared/config/board/primitive_hashtable.h"

namespace quillby::game {
namespace {

constexpr const char* DEFAULT_DIRECTION = "Right";
constexpr int FULL_HIT_POINTS = 3;

// "left" gives "Left".
std::string ReadDirection(const PrimitiveHashtable& config, std::string fallback) {
    // A missing or empty direction keeps the fallback, and the check also guards front() below,
    // which needs at least one character.
    if (!config.Has("direction") || config.GetString("direction").empty()) return fallback;
    std::string direction = config.GetString("direction");
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast.
    direction.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(direction.front())));
    return direction;
}

Steps CoBounce(Ref<SceneElement> object, float scale, float duration) {
    // Half the time goes to swelling and half to settling: 1.2 over 0.3 seconds takes 0.15 to grow
    // and 0.15 to return to 1.
    co_yield Co::Wait(Tween::Scale(object, scale, duration / 2).Ease(Ease::InOutCubic).Clock(UIClock()));
    co_yield Co::Wait(Tween::Scale(object, 1, duration / 2).Ease(Ease::InOutSine).Clock(UIClock()));
}

}  // namespace

COMPONENT(TaserSkeletonVisuals);
COMPONENT(TaserSpriteVisuals);

void TaserSkeletonVisuals::Describe(Fields<TaserSkeletonVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_multiHitSpeedMultiplier);
    FIELD(m_taserLine);
}

void TaserSkeletonVisuals::InitAnimations() {
    m_direction = DEFAULT_DIRECTION;
    // A value left over here would hold back every smaller hit in CoDamaged, and CoCollected and
    // CoTaze with it.
    m_damageAnimations.clear();
    m_animator->SetTimeScale(1);
}

std::optional<SkeletonVisualsAnimation> TaserSkeletonVisuals::GetAnimation(TaserAnimations state) {
    constexpr std::array STEMS{"", "Idle", "Hit", "Activate"};
    // The stems stand in the order of TaserAnimations, whose value is the index. Damaged with
    // m_clipHitPoints at 3 gives "Hit3HP", and Idle at 2 gives "Idle2HP".
    const std::string clip = fmt::format("{}{}HP", STEMS[static_cast<size_t>(state)], m_clipHitPoints);
    if (!m_animator->HasAnimation(clip)) return std::nullopt;
    return SkeletonVisualsAnimation{.clip = clip};
}

void TaserSkeletonVisuals::PostInit(MatchGroup /*group*/) {
    // Has to be set before Idle is requested below, since GetAnimation builds the clip name from
    // it.
    m_clipHitPoints = ObjectView()->HitPoints();
    SetHitPoints(m_clipHitPoints);
    SetSkin(m_direction);
    m_taserLine->SetHpSkin(m_clipHitPoints);
    SetAnimation(TaserAnimations::Idle, true);
    m_taserLine->SetActive(false);
}

void TaserSkeletonVisuals::ReceiveConfig(const PrimitiveHashtable& config) {
    // The current direction is the fallback, so a config without one changes nothing.
    m_direction = ReadDirection(config, m_direction);
    SetSkin(m_direction);
}

Steps TaserSkeletonVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    m_damageAnimations.insert(hitPointsLeft);
    while (true) {
        // Each waiting hit works this out again every frame. With a multiplier of 1.7, one hit
        // plays at 1, two at 1.7 and three at 2.89, and the speed falls back as hits finish.
        m_animator->SetTimeScale(std::pow(m_multiHitSpeedMultiplier, std::ssize(m_damageAnimations) - 1));
        // Hits play from the highest remaining count down. If 2 and 1 are both pending, the hit
        // that leaves 1 waits here until 2 has been erased.
        if (m_damageAnimations.upper_bound(hitPointsLeft) == m_damageAnimations.end()) break;
        co_yield nullptr;
    }
    co_yield SkeletonVisuals::CoDamaged(hitPointsLeft, damageGroup);
    m_taserLine->SetHpSkin(hitPointsLeft);
    // Changed only after the hit has played, so that its clip is still named after the count
    // before it. Erasing the entry then lets the next hit begin, and Idle is requested with the
    // new count.
    m_clipHitPoints = hitPointsLeft;
    m_damageAnimations.erase(hitPointsLeft);
    SetAnimation(TaserAnimations::Idle, false);
}

Steps TaserSkeletonVisuals::CoCollected() {
    // Disposal is taken over before the first wait, because the remaining hits still have to play
    // on this view.
    TakeOverDisposal();
    m_taserLine->SetActive(false);
    while (!m_damageAnimations.empty()) co_yield nullptr;
    co_yield SkeletonVisuals::CoCollected();
}

Steps TaserSkeletonVisuals::CoTaze(Point to, bool activate) {
    // Held across the wait: hits may take many frames, and by then this use of the view may have
    // ended or the taser may have been collected. In either case no line is drawn.
    const Use use = CurrentUse();
    while (use && !m_damageAnimations.empty()) co_yield nullptr;
    if (!use || ObjectView()->IsCollected()) co_return;
    m_taserLine->SetOrientationAndSize(to - m_view->Position(), *Board());
    if (!activate) co_return;
    m_taserLine->RunActivate();
    co_yield Co::WaitOrContinue(SetAnimation(TaserAnimations::Active, false));
}

void TaserSpriteVisuals::TaserDirectionSkin::Describe(Fields<TaserDirectionSkin>& fields) {
    FIELD(direction);
    FIELD(spriteRenderer);
    FIELD(sprite);
    FIELD(flip);
}

void TaserSpriteVisuals::TaserHpSkin::Describe(Fields<TaserHpSkin>& fields) {
    FIELD(hp);
    FIELD(hitFx);
    FIELD(disabledSpriteRenderers);
    FIELD(enabledSpriteRenderers);
}

void TaserSpriteVisuals::Describe(Fields<TaserSpriteVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    FIELD(m_taserLine);
    FIELD(m_glowPivot);
    FIELD(m_directionSkins);
    FIELD(m_hpSkins);
}

float TaserSpriteVisuals::DirectionToRotation(std::string_view direction, int hp) {
    // Left at full hit points is a half turn. Below that it stays at 0, and PlayTaserHitFx mirrors
    // the effect instead.
    if (direction == "Left") return hp >= FULL_HIT_POINTS ? 180 : 0;
    if (direction == "Up") return 90;
    return direction == "Down" ? -90 : 0;
}

void TaserSpriteVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    SpriteVisuals::Init(view, visualsRoot, isOverlay);
    m_direction = DEFAULT_DIRECTION;
}

void TaserSpriteVisuals::PostInit(MatchGroup /*group*/) {
    SetHitPoints(ObjectView()->HitPoints());
    m_taserLine->SetHpSkin(ObjectView()->HitPoints());
    SetTaserDirectionSkin();
    m_taserLine->SetActive(false);
}

void TaserSpriteVisuals::SetHitPoints(int hitPointsLeft) {
    DrawnVisuals::SetHitPoints(hitPointsLeft);
    SetTaserHpSkin(hitPointsLeft);
}

void TaserSpriteVisuals::ReceiveConfig(const PrimitiveHashtable& config) {
    m_direction = ReadDirection(config, m_direction);
    SetTaserDirectionSkin();
}

const TaserSpriteVisuals::TaserHpSkin* TaserSpriteVisuals::FindHpSkin(int hp) const {
    const auto found = std::ranges::find(m_hpSkins, hp, &TaserHpSkin::hp);
    return found != m_hpSkins.end() ? &*found : nullptr;
}

void TaserSpriteVisuals::SetTaserHpSkin(int hp) const {
    const TaserHpSkin* skin = FindHpSkin(hp);
    if (!skin) {
        // Hit points without a skin hide both the main sprite and the glow.
        SetShown(m_renderer, false);
        return SetShown(m_glowPivot, false);
    }
    // Enabling comes first, so a renderer named in both lists ends up disabled.
    for (const Ref<SpriteRenderer>& renderer : skin->enabledSpriteRenderers) renderer->SetEnabled(true);
    for (const Ref<SpriteRenderer>& renderer : skin->disabledSpriteRenderers) renderer->SetEnabled(false);
}

void TaserSpriteVisuals::SetTaserDirectionSkin() const {
    // Passing the full count gives Left its half turn whatever the hit points are, as the glow is
    // not mirrored.
    m_glowPivot->GetTransform()->SetRotation({0, 0, DirectionToRotation(m_direction, FULL_HIT_POINTS)});
    const auto skin = std::ranges::find(m_directionSkins, m_direction, &TaserDirectionSkin::direction);
    if (skin == m_directionSkins.end()) return;
    for (size_t index = 0; index < skin->spriteRenderer.size(); ++index) {
        // The two lists are matched by index, and at() throws if there are fewer sprites than
        // renderers.
        skin->spriteRenderer[index]->SetSprite(skin->sprite.at(index));
        skin->spriteRenderer[index]->SetFlipX(skin->flip);
    }
}

void TaserSpriteVisuals::PlayTaserHitFx(int hp) const {
    const TaserHpSkin* skin = FindHpSkin(hp);
    const Ref<SceneObject> effect = skin ? SpawnFx(skin->hitFx, Board(), m_visualsRoot->Position(), 2) : nullptr;
    if (!effect) return;
    // Facing left with 2 hit points, the effect gets angle 0 and an x scale of -1; with 3 it gets
    // 180 degrees and no mirroring.
    const bool isMirrored = m_direction == "Left" && hp < FULL_HIT_POINTS;
    effect->GetTransform()->SetLocalAngle(DirectionToRotation(m_direction, hp));
    effect->GetTransform()->SetLocalScale({isMirrored ? -1.0f : 1.0f, 1, 1});
}

Steps TaserSpriteVisuals::CoDamaged(int hitPointsLeft, MatchGroup /*damageGroup*/) {
    PostSound(m_damagedAudioEvent);
    m_taserLine->SetHpSkin(hitPointsLeft);
    // Played before SetHitPoints, so the effect is looked up by the count held before this hit.
    PlayTaserHitFx(m_hitPointsLeft);
    SetHitPoints(hitPointsLeft);
    // Stops a tween still running on the renderer, so that it does not work against the new hit
    // animation.
    Tween::Cancel(m_renderer);
    TweenVisuals::PlayHitAnimation(m_renderer->GetTransform());
    return {};
}

Steps TaserSpriteVisuals::CoCollected() {
    m_taserLine->SetActive(false);
    CreditObjective(Credit::WhileOpen);
    Tween::Cancel(m_renderer);
    return SpriteVisuals::CoCollected();
}

Steps TaserSpriteVisuals::CoTaze(Point to, bool activate) {
    // Unlike the skeleton version, this aims at once, without waiting for hits. A target on the
    // taser's own cell hides the line, and RunActivate then does nothing.
    m_taserLine->SetOrientationAndSize(to - m_view->Position(), *Board());
    if (!activate) co_return;
    m_taserLine->RunActivate();
    co_yield Co::Wait(RunGameGridRoutine(this, CoBounce(m_renderer, 1.2f, 0.3f)));
}

}  // namespace quillby::game
