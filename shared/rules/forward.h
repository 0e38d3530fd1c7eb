/*
 * Lets headers name types of the configuration and the rules without including their definitions,
 * which keeps includes light and lets classes refer to each other. A class or struct known only
 * from here is incomplete: it can stand behind a pointer or reference or in a function's
 * declaration, but code that reads its members or needs its size must include the defining header.
 */
#pragma once

// Forward declarations of what the headers of the rules mention but do not hold.

namespace quillby {

class FNVHash32;
class GameRandom;
class IHardIAPFinder;
class IMetaGameInventory;
class PrimitiveHashtable;
// A scoped enum declared without a base has int beneath it, so it can already be held by value, as
// TreasureCollectedEventArgs does. A definition with another underlying type would not compile
// beside this.
enum class GameplayRewardSource;
enum class GameplayRewardType;
struct ConsumableBalance;
struct ConveyorBelt;
struct CoreConfiguration;
struct EconomyConfiguration;
struct ExpansionArea;
struct ForcedMove;
struct GameplayReward;
struct GroupedTileType;
struct HardIAP;
struct LevelConfiguration;
struct LuckConfiguration;
struct MoveSuggestionsConfig;
struct Objective;
struct PowerUpConfig;
struct RuntimeAnalysisConfiguration;
struct Scoring;
struct SessionConfiguration;
struct SoftIAP;
struct StaticConfiguration;

}  // namespace quillby

namespace quillby::rules {

class BoosterChainResolver;
class BoosterComponent;
class Cascader;
class Cell;
class ConsumerControl;
class ConveyorBeltControl;
class DetectableComponent;
class DynamicTuner;
class Economy;
class ElevatorControl;
class EndCondition;
class EndConditionGroup;
class FlipboardControl;
class GameStats;
class Gamelogic;
class Grid;
class GridControl;
class GridObject;
class GridObjectFactory;
class GridObjectInstance;
class IConsumableActionHandler;
class IGridActionHandler;
class ITilePathComponent;
class Layer;
class LayerInstance;
class LineBlockerControl;
class LuckControl;
class MatchFinder;
class MetaCollectibleControl;
class MoveFinder;
class MoveSuggestionFinder;
class ObjectiveCondition;
class PlaneControl;
class PowerUpControl;
class RevealControl;
class RuntimeAnalyzer;
class ScoreControl;
class ShrinkingControl;
class TargetFinder;
class Tile;
class TileInstance;
class WaterControl;
struct AggregateReport;
struct BoosterInstanceMetaData;
struct CarpetSpread;
struct CommandInput;
struct EdgeCrossingArg;
struct GridObjectEdges;
struct Match;
struct Move;
struct MoveStats;
struct PlaneData;
struct RuntimeAnalyzerStatus;
struct Suggestion;
struct TileSwapMetaInfo;

}  // namespace quillby::rules
