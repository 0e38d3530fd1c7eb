/*
 * Writes the player's energy, its progress and a countdown into tags. The root stays hidden until
 * the inventory is initialised; then Show reveals it and runs UpdateState, which also starts a
 * repeating call to itself. Game events trigger the same refresh in between. LockValue holds the
 * display at a given number by making UpdateState return early, until UnlockValue lets it follow
 * the player again.
 */
#include "game/widgets/energy_bar.h"

#include "engine/animation/animation.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "framework/util/formatting.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/backend/system_dependency_manager.h"
#include "game/backend/temporary_effects.h"
#include "game/content/localization/localizer.h"
#include "game/services/game_events.h"
#include "game/widgets/hit_effects.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// Five refreshes a second, which keeps the countdown close to the clock.
constexpr float ENERGY_REFRESH_SECONDS = 0.2f;

}  // namespace

COMPONENT(EnergyBar);

void EnergyBar::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(root);
    FIELD(label);
    FIELD(tweenTarget);
    FIELD(button);
    FIELD(animator);
}

void EnergyBar::Describe(Fields<EnergyBar>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
    FIELD(m_hitFx);
    FIELD(m_lifeLostAnimationDelay);
}

void EnergyBar::OnAwake() {
    UIView::OnAwake();
    m_nextLifeTimeLocal = FrameTime::UtcNow();
    if (m_objectLinks.root) m_objectLinks.root->SetActive(false);
    Inventory::DependencyManager().WaitInitialization({this, &EnergyBar::Show});
    EventManager::Register<GameEvents::ServerTimeUpdated>(this, [this] {
        if (Inventory::HasFinished()) UpdateState();
    });
    EventManager::Register<GameEvents::TemporaryEffectsUpdated>(this, &EnergyBar::UpdateState);
    EventManager::Register<KorvelEvents::LocalizationChanged>(this, &EnergyBar::UpdateState);
}

void EnergyBar::Show() {
    if (m_objectLinks.root) m_objectLinks.root->SetActive(true);
    UpdateState();
}

void EnergyBar::OnDisabled() {
    // False lets bursts still in play finish instead of cutting them off.
    DisposeHitEffects(m_hitFxInstances, false);
}

bool EnergyBar::CanPurchase() {
    return Player::GetEnergy() == 0;
}

// The meta-game is asked for the time only when an end is set, and must be loaded by then. An end
// equal to now already counts as over.
bool EnergyBar::IsInfinite() const {
    const std::optional<DateTime> end = TemporaryEffects::InfiniteEnergyEndTime();
    return end && *end > LoadedMetaGame()->Now();
}

void EnergyBar::UpdateState() {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    // This has to come before IsInfinite, which uses the meta-game without checking it. While
    // locked, even the stored value stays as it is.
    if (!metaGame || m_isLocked || !Inventory::HasFinished()) return;
    const bool isInfinite = IsInfinite();
    const Player::EnergyStatus energy = Player::GetEnergyStatus();
    m_nextLifeTimeLocal = energy.nextEnergyTime;
    m_value = energy.amount;

    SetTagContent("amount", isInfinite ? std::string() : std::to_string(energy.amount));
    SetTagContent("plusVisible", !isInfinite && energy.amount == 0);
    SetTagContent("buttonEnabled", !isInfinite && energy.amount == 0);
    SetTagContent("isInfinite", isInfinite);
    const int64_t most = metaGame->MaxEnergy();
    // With a maximum of 5, an amount of 3 gives 0.6 and an amount of 7 is held at 1. A maximum of
    // 0 gives 0 instead of a division by zero.
    SetTagContent("progress", most > 0 ? std::clamp(float(energy.amount) / float(most), 0.0f, 1.0f) : 0.0f);

    std::string timer;
    // Unlimited lives come first: a full bar still counts down to their end rather than saying
    // that it is full.
    if (!isInfinite && energy.isFull) {
        timer = Localizer::Localize("ENERGY/full");
    } else {
        // The two ends are measured on different clocks: unlimited lives against the meta-game's
        // time, the next life against the frame's UTC time.
        TimeSpan left = isInfinite ? *TemporaryEffects::InfiniteEnergyEndTime() - metaGame->Now()
                                   : m_nextLifeTimeLocal - FrameTime::UtcNow();
        // Once the time is up the countdown stops at zero instead of going negative, and the
        // meta-game is told to catch up. The amount was read above, so a change made by this
        // update shows on a later pass.
        if (left <= TimeSpan()) {
            left = TimeSpan();
            metaGame->Update();
        }
        timer = Formatting::FormatCountdownTournamentTimeWithSpace(left, false);
    }
    SetTagContent("timer", timer);

    // Started by the first pass that gets beyond the early return; later passes, including the
    // timer's own, find it set and do not start a second one.
    if (!m_timerCo) {
        m_timerCo = InvokeRepeatingRealtime(this, {this, &EnergyBar::UpdateState}, ENERGY_REFRESH_SECONDS,
                                            ENERGY_REFRESH_SECONDS);
    }
    if (m_objectLinks.button) m_objectLinks.button->SetInteractable(energy.amount == 0);
}

// A negative number is shown as 0. The "+" follows the player's real energy and not the locked
// number, so a bar locked at 3 still shows it when the player has none. The timer is blanked
// because no refresh would move it while locked.
void EnergyBar::LockValue(int64_t energy) {
    m_isLocked = true;
    m_value = std::max<int64_t>(0, energy);
    const bool isInfinite = IsInfinite();
    const bool isEmpty = !isInfinite && Inventory::HasFinished() && Player::GetEnergy() == 0;
    SetTagContent("amount", isInfinite ? std::string() : std::to_string(m_value));
    SetTagContent("plusVisible", isEmpty);
    SetTagContent("buttonEnabled", isEmpty);
    SetTagContent("timer", std::string());
    SetTagContent("isInfinite", isInfinite);
}

void EnergyBar::UnlockValue() {
    m_isLocked = false;
    // Refreshes at once, so that the locked number does not linger until the next timer tick.
    UpdateState();
}

void EnergyBar::SpawnHitParticles(std::optional<SortingLayerId> sortingLayer) {
    if (!m_hitFx) return;
    // Without a tween target this stores a null, which DisposeHitEffects passes over.
    m_hitFxInstances.push_back(SpawnHitEffect(m_hitFx, m_objectLinks.tweenTarget, sortingLayer));
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_gainheart");
}

void EnergyBar::TriggerLifeLostAnimation() {
    // Unlocking waits together with the trigger: a bar locked beforehand at the old number keeps
    // it through the delay, and changes to the real one as the animation starts. Without an
    // animator the unlock still happens.
    Invoke(
        this,
        [this] {
            if (m_objectLinks.animator) m_objectLinks.animator->SetTrigger("Start");
            UnlockValue();
        },
        m_lifeLostAnimationDelay);
}

}  // namespace quillby::game
