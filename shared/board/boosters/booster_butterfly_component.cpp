/*
 * Fires a butterfly in up to two stages: a small blast after a delay, then the release of planes
 * through the plane control or, under the legacy rules, direct hits on searched targets after a
 * second delay. Combined records what the swap partner contributes, StartActivation turns repeat
 * activations into a target multiplier, and Step and its helpers use both. Reset clears the
 * combination, the public flags and any overridden target count, so these have to be set after it.
 */
#include "shared/board/boosters/booster_butterfly_component.h"

#include "shared/board/boosters/activation_delay.h"
#include "shared/board/boosters/blast_area.h"
#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/boosters/drop_booster.h"
#include "shared/board/boosters/plane_control.h"
#include "shared/board/features/objective_value_modifier.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/primitive_hashtable.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/finders/target_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr int DAMAGE_DISTANCE = 1;

}  // namespace

BoosterButterflyComponent* BoosterButterflyComponent::Launch(GridControl& gridControl, Cell* cell, TileType type) {
    TileInstance* tile = gridControl.CreateTile(cell, type);
    auto* butterfly = tile->GetComponent<BoosterButterflyComponent>();
    DebugUtil::AssertTrue(butterfly, "{} has no butterfly component", type);
    // Set before DestroyTile, which queues the butterfly, and after creation, because Reset clears
    // the flag.
    butterfly->skipActivationDamage = true;
    gridControl.TileCreated(tile, cell->Position());
    gridControl.DestroyTile(tile, false);
    return butterfly;
}

BoosterCombinations BoosterButterflyComponent::GetCombination() const {
    if (m_replacementBooster == BoosterType::LineCleaner) return BoosterCombinations::ButterflyLineClear;
    if (m_replacementBooster == BoosterType::Bomb) return BoosterCombinations::ButterflyBomb;
    return m_isDoubleButterfly ? BoosterCombinations::ButterflyDouble : BoosterCombinations::None;
}

AreaTargetType BoosterButterflyComponent::GetTargetType() const {
    if (m_replacementBooster == BoosterType::Bomb) return AreaTargetType::Bomb;
    // Covers the double butterfly too, since Combined leaves its replacement at None: its planes
    // carry nothing.
    if (m_replacementBooster != BoosterType::LineCleaner) return AreaTargetType::None;
    return m_replacementDirection == BoosterActivationDirection::Horizontal ? AreaTargetType::LineCleanerHz
                                                                            : AreaTargetType::LineCleanerVt;
}

int BoosterButterflyComponent::GetTargetCount() const {
    // With a count of 2 and a multiplier of 3 this gives 6, or 2 when the multiplier is ignored.
    return m_targetCount * (ignoreButterflyMultiplier ? 1 : m_targetMultiplier);
}

void BoosterButterflyComponent::SetInstanceConfig(const CoreConfiguration& coreConfig,
                                                  const PrimitiveHashtable& config) {
    // These are only the configured counts; m_targetCount takes the normal one in Reset, so the
    // configuration has to be read before that.
    m_normalTargetCount = config.GetInt("count");
    m_comboTargetCount = config.GetInt("comboCount");
    m_doubleComboTargetCount = config.GetInt("doubleComboCount");
    m_explodeDelay = config.GetInt(TimingVariantKey("explodeDelaySteps", coreConfig));
    m_hitDelay = config.GetInt("hitDelaySteps");
}

void BoosterButterflyComponent::OnPreCreated(Gamelogic* gamelogic) {
    // Other tile types may carry this component as well, and they get no multiplier modifier.
    if (!gamelogic || !ParentTile() || ParentTile()->Type() != TileType::BoosterButterfly) return;
    GridControl& gridControl = gamelogic->GridControl();
    const int multiplier = gridControl.ButterflyMultiplier();
    if (multiplier < 2) return;
    Parent()->AddModifier(
        *gamelogic, gridControl.GridObjectFactory().CreateModifier<ObjectiveValueModifier>(multiplier, 0, 0, false));
}

void BoosterButterflyComponent::OnCreated(Gamelogic* gamelogic) {
    // Kept for GetTargetObjects, which builds its own generator from it. Reset leaves the seed
    // alone.
    if (gamelogic) m_randomSeed = gamelogic->Random().GetSeed();
}

void BoosterButterflyComponent::GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) {
    if (m_noEffect) return;
    const Point origin = m_activationPoint.value_or(Position());
    BlastArea area(gamelogic, Parent());
    const auto addLine = [&](Point middle, Point axis) {
        area.AddLine(middle, axis, DAMAGE_DISTANCE, true);
        area.Collect(affected);
    };
    // From origin (4, 4) the row covers x 3 to 5. The column then completes a plus of five cells,
    // while a double butterfly adds rows 3 and 5 for a full 3 x 3.
    addLine(origin, {1, 0});
    if (m_isDoubleButterfly) {
        addLine(origin - Point{0, 1}, {1, 0});
        addLine(origin + Point{0, 1}, {1, 0});
    } else {
        addLine(origin, {0, 1});
    }
}

void BoosterButterflyComponent::Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) {
    BoosterComponent::Combined(gamelogic, other, isSelected);
    if (!gamelogic.StaticConfiguration().useBoosterCombos) return;
    m_activationPoint = CombinationPoint(other, isSelected);
    m_replacementBooster = other->GetBoosterType();
    m_replacementDirection = other->ActivationDirection();
    // Beside a lightning the butterfly yields: it has no blast and finds no targets of its own.
    m_noEffect = m_replacementBooster == BoosterType::Lightning;
    if (m_replacementBooster != BoosterType::Butterfly) return;

    // Only the selected butterfly of a pair acts, with the double count; the other one reports
    // itself destroyed by the combination.
    m_noEffect = !isSelected;
    m_replacementBooster = BoosterType::None;
    m_isDoubleButterfly = true;
    m_targetCount = m_doubleComboTargetCount;
}

void BoosterButterflyComponent::SpawnedByLightning(const BoosterComponent& lightning, bool legacy) {
    m_wasSpawnedByLightning = true;
    // The butterflies of one lightning share its id, and through it one list of reserved targets.
    m_triggerId = lightning.Id();
    if (!legacy) skipActivationDamage = true;
}

void BoosterButterflyComponent::Reset() {
    BoosterComponent::Reset();
    skipActivationDamage = false;
    lowerDetectablePriority = false;
    ignoreButterflyMultiplier = false;
    m_replacementBooster = BoosterType::None;
    m_replacementDirection = BoosterActivationDirection::None;
    m_noEffect = false;
    m_isDoubleButterfly = false;
    m_wasSpawnedByLightning = false;
    m_targetCount = m_normalTargetCount;
    m_targetMultiplier = 1;
    m_triggerId = 0;
    m_activationStep = 0;
    m_activationPoint.reset();
}

// A butterfly never fires twice: it sends as many times more planes instead.
void BoosterButterflyComponent::StartActivation(Gamelogic& gamelogic) {
    BoosterComponent::StartActivation(gamelogic);
    // The base call has already used up one activation. An objective value of 3 leaves 2 there, so
    // the multiplier becomes 2 + 1 = 3 and nothing remains for a repeat.
    m_targetMultiplier = std::exchange(m_activationsLeft, 0) + 1;
}

bool BoosterButterflyComponent::Step(BoosterChainResolver& chainResolver) {
    Gamelogic& gamelogic = chainResolver.Gamelogic();
    // Widened to 64 bits so that the subtraction cannot overflow. With an explode delay of 2 and a
    // hit delay of 4 it starts at -2: the blast comes on the fourth call, at 1, and legacy hits on
    // the seventh, at 4.
    const std::int64_t stepsSinceDelay = std::int64_t{m_activationStep} - m_explodeDelay;
    if (stepsSinceDelay == 1 && !skipActivationDamage) {
        AffectedObjects affected;
        GetAffectedObjects(gamelogic, affected);
        chainResolver.DamageCells(*this, affected.cells);
    }
    // Planes leave in the same step as the opening blast, and the butterfly is finished; what
    // follows is for the legacy rules and for the steps still waiting.
    if (stepsSinceDelay >= 1 && !gamelogic.Legacy()) {
        gamelogic.GridControl().PlaneControl().RegisterPlanes(*this, GetTargetCount());
        return true;
    }
    if (stepsSinceDelay < m_hitDelay) {
        ++m_activationStep;
        return false;
    }
    HitTargets(chainResolver);
    return true;
}

std::vector<Cell*> BoosterButterflyComponent::GetTargetObjects(BoosterChainResolver& chainResolver) {
    if (m_noEffect) return {};
    Gamelogic& gamelogic = chainResolver.Gamelogic();
    GridControl& gridControl = gamelogic.GridControl();
    // A butterfly without a trigger reserves under its own id, so it shares its list with no
    // lightning group.
    std::vector<Cell*>& reserved = chainResolver.GetReservedButterflyTargetCells(m_triggerId >= 1 ? m_triggerId : Id());
    // The cell index sets apart butterflies that hold the same seed. The sum is unsigned because
    // it may wrap around, which would be undefined for a signed int.
    GameRandom random(static_cast<int>(static_cast<unsigned>(m_randomSeed) + gridControl.Grid().ToIndex(Position())));

    TargetFinder& targetFinder = gridControl.TargetFinder();
    targetFinder.StartSearch(random, {.spreadsCarpetType = SpreadsCarpetType(),
                                      .lowerDetectablePriority = lowerDetectablePriority,
                                      .allowMultihits = !gamelogic.Legacy(),
                                      .checkOpenness = !gamelogic.Legacy(),
                                      .areaTargetType = gamelogic.Legacy() ? AreaTargetType::None : GetTargetType()});
    std::vector<Cell*> targets;
    for (int i = 0; i < GetTargetCount(); ++i) {
        Cell* cell = targetFinder.GetNextTarget(reserved);
        // A search that yields nothing usable still counts as a try, so the result may be shorter
        // than the target count.
        if (cell && cell->Exists() && !gridControl.IsOffScreen(cell->Position())) targets.push_back(cell);
    }
    // The finder belongs to the grid control and is shared, so each StartSearch is paired with a
    // reset.
    targetFinder.ResetSearch();
    return targets;
}

void BoosterButterflyComponent::HitTargets(BoosterChainResolver& chainResolver) {
    Gamelogic& gamelogic = chainResolver.Gamelogic();
    for (Cell* cell : GetTargetObjects(chainResolver)) {
        // The action stays open so that the drops below are recorded inside the hit. A hit that
        // did not land opened none, and must skip EndAction.
        if (!chainResolver.DamageCell(*this, cell, {.leaveActionOpen = true}).landed) continue;
        if (m_replacementBooster != BoosterType::None) {
            SpawnComboButterfly(gamelogic.GridControl(), cell);
            DropBooster(gamelogic.GridControl(), cell, BoosterTileType(m_replacementBooster, m_replacementDirection),
                        MatchGroup::None, SpreadsCarpetType());
        }
        gamelogic.GridActionHandler().EndAction();
    }
}

void BoosterButterflyComponent::SpawnComboButterfly(GridControl& gridControl, Cell* cell) {
    // A configured count of zero or less switches the extra butterfly off.
    if (m_comboTargetCount <= 0) return;
    BoosterComponent* booster =
        DropBooster(gridControl, cell, TileType::BoosterButterfly, ParentTile()->Group(), LayerType::None);
    // The count is overridden after the drop, as a Reset would put the normal count back.
    if (auto* butterfly = dynamic_cast<BoosterButterflyComponent*>(booster))
        butterfly->SetOverrideTargetCount(m_comboTargetCount);
}

}  // namespace quillby::rules
