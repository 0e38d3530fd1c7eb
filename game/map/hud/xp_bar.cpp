/*
 * Shows the player's level and the progress within it, read once the login dependencies are
 * initialized and again on each consumable update. LockValue puts a chosen amount on display and
 * makes Init return early. UnlockValue lifts that lock and calls Init to catch up with the real
 * figures.
 */
#include "game/map/hud/xp_bar.h"

#include "game/backend/inventory.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(XPBar);

void XPBar::Describe(Fields<XPBar>& fields) {
    fields.Base<UIView>();
    FIELD(m_tweenTarget);
}

void XPBar::OnStart() {
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &XPBar::Init});
    EventManager::Register<GameEvents::ConsumableUpdated>(this, &XPBar::Init);
}

void XPBar::Init() {
    const Ref<Player> player = Player::ExistingInstance();
    if (m_isLocked || !player || !player->MetaGame() || !Inventory::HasFinished()) return;
    const meta::MetaGame& metaGame = *player->MetaGame();
    m_value = Inventory::GetAmount("XP");
    m_progress = metaGame.XPLevelProgress();
    SetXPLevel(metaGame.XPLevel());
    SetTagContent("progress", m_progress);
}

void XPBar::SetXPLevel(int xpLevel) {
    SetTagContent("xpLevel", xpLevel);
}

void XPBar::RollBackXP(int64_t xp, int& rolledBackXPLevel, int64_t& rolledBackXP) {
    const meta::MetaGame& metaGame = *Player::Instance()->MetaGame();
    rolledBackXPLevel = metaGame.XPLevel();
    rolledBackXP = xp;
    // A level's config holds the points needed to reach it, so they are added before stepping
    // down. At level 5 with xp -30 and 100 points required for level 5, this gives level 4 with 70
    // points. Level 1 ends the loop even if the points are still negative.
    while (rolledBackXPLevel > 1 && rolledBackXP < 0) {
        if (const XPLevelConfig* config = metaGame.GetXPLevelConfig(rolledBackXPLevel)) {
            rolledBackXP += config->xpRequired;
        }
        --rolledBackXPLevel;
    }
}

void XPBar::LockValue(int64_t xp, bool animate) {
    m_isLocked = true;
    int level = 0;
    int64_t within = 0;
    RollBackXP(xp, level, within);
    m_value = xp;
    // Progress is measured against the level above: 70 of 100 points shows 0.7. With no level
    // above, the bar is full.
    const XPLevelConfig* next = Player::Instance()->MetaGame()->GetXPLevelConfig(level + 1);
    const float progress =
        next && next->xpRequired > 0 ? std::clamp(float(within) / float(next->xpRequired), 0.0f, 1.0f) : 1.0f;
    SetXPLevel(level);
    if (!animate) {
        m_progress = progress;
        SetTagContent("progress", m_progress);
        return;
    }
    m_valueTween.Cancel();
    const float from = m_progress;
    m_progress = progress;
    // The duration is the distance covered, so moving from 0.2 to 0.7 takes half a second.
    m_valueTween = Tween::Value(this, from, progress, std::abs(progress - from),
                                {this, [this](float value) { SetTagContent("progress", value); }})
                       .Ease(Ease::OutSine)
                       .Clock(GameTimeManager::DefaultClock());
}

void XPBar::UnlockValue() {
    m_isLocked = false;
    Init();
}

}  // namespace quillby::game
