#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/board_view/playback_links.h"
#include "game/board_view/views/element_view.h"
#include "shared/board/grid_object_edges.h"
#include "shared/config/board/grid_object_config.h"

namespace quillby::game {

// The view of one tile or layer of the rules. Each board event is a routine that plays the event on all the visuals at
// once, and ends when the last of them has. An object of several cells stands on its top left one.
class GridObjectView : public ElementView {
public:
    enum class Type { Tile, Layer };

    static void Describe(Fields<GridObjectView>& fields);

    int id = 0;

    void Init(Ref<game::GridView> gridView) override;
    void PostInit(MatchGroup group) override;

    virtual Type ObjectType() const = 0;
    const GridObjectConfig& Config() const { return *m_config; }
    // It must outlive this use of the view. Null gives a plain object of one cell.
    void SetConfig(const GridObjectConfig* config);
    // A setting of one of its components, which must have it.
    int ComponentSetting(ComponentType component, std::string_view key) const;
    int Width() const { return m_config->width; }
    int Height() const { return m_config->height; }

    int HitPoints() const { return m_hitPoints; }
    void SetHitPoints(int hitPointsLeft);
    int ObjectiveValue() const { return m_objectiveValue; }
    void SetObjectiveValue(int value);
    int ChildObjectiveValue() const { return m_childObjectiveValue; }
    void SetChildObjectiveValue(int value);
    // The level's objectives name its type.
    bool IsObjective() const override { return m_isObjective; }

    bool IsCollected() const { return m_isCollected; }
    bool HasBeenReplaced() const { return m_hasBeenReplaced; }
    // One of its visuals will destroy it, so the playback must not.
    bool DisposedManually() const { return m_disposedManually; }
    void SetDisposedManually(bool manually) { m_disposedManually = manually; }
    std::optional<Point> DamageSourcePosition() const { return m_damageSourcePosition; }
    void SetDamageSourcePosition(std::optional<Point> position) { m_damageSourcePosition = position; }
    // Those who wait for it to fly into them.
    std::vector<GridObjectConsumption>& Consumers() { return m_consumers; }
    const std::vector<GridObjectConsumption>& Consumers() const { return m_consumers; }

    const SortingSettings& CollectSorting() const { return m_collectSorting; }
    void SetSortingLayer(SortingLayerId layer);
    // `order` is added to that of its cell.
    virtual void SetSortingOrder(int order);
    void SetEdgesActive(const rules::GridObjectEdges& edges);
    // It is part of a match that made a booster.
    void CreatedBooster();

    virtual Steps CoCreated();
    virtual Steps CoStartGlow();
    virtual Steps CoStopGlow();
    virtual Steps CoMatched(int indexInMatch);
    // Only the first call does anything.
    virtual Steps CoCollected();
    virtual Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup);
    virtual Steps CoActivated(BoosterCombinations combination, bool willActivateAgain);
    virtual Steps CoSuggest(std::optional<Point> target);
    virtual Steps CoReplaced();
    virtual Steps CoStoppedSpinning();
    virtual void CascadeStarted();
    virtual Steps CoCascaded();
    Steps CoConsumedObject(int objectiveValue);
    Steps CoCharged();
    Steps CoDetected();
    // A wiggle that points out a goal, and is stronger when little of that is left.
    virtual Steps CoHighlightGoal(int64_t progressLeft);

    Steps CoForEachVisual(std::function<Steps(Visuals&)> event);

protected:
    // For `PostInit`.
    void FlagIfObjective(ObjectiveType type);
    void BoosterQueuedOnVisuals() const;
    // Back to the layer and order of the template.
    void RestoreSorting();

private:
    static const GridObjectConfig PLAIN_CONFIG;

    Vec3 VisualsOffset() const;

    SortingSettings m_collectSorting{SortingLayerId::GridUIOverlay};

    const GridObjectConfig* m_config = &PLAIN_CONFIG;
    int m_hitPoints = 0;
    int m_objectiveValue = 1;
    int m_childObjectiveValue = 0;
    bool m_isObjective = false;
    bool m_isCollected = false;
    bool m_disposedManually = false;
    bool m_hasBeenReplaced = false;
    std::optional<Point> m_damageSourcePosition;
    std::vector<GridObjectConsumption> m_consumers;
};

}  // namespace quillby::game
