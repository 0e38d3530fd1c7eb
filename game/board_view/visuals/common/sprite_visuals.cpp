/*
 * Draws an object as a sprite chosen by its hit points or by what happens to it. A change of hit
 * points first picks the sprite, from a name pattern or from the damaged list and the idle sprite,
 * and then the automatic skin. If a SkeletonSpriteOverrides sits beside it, the hit points go
 * there instead and SetSprite does nothing. The routines for matches, damage, collection and
 * detection change the look at once and wait for nothing.
 */
#include "game/board_view/visuals/common/sprite_visuals.h"

#include "engine/render/sprite_renderer.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/common/skeleton_overrides.h"

namespace quillby::game {

COMPONENT(SpriteVisuals);

void SpriteVisuals::SecondarySpriteDef::Describe(Fields<SecondarySpriteDef>& fields) {
    FIELD(renderer);
    FIELD(sprite);
}

void SpriteVisuals::SpriteDef::Describe(Fields<SpriteDef>& fields) {
    FIELD(sprite);
    FIELD(color);
    FIELD(material);
    FIELD(secondarySprites);
}

void SpriteVisuals::Sprites::Describe(Fields<Sprites>& fields) {
    FIELD(idle);
    FIELD(damaged);
    FIELD(matched);
    FIELD(collected);
    FIELD(detected);
}

void SpriteVisuals::Describe(Fields<SpriteVisuals>& fields) {
    fields.Base<DrawnVisuals>();
    FIELD(m_sprites);
    FIELD(m_pattern);
    FIELD(m_skins);
    FIELD(m_autoSkin);
    FIELD(m_skinHitPoints);
    FIELD(m_renderer);
    FIELD(m_secondaryRenderers);
}

void SpriteVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    if (!m_renderer) m_renderer = GetComponentInChildren<SpriteRenderer>(Inactive::Include);
    // Looked up before the first SetSprite, which relies on it to tell whether a skeleton does the
    // drawing.
    m_skeletonOverrides = GetComponent<SkeletonSpriteOverrides>();
    DrawnVisuals::Init(view, visualsRoot, isOverlay);
    if (m_skeletonOverrides) m_skeletonOverrides->Init(ViewGroup());
    SetSprite(m_sprites.idle);
}

void SpriteVisuals::PostInit(MatchGroup group) {
    // The group goes first, so that the skeleton's side has it when the hit points arrive.
    if (m_skeletonOverrides) m_skeletonOverrides->PostInit(group);
    SetHitPoints(ObjectView()->HitPoints());
}

void SpriteVisuals::SetHitPoints(int hitPointsLeft) {
    DrawnVisuals::SetHitPoints(hitPointsLeft);
    ShowHitPoints();
    // Comes after the sprite, so that a skin can restyle what the hit points chose.
    AutoSkin();
}

// A visual that names no sprites keeps the one of its template, whatever its hit points.
void SpriteVisuals::ShowHitPoints() {
    if (m_skeletonOverrides) return m_skeletonOverrides->SetHitPoints(m_hitPointsLeft);

    const std::vector<SpriteDef>& damaged = m_sprites.damaged;
    // With two damaged entries, 1 hit point shows the first, 2 the second and 3 idle, while 4 is
    // past the table. The type is unsigned, so 0 hit points wrap round to a huge number and match
    // no entry either.
    const size_t hitsToSpare = m_hitPointsLeft - 1;
    if (!m_pattern.empty()) {
        const Ref<Sprite> sprite = Assets::Load<Sprite>(FillPattern(m_pattern));
        // SetSprite sets the colour too, so the present one is handed back to keep it. The
        // material is left out and stays as it is.
        if (sprite) return SetSprite({.sprite = sprite, .color = m_renderer->GetColor()});
    } else if (hitsToSpare <= damaged.size()) {
        return SetSprite(hitsToSpare < damaged.size() ? damaged[hitsToSpare] : m_sprites.idle);
    } else if (damaged.empty() && !m_sprites.idle.sprite) {
        return;
    }
    // Reached when the pattern's sprite does not load or the hit points are outside the table: the
    // object goes blank and the error names it.
    if (m_renderer) m_renderer->SetSprite(nullptr);
    Log::Error("Missing state for {} hit points: {}", m_hitPointsLeft, Name());
}

void SpriteVisuals::SetSprite(const SpriteDef& spriteDef) {
    if (m_skeletonOverrides || !m_renderer || !spriteDef.sprite) return;
    m_renderer->SetSprite(spriteDef.sprite);
    m_renderer->SetColor(spriteDef.color);
    if (spriteDef.material) m_renderer->SetMaterial(spriteDef.material);
    // All are blanked first, so that a secondary sprite from the last state does not stay on under
    // a state that does not name it.
    for (const Ref<SpriteRenderer>& renderer : m_secondaryRenderers) renderer->SetSprite(nullptr);
    for (const auto& [renderer, sprite] : spriteDef.secondarySprites) renderer->SetSprite(sprite);
}

void SpriteVisuals::AutoSkin() {
    if (!m_autoSkin) return;
    std::string name = m_view.Is<TileView>() ? SkinNameOf(ViewGroup()) : "";
    if (m_skinHitPoints) name += std::to_string(m_hitPointsLeft);
    SetSkin(name);
}

void SpriteVisuals::SetSkin(std::string_view skinName) {
    DrawnVisuals::SetSkin(skinName);
    if (const auto* skin = SkinnedSprite::Skin::Find(m_skins, skinName)) skin->Apply();
}

void SpriteVisuals::CreateFx(std::span<const Ref<SceneObject>> templates, bool useParticleSystemCache,
                             float destroyDelay) const {
    // The delay counts only for the spawned copies below, not on this path.
    if (useParticleSystemCache) return EmitFx(templates);
    for (const Ref<SceneObject>& effect : templates) SpawnFx(effect, Board(), m_visualsRoot->Position(), destroyDelay);
}

Steps SpriteVisuals::CoMatched(int /*indexInMatch*/) {
    SetSprite(m_sprites.matched);
    co_return;
}

Steps SpriteVisuals::CoDamaged(int hitPointsLeft, MatchGroup /*damageGroup*/) {
    CreateHitFx();
    // The last hit shows its effect only. The damage sound and the change of sprite are for an
    // object that remains, so no look for 0 hit points is asked for here.
    if (hitPointsLeft <= 0) co_return;
    PostSound(m_damagedAudioEvent);
    SetHitPoints(hitPointsLeft);
}

Steps SpriteVisuals::CoCollected() {
    PostSound(m_collectedAudioEvent);
    CreateCollectFx();
    SetSprite(m_sprites.collected);
    co_return;
}

Steps SpriteVisuals::CoDetected() {
    SetSprite(m_sprites.detected);
    co_return;
}

}  // namespace quillby::game
