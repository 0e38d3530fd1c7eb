/*
 * Picks a skeleton, its sounds and its effects by the first hit point count of a use, then plays
 * hits and collection through them. SetHitPoints keeps that count in m_hpVariant, and Dispose
 * clears it so that the next use can choose again.
 */
#include "game/board_view/visuals/obstacles/case_file_visuals.h"

#include <algorithm>

#include "game/board_view/board_time.h"

namespace quillby::game {

COMPONENT(CaseFileVisuals);

void CaseFileVisuals::HpMappings::Describe(Fields<HpMappings>& fields) {
    FIELD(hp);
    FIELD(skeleton);
    FIELD(damagedAudioEvent);
    FIELD(collectedAudioEvent);
    FIELD(hitFx);
}

void CaseFileVisuals::Describe(Fields<CaseFileVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_hpVariantMappings);
}

void CaseFileVisuals::Dispose(bool immediate) {
    m_hpVariant = 0;
    RestartingHitVisuals::Dispose(immediate);
}

void CaseFileVisuals::SetHitPoints(int hitPointsLeft) {
    // Zero means that nothing is chosen yet. After a first call with 3, a call with 2 ends here.
    if (m_hpVariant > 0) return;
    m_hpVariant = hitPointsLeft;
    const auto variant = std::ranges::find(m_hpVariantMappings, hitPointsLeft, &HpMappings::hp);
    if (variant != m_hpVariantMappings.end()) ChooseVariant(*variant);
    RestartingHitVisuals::SetHitPoints(hitPointsLeft);
}

void CaseFileVisuals::ChooseVariant(const HpMappings& variant) {
    // Compares skeletons and not entries, since a later entry that shares the chosen skeleton
    // would otherwise switch it off again.
    for (const HpMappings& each : m_hpVariantMappings) each.skeleton->SetActive(each.skeleton == variant.skeleton);
    m_animator = variant.skeleton;
    m_animator->Init(m_disableAnimatorWhenNotAnimating);
    m_damagedAudioEvent = variant.damagedAudioEvent;
    m_collectedAudioEvent = variant.collectedAudioEvent;
    m_hpHitFx = variant.hitFx;
}

void CaseFileVisuals::PostInit(MatchGroup group) {
    RestartingHitVisuals::PostInit(group);
    // This relies on SetHitPoints having run before. Only files that start above 1 change skins by
    // their count.
    if (m_hpVariant > 1) SetHitPointSkin(m_hpVariant);
}

Steps CaseFileVisuals::CoDamagedSequence(int hitPointsLeft) {
    if (m_hpVariant > 1) SetHitPointSkin(hitPointsLeft);
    // Names the base class because the override here would return at once.
    RestartingHitVisuals::SetHitPoints(hitPointsLeft);
    if (hitPointsLeft > 0) co_yield CoWaitAll({SetAnimation(CaseFileAnimations::Hit, true)});
    SetAnimation(CaseFileAnimations::Idle, false);
}

Steps CaseFileVisuals::CoCollected() {
    CreateCollectFx();
    PostSound(m_collectedAudioEvent);
    co_return;
}

}  // namespace quillby::game
