/*
 * Fixes the numbers by which tiles, layers, colours, objectives and behaviours are known, and
 * gives small constexpr helpers to compare and convert them. Each enumeration has its own
 * numbering, so the same word can have different numbers in two of them. The exception that the
 * code relies on is colour: 1 to 8 mean the same in TileType and MatchGroup, and GroupFromTileType
 * and TileTypeFromGroup cast directly between the two. A new entry needs a number that is still
 * free in its enumeration, and existing entries must stay where they are.
 */
#pragma once

// The vocabulary of the board. Files store these names and numbers, so neither may change.

#include "base/record/record.h"

namespace quillby {

// Every kind of tile, and the layout markers that never become one.
ENUMERATION(TileType, None = 0, MatchableRed = 1, MatchableGreen = 2, MatchableBlue = 3, MatchablePurple = 4,
            MatchableViolet = 5, MatchableCyan = 6, MatchableOrange = 7, MatchableWhite = 8, CascadingBox = 9,
            BoosterBomb = 12, BoosterLightning = 13, BoosterCross = 14, MatchableRandom = 15, Placeholder = 24,
            BoosterLineCleanerHorizontal = 29, BoosterLineCleanerVertical = 30, MatchableRandomNonMatching = 31,
            RescueItem = 38, Camera = 55, CaseFile = 72, WineGlass1HP = 73, PoisonBottle2HP = 74, FlowerPot3HP = 75,
            Brick = 76, BoosterButterfly = 82, BlockDig1HP = 83, BlockDig = 86, EmptyCascadeBlocker = 88,
            BoosterLollipop = 89, CascadeSource = 91, LightBulb = 94, Empty = 98, Chain = 99, BubbleWrap = 100,
            Reference = 101, BlockConsumer = 102, BlockConsumer2x2 = 103, MatchableRandomGroup1 = 104,
            MatchableRandomGroup2 = 105, MatchableRandomGroup3 = 106, MatchableRandomGroup4 = 107, PicketFence = 108,
            DonutBox = 109, Walnut = 110, FireHose = 111, FireHoseEnd = 112, Pie = 113, TNT = 114,
            SpawnGroupGenerator = 115, ColoredBlockerBomb2x2 = 116, ColorTNT = 117, WaterSource = 118, WaterDrain = 119,
            Bookshelf = 120, Locket = 121, FireHosePath = 122, ColorCountBomb = 123, CustomShapeBlocker = 124,
            CustomShapeBlockerPath = 125, DetectableSuitcase = 126, SuitcaseProjectile = 127, Rope = 128,
            InflatingBalloon = 129, ElevatingBalloon = 130, CascadingBoxReskin = 131, Hedgehog = 132,
            LaundryMachine = 133, DetonatorPhone = 134, DetonatorPhonePath = 135, DetonatorPhoneEnd = 136,
            LineBlocker = 137, LineBlockerLine = 138, CascadingTNT = 139, Safe = 150, Bush = 151, LogShredder = 160,
            LogShredderPath = 161, LogShredderEnd = 162, MaxValue = 200);

// Some names also occur in TileType with another number: Reference is 3 here and 101 there,
// DetonatorPhonePath 32 here and 135 there. Convert by name, not by a cast.
ENUMERATION(LayerType, None = 0, Dust = 1, DoubleDust = 2, Reference = 3, Carpet = 5, Reveal1x2 = 6, Reveal2x1 = 7,
            Reveal2x3 = 9, Reveal3x2 = 10, Doubler = 11, Mud = 12, DoubleMud = 13, Water = 14, Detector = 15,
            Net1HP = 16, Net2HP = 17, Net3HP = 18, BlindersHz = 19, BlindersVt = 20, BlindersHzRoot = 21,
            BlindersVtRoot = 22, BlindersHzInv = 23, BlindersVtInv = 24, ElevatorSpawner = 25, ElevatorTarget = 26,
            DoubleCarpet1 = 27, DoubleCarpet2 = 28, ThreadWallVtLeft = 29, ThreadWallHzBottom = 30,
            ElevatorTargetThunder = 31, DetonatorPhonePath = 32, Flipboard = 33, FlipboardMirror = 34, Mist = 40);

// A tile's colour.
ENUMERATION(MatchGroup, None = 0, Red = 1, Green = 2, Blue = 3, Purple = 4, Violet = 5, Cyan = 6, Orange = 7, White = 8,
            MultiColor = 9);

// The colours do not follow MatchGroup here: Red is 7 instead of 1, Violet 12 instead of 5, and
// Orange 27 instead of 7. An objective for a colour therefore needs an explicit mapping, as a cast
// or a fixed offset would pick the wrong entry.
ENUMERATION(ObjectiveType, None = 0, Score = 1, CascadingBox = 2, Dust = 4, Reveal = 6, Red = 7, Green = 8, Blue = 9,
            Purple = 10, Violet = 12, Brick = 19, Rescue = 21, Chain = 23, CaseFile = 24, Camera = 25, Orange = 27,
            LightBulb = 28, Carpet = 29, BubbleWrap = 30, PicketFence = 31, DonutBox = 32, Walnut = 33, FireHose = 34,
            TNT = 35, Mud = 36, ColorTNT = 37, Water = 38, Bookshelf = 39, Locket = 40, CustomShapeBlocker = 41,
            DetectableSuitcase = 42, Rope = 43, InflatingBalloon = 44, Net = 45, Blinders = 46, ElevatingBalloon = 47,
            CascadingBoxReskin = 48, Hedgehog = 49, DoubleCarpet = 50, ThreadWall = 51, LaundryMachine = 52,
            DetonatorPhone = 53, LineBlocker = 54, Pie = 55, CascadingTNT = 56, Mist = 60, Safe = 65, Bush = 66,
            WineGlass1HP = 71, PoisonBottle2HP = 72, FlowerPot3HP = 73, LogShredder = 75);

// Not interchangeable with the booster entries elsewhere: Bomb is 2 here, while BoosterBomb is 12
// in TileType, 3 in ComponentType and 10 in ScoringGroup.
ENUMERATION(BoosterType, None = 0, LineCleaner = 1, Bomb = 2, Lightning = 3, Cross = 4, ClusterSmall = 7,
            ClusterLarge = 8, Butterfly = 9, Hammer = 10, Lollipop = 11, ExplodeOnCollect = 12, DamageRandom = 13,
            ClearLineOnCollect = 14);

// Four kinds are paired here, which gives four doubles and six mixed pairs. A mixed pair has a
// single entry whichever booster comes first, so a lookup must treat both orders alike.
ENUMERATION(BoosterCombinations, None = 0, LineClearDouble = 1, LineClearBomb = 2, BombDouble = 3,
            LightningLineClear = 4, LightningBomb = 5, LightningDouble = 6, LightningButterfly = 7,
            ButterflyLineClear = 8, ButterflyBomb = 9, ButterflyDouble = 10);

// Hammer is 1 here but 10 in BoosterType.
ENUMERATION(PowerUpType, None = 0, Hammer = 1, Sledgehammer = 2, Glove = 3);

ENUMERATION(ScoringGroup, None = 0, BlockWood = 1, BlockStone = 2, BlockFrame = 3, LayerGlass = 4, LayerDoubleGlass = 5,
            BoosterLineCleaner = 9, BoosterBomb = 10, BoosterLightning = 11, BoosterButterfly = 12);

// The shape of a match.
ENUMERATION(MatchType, None = 0, MatchLinear3 = 1, MatchLinear4 = 2, MatchLinear5 = 3, MatchLinear6 = 4,
            MatchLinear7 = 5, MatchSquare4 = 6, MatchCross3 = 7, MatchCross4 = 8, MatchCross5 = 9, MatchCross5Stub = 10,
            BoosterCombo = 11, BoosterTrigger = 12);

// The direction of a swipe, or of damage on its way to a wall. Also known as MatchConfig::Direction.
ENUMERATION(MatchDirection, Horizontal = 0, Vertical = 1, AnyDirection = 2);

ENUMERATION(DamageType, None = 0, Match = 1, Booster = 2, BoosterNeighbor = 3);

// Horizontal and Vertical are 5 and 6 here, 1 and 2 in BoosterActivationDirection, and 0 and 1 in
// MatchDirection, so a direction cannot be cast from one to another.
ENUMERATION(EffectDirection, None = 0, Left = 1, Right = 2, Up = 3, Down = 4, Horizontal = 5, Vertical = 6, Both = 7);

ENUMERATION(BoosterActivationDirection, None = 0, Horizontal = 1, Vertical = 2);

// When a spawn entry applies: to the initial fill, to refills, or to both.
ENUMERATION(SpawnType, Init = 0, Cascade = 1, Both = 2);

// The kinds of behaviour that a tile or layer definition can list.
ENUMERATION(ComponentType, None = 0, BoosterCross = 1, BoosterLightning = 2, BoosterBomb = 3, FramedTile = 4,
            Reveal = 5, Treasure = 6, BoosterLineCleaner = 9, BoosterBlocker = 11, RescueItem = 12, Consumer = 13,
            ObjectiveIncrement = 15, BoosterButterfly = 17, BoosterHammer = 18, BoosterLollipop = 19, SelfCollect = 20,
            ShrinkingTilePath = 21, DetonatorPhoneShrinkingTilePath = 22, Path = 23, ExplodeOnCollect = 24,
            Doubler = 25, WaterSource = 26, WaterDrain = 27, ItemGroups = 28, DamageRandom = 29, TilePathBlock = 30,
            AutoRemover = 31, Detector = 32, Detectable = 33, ClearLineOnCollect = 34, Blinder = 35,
            BreakableLayer = 36, ElevatorSpawner = 37, Elevator = 38, DestroyOnObjective = 39, Flipboard = 40,
            LineBlocker = 41, DonutBox = 42, Bush = 43);

// The scale is signed and centred on Average at 0, so it cannot serve as an array index without an
// offset of 2.
ENUMERATION(LevelDifficulty, VeryEasy = -2, Easy = -1, Average = 0, Tough = 1, Hard = 2, Extreme = 3);

// Hard and Extreme are one lower here than in LevelDifficulty, where they are 2 and 3.
ENUMERATION(LevelDifficultyLabel, None = 0, Hard = 1, Extreme = 2);

// What the level editor did to an object.
enum class EditorInputType { None, Click };

// One of the eight plain colours, MatchableRed to MatchableWhite.
constexpr bool IsPlainMatchable(TileType type) {
    // Depends on the eight colours being numbered 1 to 8 without a gap. CascadingBox, at 9, is
    // just outside, and so are the random matchables from 15 on, which have no colour of their own
    // yet.
    return type >= TileType::MatchableRed && type <= TileType::MatchableWhite;
}

// The colour of a plain matchable; None for every other type.
constexpr MatchGroup GroupFromTileType(TileType type) {
    // The cast is valid because both enumerations number the colours alike: MatchableBlue and Blue
    // are both 3. The test comes first because most other types have no counterpart in MatchGroup,
    // such as Brick at 76.
    return IsPlainMatchable(type) ? static_cast<MatchGroup>(type) : MatchGroup::None;
}

// The plain matchable of a colour; None for None and MultiColor.
constexpr TileType TileTypeFromGroup(MatchGroup group) {
    const auto type = static_cast<TileType>(group);
    // The range test is essential for MultiColor: its number is 9, which as a tile type would be
    // CascadingBox. It falls outside the plain colours and so becomes None.
    return IsPlainMatchable(type) ? type : TileType::None;
}

constexpr bool MatchGroupsMatch(MatchGroup a, MatchGroup b) {
    // None matches nothing, not even another None, so two colourless tiles do not pair up.
    // MultiColor matches every colour and itself. The relation does not carry over: Red matches
    // MultiColor and MultiColor matches Green, but Red does not match Green, so comparing
    // neighbours in pairs does not prove that a whole run shares one colour.
    return a != MatchGroup::None && b != MatchGroup::None &&
           (a == b || a == MatchGroup::MultiColor || b == MatchGroup::MultiColor);
}

constexpr bool IsHorizontalEffect(EffectDirection direction) {
    using enum EffectDirection;
    // Both passes this test and the vertical one, so the two are not opposites; None passes
    // neither. Code that handles the axes must ask both questions instead of using an else.
    return direction == Left || direction == Right || direction == Horizontal || direction == Both;
}

constexpr bool IsVerticalEffect(EffectDirection direction) {
    using enum EffectDirection;
    // Up and Down count as vertical although they name a single side.
    return direction == Up || direction == Down || direction == Vertical || direction == Both;
}

// Whether a spawn entry of one type may serve a request of the other.
constexpr bool AreCompatible(SpawnType a, SpawnType b) {
    // The order of the arguments does not matter. Init with Cascade is the one pairing that fails;
    // Both goes with everything.
    return a == b || a == SpawnType::Both || b == SpawnType::Both;
}

}  // namespace quillby
