/*
 * Shows two boosters merging: SetViews puts their pictures on the two placeholders, and enabling
 * the object plays the clip for the configured timing and then returns the object to the pool. The
 * splash and the shockwave are separate methods, registered beside the fields.
 */
#include "game/board_view/visuals/boosters/combinations/booster_crossover_generic_view.h"

#include "game/board_view/board_time.h"
#include "game/board_view/visuals/effects/screen/post_processing_stack.h"
#include "game/content/game_data.h"

namespace quillby::game {

COMPONENT(BoosterCrossoverGenericView);

void BoosterCrossoverGenericView::Animations::Describe(Fields<Animations>& fields) {
    FIELD(normal);
    FIELD(halfDuration);
}

void BoosterCrossoverGenericView::Describe(Fields<BoosterCrossoverGenericView>& fields) {
    fields.Base<Component>();
    FIELD(m_isSplashBig);
    FIELD(m_splash);
    FIELD(m_splashBig);
    FIELD(m_effectName);
    FIELD(m_placeholderA);
    FIELD(m_placeholderB);
    FIELD(m_bombSprite);
    FIELD(m_discoballSprite);
    FIELD(m_planeSprite);
    FIELD(m_rocketSprite);
    FIELD(m_animator);
    FIELD(m_animations);
    METHOD(TurnOnSplash);
    METHOD(ActivateShockWave);
}

void BoosterCrossoverGenericView::OnEnabled() {
    // An earlier run that is still waiting would otherwise dispose of the object in the middle of
    // the new one.
    StopAllRoutines(this);
    RunGameGridRoutine(this, CoPlay());
}

Steps BoosterCrossoverGenericView::CoPlay() {
    const BoosterTimingVariant timing = GameData::Get()->GetClientConfiguration()->core.boosterTimingVariant;
    // With immediate timing there is no clip, and the object goes straight back to the pool.
    if (timing != BoosterTimingVariant::Immediate) {
        m_animator->SetClock(GridClock());
        m_animator->Restart(timing == BoosterTimingVariant::Full ? m_animations.normal : m_animations.halfDuration);
        co_yield Co::Wait(m_animator);
    }
    // If the object was switched off during the wait, it is not disposed of here.
    if (IsActiveSelf()) SceneObjectPool::Dispose(this);
}

void BoosterCrossoverGenericView::SetViews(BoosterType type1, BoosterType type2) {
    // A type without a picture gives null, and the placeholder then keeps the sprite it had.
    if (const Ref<Sprite> sprite = SpriteFor(type1)) m_placeholderA->SetSprite(sprite);
    if (const Ref<Sprite> sprite = SpriteFor(type2)) m_placeholderB->SetSprite(sprite);
}

Ref<Sprite> BoosterCrossoverGenericView::SpriteFor(BoosterType type) const {
    switch (type) {
        case BoosterType::LineCleaner: return m_rocketSprite;
        case BoosterType::Bomb: return m_bombSprite;
        case BoosterType::Lightning: return m_discoballSprite;
        case BoosterType::Butterfly: return m_planeSprite;
        default: return nullptr;
    }
}

void BoosterCrossoverGenericView::TurnOnSplash() {
    const Ref<ParticleSystem> splash = m_isSplashBig ? m_splashBig : m_splash;
    // The object has to be active before its particles can play.
    splash->SetActive(true);
    splash->Play();
}

void BoosterCrossoverGenericView::ActivateShockWave() {
    PostProcessingStack::AddEffectAt(m_effectName, GetTransform()->Position());
}

}  // namespace quillby::game
