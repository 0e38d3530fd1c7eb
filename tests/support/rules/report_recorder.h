/*
 * Turns the calls of two handler interfaces into a flat list of named text records that tests can
 * compare as strings. The grid reports call Open, which records the call and then raises the
 * depth, so whatever comes before the matching EndAction counts as nested in it. RunActions,
 * CascadeEnded and the two inventory reports use Note alone and leave the depth as it was, while
 * EndAction lowers it and records nothing. The private Text overloads decide how each type of
 * argument is written.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "shared/board/elements/elevators/tile_swap_meta_info.h"
#include "shared/config/economy/gameplay_rewards.h"
#include "shared/rules/economy/consumable_action_handler.h"
#include "shared/rules/grid_action_handler.h"

namespace quillby::test {

// Writes down what a level reports, each report as its name and its arguments: "TileDamaged 7 1 Red 50 110". Points
// read "2,0" and lists "[4 5 6]". It throws when the reports do not form a tree.
class ReportRecorder final : public rules::IGridActionHandler, public rules::IConsumableActionHandler {
public:
    // An aggregate that Note fills from a braced list, so the order of the fields matters.
    struct Report {
        std::string name;
        std::string arguments;
        int depth = 0;  // how many nodes were open around it

        // Takes in the depth as well: the same call with the same arguments is a different report
        // when it is nested differently.
        bool operator==(const Report&) const = default;
    };

    // Refers to the live list. Clear empties it, and a new report may move its elements, so copy
    // what has to outlast the next step.
    const std::vector<Report>& All() const { return m_reports; }
    // A name that was never reported gives 0, and so does a misspelt one.
    int Count(std::string_view name) const { return static_cast<int>(Of(name).size()); }
    // The arguments of each report of that name.
    std::vector<std::string> Of(std::string_view name) const;
    // The names of the reports that are among those given, in the order in which they came.
    std::vector<std::string> Order(std::initializer_list<std::string_view> names) const;
    // One line a report, indented by depth; for failure messages.
    std::string ToString() const;
    // Leaves m_depth alone, so a recording can be cleared while nodes are open and their EndAction
    // calls still balance.
    void Clear() { m_reports.clear(); }

    // Inventory changes are leaves: no EndAction follows them, so they take the depth of the node
    // they fall in. A gain of 5 Coins to a total of 12 reads "Coins 5 12".
    void Gained(const std::string& type, std::int64_t amount, std::int64_t total) override {
        Note("Gained", type, amount, total);
    }
    void Consumed(const std::string& type, std::int64_t amount, std::int64_t total) override {
        Note("Consumed", type, amount, total);
    }

    // Ends a batch. Throws std::logic_error if a node is still open, so a recorded RunActions has
    // the depth 0.
    void RunActions() override;
    // Groups and sequences have no arguments; what belongs to them shows only in the greater depth
    // of the reports that follow.
    void GroupActions() override { Open("GroupActions"); }
    void SequenceActions() override { Open("SequenceActions"); }
    // Closes the innermost node without knowing its name. A surplus of ends throws here and a lack
    // of them in RunActions, but an end meant for another node goes unnoticed.
    void EndAction() override;
    // Booleans are written as words: an existing cell at 2,0 that is no exit, with spawner group 3
    // and no expansion area, reads "2,0 true false 3 false".
    void CellCreated(Point position, bool exists, bool isRescueExit, int spawnerGroup,
                     bool underExpansionArea) override {
        Open("CellCreated", position, exists, isRescueExit, spawnerGroup, underExpansionArea);
    }
    void LevelStarted() override { Open("LevelStarted"); }
    void LevelCompleted() override { Open("LevelCompleted"); }
    void LevelFailed() override { Open("LevelFailed"); }
    void PreGameplayMove() override { Open("PreGameplayMove"); }
    void ObjectiveUpdated(ObjectiveType type, std::int64_t collected, std::int64_t total) override {
        Open("ObjectiveUpdated", type, collected, total);
    }
    void GridObjectiveTargetAdded(ObjectiveType type, int value) override {
        Open("GridObjectiveTargetAdded", type, value);
    }
    void GridObjectiveAddLock(ObjectiveType type, int delta) override { Open("GridObjectiveAddLock", type, delta); }
    void ScoreUpdated(std::int64_t currentScore) override { Open("ScoreUpdated", currentScore); }
    void CascadeStarted() override { Open("CascadeStarted"); }
    void CascadeStep() override { Open("CascadeStep"); }
    void CascadeEnded() override;
    void Reshuffle() override { Open("Reshuffle"); }
    void CollectMatches() override { Open("CollectMatches"); }
    // The ids are turned into text during the call, so the span need not stay valid after it. The
    // same holds for the other spans and references.
    void MatchCollected(std::span<const int> ids, MatchType type, std::int64_t score,
                        std::int64_t totalScore) override {
        Open("MatchCollected", ids, type, score, totalScore);
    }
    void BoosterChain(BoosterType boosterType, BoosterCombinations combination) override {
        Open("BoosterChain", boosterType, combination);
    }
    void BoosterStep(int id, int step) override { Open("BoosterStep", id, step); }
    void BoosterHit(int id, BoosterType type, Point position, bool directHit) override {
        Open("BoosterHit", id, type, position, directHit);
    }
    void BoosterRotated(int id) override { Open("BoosterRotated", id); }
    void BoostersCombined(TileType firstBooster, MatchGroup firstBoosterGroup, TileType secondBooster,
                          MatchGroup secondBoosterGroup, BoosterCombinations combination) override {
        Open("BoostersCombined", firstBooster, firstBoosterGroup, secondBooster, secondBoosterGroup, combination);
    }
    void BoosterCharged(int id) override { Open("BoosterCharged", id); }
    void BoosterWillActivateAgain(int id) override { Open("BoosterWillActivateAgain", id); }
    void BoosterQueued(int id) override { Open("BoosterQueued", id); }
    void LevelCompleteBoosterCreated() override { Open("LevelCompleteBoosterCreated"); }
    // The delay is written in the shortest form that gives the same float again, so 0.25 reads
    // "0.25".
    void PreGameBoosterCreated(const std::string& id, float delay) override {
        Open("PreGameBoosterCreated", id, delay);
    }
    void RewardBoostersCreated() override { Open("RewardBoostersCreated"); }
    // Only the id of the plane is written, so two steps of one plane read the same whatever else
    // has changed in it.
    void PlaneStep(const rules::PlaneData& plane) override { Open("PlaneStep", plane); }
    // Shares its name with the overload below, so Count and Of take both together. The number of
    // arguments tells them apart: three here, five there.
    void PowerUpActivated(PowerUpType type, int x, int y) override { Open("PowerUpActivated", type, x, y); }
    void PowerUpActivated(PowerUpType type, int fromX, int fromY, int toX, int toY) override {
        Open("PowerUpActivated", type, fromX, fromY, toX, toY);
    }
    // The product is written as its own id, so the record holds two ids and shows whether the key
    // and the product agree.
    void SoftIAPPurchased(const std::string& id, const SoftIAP& product) override {
        Open("SoftIAPPurchased", id, product);
    }
    void TreasureCollected(const std::string& type, std::int64_t amount) override {
        Open("TreasureCollected", type, amount);
    }
    void GameplayRewardCollected(GameplayRewardType type, TileType tileType, std::int64_t amount,
                                 std::int64_t totalScore) override {
        Open("GameplayRewardCollected", type, tileType, amount, totalScore);
    }
    void MetaCollectibleCreated(int id, const std::string& type, std::int64_t amount) override {
        Open("MetaCollectibleCreated", id, type, amount);
    }
    void MetaCollectibleRemoved(int id, const std::string& type) override { Open("MetaCollectibleRemoved", id, type); }
    // The arguments keep the order of the signature. A child is joined to its tile with a plus and
    // no space, so the pair still counts as one argument.
    void TileCreated(int id, const GroupedTileType& groupedTile, TileType objectiveAlias, MatchGroup group,
                     int hitPoints, Point position, int objectiveValue, int childObjectiveValue,
                     bool isBoosterBlocker) override {
        Open("TileCreated", id, groupedTile, objectiveAlias, group, hitPoints, position, objectiveValue,
             childObjectiveValue, isBoosterBlocker);
    }
    void TileCascaded(int id, Point newPosition) override { Open("TileCascaded", id, newPosition); }
    // In the example above the class, tile 7 has 1 hit point left after Red damage that scored 50
    // and brought the total to 110.
    void TileDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, std::int64_t score,
                     std::int64_t totalScore) override {
        Open("TileDamaged", id, hitPointsLeft, damageGroup, score, totalScore);
    }
    void TileCollected(int id, std::int64_t score, std::int64_t totalScore) override {
        Open("TileCollected", id, score, totalScore);
    }
    void TileReplaced(int id) override { Open("TileReplaced", id); }
    void TileConsumed(int id, int consumerId) override { Open("TileConsumed", id, consumerId); }
    void TileCrossedDetector(int id, int detectorId, bool wasDetected) override {
        Open("TileCrossedDetector", id, detectorId, wasDetected);
    }
    // The second point comes last but one, after both ids of the second tile: tile 3 at 1,1 and
    // tile 4 at 2,1, with 4 as id2prev and no boosters, read "3 1,1 4 4 2,1 false".
    void TilesSwapped(int id1, Point p1, int id2, int id2prev, Point p2, bool triggerBoosters) override {
        Open("TilesSwapped", id1, p1, id2, id2prev, p2, triggerBoosters);
    }
    void LayerCreated(int id, LayerType type, LayerType objectiveAlias, int hitPoints, Point position,
                      int objectiveValue, int indexInCell, bool fromSpawner) override {
        Open("LayerCreated", id, type, objectiveAlias, hitPoints, position, objectiveValue, indexInCell, fromSpawner);
    }
    void LayerDamaged(int id, int hitPointsLeft, MatchGroup damageGroup, std::int64_t score,
                      std::int64_t totalScore) override {
        Open("LayerDamaged", id, hitPointsLeft, damageGroup, score, totalScore);
    }
    void LayerCollected(int id, std::int64_t score, std::int64_t totalScore) override {
        Open("LayerCollected", id, score, totalScore);
    }
    void LayerReplaced(int id) override { Open("LayerReplaced", id); }
    void LayerConsumed(int id, int consumerId) override { Open("LayerConsumed", id, consumerId); }
    void LayerMoved(int id, Point toPosition) override { Open("LayerMoved", id, toPosition); }
    void GridObjectObjectiveValueChanged(int id, int value) override {
        Open("GridObjectObjectiveValueChanged", id, value);
    }
    // Has a name of its own, so a test that looks for changes of the object's own value does not
    // see those of its child.
    void GridObjectChildObjectiveValueChanged(int id, int value) override {
        Open("GridObjectChildObjectiveValueChanged", id, value);
    }
    void GridObjectEdgesUpdated(int id, const rules::GridObjectEdges& edges) override {
        Open("GridObjectEdgesUpdated", id, edges);
    }
    void GridObjectDisposed(int id) override { Open("GridObjectDisposed", id); }
    // A spawner that lists no instances still gives two arguments, the second being "[]".
    void GridObjectSpawnedSequence(int spawnerId, std::span<const int> instanceIds) override {
        Open("GridObjectSpawnedSequence", spawnerId, instanceIds);
    }
    void SetDamageSource(int id, Point sourcePosition) override { Open("SetDamageSource", id, sourcePosition); }
    void SetConfig(int id, const PrimitiveHashtable& config) override { Open("SetConfig", id, config); }
    // Belts are listed by id alone; a difference in their other data does not show.
    void ConveyorBeltsCreated(std::span<const ConveyorBelt> belts) override { Open("ConveyorBeltsCreated", belts); }
    void ConveyorBeltUpdated(int id) override { Open("ConveyorBeltUpdated", id); }
    // A missing warp is written out, so there are three arguments either way: object 8 moving to
    // 2,3 without one reads "8 2,3 none".
    void ConveyorBeltGridObjectMoved(int id, Point newPosition, std::optional<Point> warpIn) override {
        Open("ConveyorBeltGridObjectMoved", id, newPosition, warpIn);
    }
    void ConsumerTargetChanged(int id, ObjectiveType type, int target) override {
        Open("ConsumerTargetChanged", id, type, target);
    }
    void CarpetSpread(Point position) override { Open("CarpetSpread", position); }
    void DoubleCarpetFluidSpread(Point from, Point to, int squareDistance) override {
        Open("DoubleCarpetFluidSpread", from, to, squareDistance);
    }
    void WaterSpreadStarted() override { Open("WaterSpreadStarted"); }
    void WaterSpread(Point from, Point to, int distance) override { Open("WaterSpread", from, to, distance); }
    void FlipBoard(int id) override { Open("FlipBoard", id); }
    void Flip(int id, Point from) override { Open("Flip", id, from); }
    void TilePathCreated(int id, std::span<const Point> path) override { Open("TilePathCreated", id, path); }
    void ShrinkingChargeChanged(int id, int currentCharge) override {
        Open("ShrinkingChargeChanged", id, currentCharge);
    }
    void TilePathShrunk(int shrinkingTileId, int endPieceId, int x, int y) override {
        Open("TilePathShrunk", shrinkingTileId, endPieceId, x, y);
    }
    void ShrinkingCompleted(int shrinkingTileId, int targetId) override {
        Open("ShrinkingCompleted", shrinkingTileId, targetId);
    }
    void StartThunderStrike(int id) override { Open("StartThunderStrike", id); }
    void ElevationSequence() override { Open("ElevationSequence"); }
    // Each swap is written as the same word, so the record tells how many there were but not
    // which: two read "[swap swap]".
    void Elevate(int id, Point from, Point to, int index, int step,
                 std::span<const rules::TileSwapMetaInfo> tileSwapBuffer) override {
        Open("Elevate", id, from, to, index, step, tileSwapBuffer);
    }
    void LineBlockerHit(int id, Point to, bool activate) override { Open("LineBlockerHit", id, to, activate); }
    void GridCleared() override { Open("GridCleared"); }
    void GridChanged(int gridNumber, bool isPreview) override { Open("GridChanged", gridNumber, isPreview); }
    void GridSlide(int slideAmount, bool isLevelTop, bool isLevelBottom) override {
        Open("GridSlide", slideAmount, isLevelTop, isLevelBottom);
    }
    // The area is written as its list of numbers, the same way when it is created, revealed and
    // disposed of, so the three reports of one area can be matched by their text.
    void ExpansionAreaCreated(const ExpansionArea& expansionArea) override {
        Open("ExpansionAreaCreated", expansionArea);
    }
    void ExpansionAreaRevealed(const ExpansionArea& expansionArea) override {
        Open("ExpansionAreaRevealed", expansionArea);
    }
    void ExpansionAreaDisposed(const ExpansionArea& expansionArea) override {
        Open("ExpansionAreaDisposed", expansionArea);
    }

private:
    // Takes numbers, booleans and enums; an enum must have a formatter for fmt, or the call does
    // not compile. Class types are left to the overloads below.
    template <class Value>
        requires std::is_scalar_v<Value>
    static std::string Text(const Value& value) {
        return fmt::format("{}", value);
    }
    // Item is deduced only from an actual std::span, so other containers have to be converted
    // first, as the overload for ExpansionArea does.
    template <class Item>
    static std::string Text(std::span<const Item> items) {
        std::string text;
        // Each item goes through its own overload, including those declared further down, since
        // member bodies see the whole class. Two points read "[2,0 2,1]".
        for (const Item& item : items) text += (text.empty() ? "" : " ") + Text(item);
        return "[" + text + "]";
    }
    // Adds no quotes, so a string with a space in it looks like two arguments, and an empty one in
    // first place leaves no trace.
    static std::string Text(const std::string& text) { return text; }
    static std::string Text(Point point) { return fmt::format("{},{}", point.x, point.y); }
    static std::string Text(std::optional<Point> point) { return point ? Text(*point) : "none"; }
    static std::string Text(const GroupedTileType& tile);
    static std::string Text(const ConveyorBelt& belt);
    static std::string Text(const ExpansionArea& area);
    static std::string Text(const SoftIAP& product);
    static std::string Text(const rules::GridObjectEdges& edges);
    static std::string Text(const rules::PlaneData& plane);
    static std::string Text(const rules::TileSwapMetaInfo&) { return "swap"; }
    // The contents are not recorded: two SetConfig reports for one id are equal even if their
    // settings differ.
    static std::string Text(const PrimitiveHashtable&) { return "settings"; }

    // The fold over the comma runs from left to right, which keeps the arguments in the order of
    // the call. The values 7 and the point 2,0 give "7 2,0"; no arguments give an empty text.
    template <class... Arguments>
    void Note(std::string_view name, const Arguments&... arguments) {
        std::string text;
        ((text += (text.empty() ? "" : " ") + Text(arguments)), ...);
        m_reports.push_back({std::string(name), std::move(text), m_depth});
    }

    // The note has to come before the depth is raised, so that a node carries the depth of its
    // surroundings and its children one more. A first report gets 0, one nested in it 1, and two
    // EndAction calls lead back to 0.
    template <class... Arguments>
    void Open(std::string_view name, const Arguments&... arguments) {
        Note(name, arguments...);
        ++m_depth;
    }

    // Kept in the order of arrival, which Of, Order and ToString pass on.
    std::vector<Report> m_reports;
    // Stays at -1 after EndAction has thrown for a surplus end, so the next RunActions throws as
    // well.
    int m_depth = 0;
};

}  // namespace quillby::test
