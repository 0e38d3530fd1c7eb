/*
 * Implements the tools that a player aims at the board and hands them out by type. The tapped
 * tools share one Activate, which checks the aim, reports the action, lets the tool do its damage
 * and then sends the game into the cascading state; they differ in which cells they pass to
 * Strike. The swiped tool swaps two tiles through the grid control instead. The tools hold no
 * state of their own, so everything they change lives in the Gamelogic they are given.
 */
#include "shared/rules/power_ups/power_up.h"

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/features/carpet.h"
#include "shared/board/grid.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr int NO_DAMAGE_SOURCE = -1;

// One blow. It goes on to a layer when the tile is shielded, missing, or gone by this very blow. Answers whether it
// left the cell bare for carpet.
bool Strike(GridControl& control, Cell* cell) {
    bool admitsCarpet = true;
    if (cell->CanHitTileDirectly()) {
        // Read before the damage, which may remove or change the tile that the answer depends on.
        admitsCarpet = !BoosterChainResolver::PreventsCarpetSpread(cell->Tile());
        control.DamageTile(cell->Tile(), true, NO_DAMAGE_SOURCE);
    }
    if (!cell->CanHitTileDirectly() && cell->HasLayer()) {
        // Any layer other than carpet keeps the cell closed to carpet, even if this blow destroys
        // it.
        admitsCarpet = admitsCarpet && Carpet::IsCarpet(cell->TopLayer()->Type());
        control.DamageLayer(cell->NextHitReceivingLayer(), true, NO_DAMAGE_SOURCE);
    }
    return admitsCarpet;
}

// A tool that is tapped on a cell and does damage, after which the board falls.
class StrikingPowerUp : public IPowerUp {
public:
    void Activate(Gamelogic& gamelogic, Point position) const final {
        // This check also guarantees that the target passed to Damage is not null, since both
        // tools refuse a position without a cell.
        if (!CanActivate(gamelogic, position)) return;
        GridControl& control = gamelogic.GridControl();
        gamelogic.GridActionHandler().PowerUpActivated(Type(), position.x, position.y);
        Damage(control, control.Grid().Get(position));
        // Queued boosters go off before EndAction, so their effects belong to the same action as
        // the blow that set them off.
        control.TriggerQueuedBoosters();
        gamelogic.GridActionHandler().EndAction();
        gamelogic.ChangeState(GameState::Cascading);
    }

private:
    virtual void Damage(GridControl& control, Cell* target) const = 0;
};

// Hits one cell.
class HammerPowerUp final : public StrikingPowerUp {
public:
    PowerUpType Type() const override { return PowerUpType::Hammer; }

    // A bare cell is refused: there has to be a tile, or a layer next in line for a hit, that can
    // take damage.
    bool CanActivate(const Gamelogic& gamelogic, Point position) const override {
        const Cell* cell = gamelogic.GridControl().Grid().Get(position);
        if (!cell) return false;
        return (cell->Tile() && cell->Tile()->Tile()->CanBeDamaged()) ||
               (cell->HasLayer() && cell->NextHitReceivingLayer()->Layer()->CanBeDamaged());
    }

private:
    void Damage(GridControl& control, Cell* target) const override {
        Strike(control, target);
        control.DamageWallsAroundCell(target, nullptr, MatchDirection::AnyDirection);
    }
};

// Hits a row and a column, outwards from where they cross.
class SledgehammerPowerUp final : public StrikingPowerUp {
public:
    PowerUpType Type() const override { return PowerUpType::Sledgehammer; }

    bool CanActivate(const Gamelogic& gamelogic, Point position) const override {
        return gamelogic.GridControl().Grid().Exists(position);
    }

private:
    void Damage(GridControl& control, Cell* centre) const override {
        const Point origin = centre->Position();
        // The carpet is read before the centre is struck, because the blow may take that layer
        // away and all four arms start out with it. The centre itself is struck with None, as no
        // carpet has been carried to it yet.
        const LayerType carpet = centre->GetCarpetType(&control);
        DamageCell(control, centre, LayerType::None, MatchDirection::AnyDirection, origin);
        // Arms start one step from the origin, so the centre is hit only once. The length is
        // enough to cross the whole board from either edge: on a board 9 wide it is 8. Steps that
        // fall outside are skipped in the loop.
        DamageArms(control, origin, {-1, 0}, control.Grid().Width() - 1, carpet);
        DamageArms(control, origin, {0, 1}, control.VisibleGridMaxY() - control.VisibleGridMinY(), carpet);
    }

    // Two opposite arms take turns, each carrying the best carpet that it has met.
    static void DamageArms(GridControl& control, Point origin, Point step, int length, LayerType carpet) {
        struct Arm {
            Point tip;
            Point step;
            LayerType carpet;
        };
        Arm arms[] = {{origin, step, carpet}, {origin, -step, carpet}};
        const MatchDirection direction = step.x != 0 ? MatchDirection::Horizontal : MatchDirection::Vertical;
        for (int distance = 1; distance <= length; ++distance) {
            for (Arm& arm : arms) {
                // The tip moves before the checks, so a hole is stepped over and does not end the
                // arm; the carpet it carries is kept across the gap.
                arm.tip = arm.tip + arm.step;
                if (!control.Grid().Exists(arm.tip)) continue;
                if (direction == MatchDirection::Vertical && control.IsOffScreen(arm.tip)) continue;
                arm.carpet = DamageCell(control, control.Grid().Get(arm.tip), arm.carpet, direction, origin);
            }
        }
    }

    // Returns the carpet that is carried on.
    static LayerType DamageCell(GridControl& control, Cell* cell, LayerType carpet, MatchDirection direction,
                                Point origin) {
        // Works out what to carry on before Strike can remove the cell's own carpet. The cell
        // itself receives only what the arm brought: an arm that arrives with None at a carpeted
        // cell spreads None there and takes that cell's carpet to the next one.
        const LayerType carried = Carpet::GetCarpetSpreadPrecedence(cell->GetCarpetType(&control), carpet);
        if (Strike(control, cell)) control.SpreadCarpet({.cell = cell, .carpetType = carpet, .spreadOrigin = origin});
        control.DamageWallsAroundCell(cell, nullptr, direction);
        return carried;
    }
};

// Swaps two tiles, match or no match.
class GlovePowerUp final : public IPowerUp {
public:
    PowerUpType Type() const override { return PowerUpType::Glove; }

    bool CanActivate(const Gamelogic& gamelogic, Point from, Point to) const override {
        return gamelogic.CanSwap(from.x, from.y, to.x, to.y, true);
    }

    // Unlike the striking tools, this sets no game state and triggers no queued boosters itself;
    // it only wraps the swap in a reported action.
    void Activate(Gamelogic& gamelogic, Point from, Point to) const override {
        if (!CanActivate(gamelogic, from, to)) return;
        gamelogic.GridActionHandler().PowerUpActivated(Type(), from.x, from.y, to.x, to.y);
        gamelogic.GridControl().SwapTiles(from.x, from.y, to.x, to.y, false);
        gamelogic.GridActionHandler().EndAction();
    }
};

}  // namespace

void IPowerUp::Activate(Gamelogic&, Point) const {
    DebugUtil::Fail("Cannot activate by tapping: {}", Type());
}

void IPowerUp::Activate(Gamelogic&, Point, Point) const {
    DebugUtil::Fail("Cannot activate by swiping: {}", Type());
}

const IPowerUp* GetPowerUp(PowerUpType type) {
    // One constant instance of each tool serves every game. Callers get a pointer that they do not
    // own and must not delete.
    static const HammerPowerUp HAMMER;
    static const SledgehammerPowerUp SLEDGEHAMMER;
    static const GlovePowerUp GLOVE;
    switch (type) {
        case PowerUpType::Hammer: return &HAMMER;
        case PowerUpType::Sledgehammer: return &SLEDGEHAMMER;
        case PowerUpType::Glove: return &GLOVE;
        default: return nullptr;
    }
}

}  // namespace quillby::rules
