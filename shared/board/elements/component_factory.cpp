/*
 * Maps a component type to a freshly allocated object through one switch, and keeps the owning
 * pointer while the caller works with a raw one. The constructor first sorts the default settings
 * into one table per type; New then calls CreateItem and appends its result to the list of owned
 * components. Nothing here takes a component out of that list again, so it grows with each
 * successful New.
 */
#include "shared/board/elements/component_factory.h"

#include "shared/board/boosters/booster_bomb_component.h"
#include "shared/board/boosters/booster_butterfly_component.h"
#include "shared/board/boosters/booster_lightning_component.h"
#include "shared/board/boosters/booster_line_cleaner_component.h"
#include "shared/board/boosters/booster_lollipop_component.h"
#include "shared/board/boosters/clear_line_on_collect_component.h"
#include "shared/board/boosters/damage_random_component.h"
#include "shared/board/boosters/explode_on_collect_component.h"
#include "shared/board/boosters/preview_boosters.h"
#include "shared/board/elements/detectors/detectable_component.h"
#include "shared/board/elements/detectors/detector_component.h"
#include "shared/board/elements/elevators/elevator_component.h"
#include "shared/board/elements/elevators/elevator_spawner_component.h"
#include "shared/board/elements/flipboards/flipboard_component.h"
#include "shared/board/elements/line_blockers/line_blocker_component.h"
#include "shared/board/elements/obstacles/auto_remove_component.h"
#include "shared/board/elements/obstacles/blinder_component.h"
#include "shared/board/elements/obstacles/breakable_layer_component.h"
#include "shared/board/elements/obstacles/bush_component.h"
#include "shared/board/elements/obstacles/consumer_component.h"
#include "shared/board/elements/obstacles/destroy_on_objective_component.h"
#include "shared/board/elements/obstacles/donut_box_component.h"
#include "shared/board/elements/obstacles/doubler_component.h"
#include "shared/board/elements/obstacles/framed_tile_component.h"
#include "shared/board/elements/obstacles/item_groups_component.h"
#include "shared/board/elements/obstacles/marker_components.h"
#include "shared/board/elements/obstacles/objective_increment_component.h"
#include "shared/board/elements/obstacles/self_collect_component.h"
#include "shared/board/elements/obstacles/treasure_component.h"
#include "shared/board/elements/paths/detonator_phone_shrinking_tile_path_component.h"
#include "shared/board/elements/paths/path_component.h"
#include "shared/board/elements/paths/shrinking_tile_path_component.h"
#include "shared/board/elements/paths/tile_path_block_component.h"
#include "shared/board/elements/reveal/reveal_component.h"
#include "shared/board/elements/water/water_drain_component.h"
#include "shared/board/elements/water/water_source_component.h"
#include "shared/config/board/debug_util.h"
#include "shared/config/board/grid_object_config.h"

namespace quillby::rules {

// Each setting goes as text into the table of its entry's type. An entry without settings still
// leaves an empty table behind.
ComponentFactory::ComponentFactory(std::span<const ComponentConfig> defaults) {
    for (const ComponentConfig& entry : defaults) {
        // try_emplace builds an empty table only when the type is new; otherwise it leaves the
        // present one alone and gives isNew as false. With entries for Treasure, Bush and
        // Treasure, the third finds the first one's table and trips the assertion.
        const auto [table, isNew] = m_configs.try_emplace(entry.type);
        DebugUtil::AssertTrue(isNew, "Component defaults listed twice: {}", entry.type);
        for (const KeyValue& setting : entry.config) table->second.SetString(setting.key, setting.value);
    }
}

// CreateItem runs before the list is touched, so a failure that throws adds nothing. The vector
// holds pointers, not components: when it grows, the components stay where they are and pointers
// handed out earlier remain valid. The caller must not delete the result.
GameComponent* ComponentFactory::New(ComponentType type) {
    return m_components.emplace_back(CreateItem(type)).get();
}

// A new component type needs its own case here. There is no default label, so a compiler that
// warns about unhandled enumerators can point to a forgotten one.
std::unique_ptr<GameComponent> ComponentFactory::CreateItem(ComponentType type) {
    using enum ComponentType;
    using std::make_unique;
    switch (type) {
        case BoosterCross: return make_unique<BoosterCrossComponent>();
        case BoosterLightning: return make_unique<BoosterLightningComponent>();
        case BoosterBomb: return make_unique<BoosterBombComponent>();
        case FramedTile: return make_unique<FramedTileComponent>();
        case Reveal: return make_unique<RevealComponent>();
        // The one case that passes settings to the constructor. The square brackets insert an
        // empty table when the defaults have no entry for this type, so a missing entry is no
        // error here, and for the same reason this method cannot be const.
        case Treasure: return make_unique<TreasureComponent>(m_configs[type]);
        case BoosterLineCleaner: return make_unique<BoosterLineCleanerComponent>();
        case BoosterBlocker: return make_unique<BoosterBlockerComponent>();
        // The class name does not follow the enumerator here, nor for AutoRemover below, so a
        // search for one will not find the other.
        case RescueItem: return make_unique<RescueComponent>();
        case Consumer: return make_unique<ConsumerComponent>();
        case ObjectiveIncrement: return make_unique<ObjectiveIncrementComponent>();
        case BoosterButterfly: return make_unique<BoosterButterflyComponent>();
        case BoosterHammer: return make_unique<BoosterHammerComponent>();
        case BoosterLollipop: return make_unique<BoosterLollipopComponent>();
        case SelfCollect: return make_unique<SelfCollectComponent>();
        case ShrinkingTilePath: return make_unique<ShrinkingTilePathComponent>();
        case DetonatorPhoneShrinkingTilePath: return make_unique<DetonatorPhoneShrinkingTilePathComponent>();
        case Path: return make_unique<PathComponent>();
        case ExplodeOnCollect: return make_unique<ExplodeOnCollectComponent>();
        case Doubler: return make_unique<DoublerComponent>();
        case WaterSource: return make_unique<WaterSourceComponent>();
        case WaterDrain: return make_unique<WaterDrainComponent>();
        case ItemGroups: return make_unique<ItemGroupsComponent>();
        case DamageRandom: return make_unique<DamageRandomComponent>();
        case TilePathBlock: return make_unique<TilePathBlockComponent>();
        case AutoRemover: return make_unique<AutoRemoveComponent>();
        case Detector: return make_unique<DetectorComponent>();
        case Detectable: return make_unique<DetectableComponent>();
        case ClearLineOnCollect: return make_unique<ClearLineOnCollectComponent>();
        case Blinder: return make_unique<BlinderComponent>();
        case BreakableLayer: return make_unique<BreakableLayerComponent>();
        case ElevatorSpawner: return make_unique<ElevatorSpawnerComponent>();
        case Elevator: return make_unique<ElevatorComponent>();
        case DestroyOnObjective: return make_unique<DestroyOnObjectiveComponent>();
        case Flipboard: return make_unique<FlipboardComponent>();
        case LineBlocker: return make_unique<LineBlockerComponent>();
        case DonutBox: return make_unique<DonutBoxComponent>();
        case Bush: return make_unique<BushComponent>();
        // Leaves the switch for the failure below, where a value outside the enumeration, such as
        // one cast from an integer, ends up as well.
        case None: break;
    }
    // Control must not come back from this call: no return follows, and running off the end of a
    // function that has a result is undefined behaviour.
    DebugUtil::Fail("Trying to instantiate incorrect component type:{}", type);
}

}  // namespace quillby::rules
