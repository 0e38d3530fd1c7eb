#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/sorting.h"
#include "game/prelude.h"
#include "game/tutorial/ftue_highlighter.h"
#include "shared/config/board/point.h"
#include "shared/config/client/tutorial.h"

namespace quillby::game {

// The level as the tutorial sees it: whether one runs and what it is doing, where its bars stand, and which of the
// board's views make up a cell or a matchable, with how each of those is lifted above the dimmer and put back. The
// level fills it; where it is not filled, no level runs as far as the tutorial knows.
class ITutorialLevel {
public:
    // A view to lift, as what, and onto which sorting layer.
    struct Target {
        Ref<SceneElement> view;  // May be null, and is then left out.
        HighlightKind kind = HighlightKind::Cell;
        SortingLayerId layer = SortingLayerId::Dimming;
    };

    // The board as a lesson's line keeps clear of it, in the interface's world: the rectangle of its visible cells,
    // and the cells that a lesson may speak of.
    struct BoardArea {
        Rect board;
        std::vector<Rect> spokenOf;
    };

    virtual ~ITutorialLevel() = default;

    static ITutorialLevel* Get();
    static void Set(ITutorialLevel* level);

    // A level's scene is up, whether or not its rules are yet.
    virtual bool IsRunning() const = 0;
    virtual bool IsPlayingActions() const = 0;
    virtual bool IsBotPlaying() const = 0;
    // Only once the level has its rules.
    virtual bool IsLevelEditor() const = 0;
    virtual bool HasForcedMoves() const = 0;
    // Where a lesson about a meta collectible of that type stands; none while no level runs.
    virtual std::optional<FTUEAlignment> MetaCollectibleAlignment(const std::string& type) const = 0;
    virtual void HighlightMetaCollectibles(const std::string& type) = 0;
    // The rectangle that points at one of the level's bars: the moves, the objectives or the left bar. Null for any
    // other target, and while the bar is not there.
    virtual Ref<RectTransform> BarRect(IndicationTarget target) const = 0;
    // None while no board is up.
    virtual std::optional<BoardArea> BoardOnScreen() const = 0;
    // The cells of the board that hold what the goals count, other than plain pieces; none while no board is up.
    virtual std::vector<Point> GoalCells() const = 0;
    // The buttons around the board, the pause button and the tools, with the score beside them, in the interface's
    // world; none while no level runs.
    virtual std::vector<Rect> HudButtons() const = 0;

    // With a wall asked for, the walls on those sides; otherwise the cell's expansion areas, its matchable and the
    // layer on top. The cell itself comes last. Nothing while no level runs.
    virtual std::vector<Target> CellTargets(Point position, bool wallHz, bool wallVt) const = 0;
    // The matchable first, then its cell; nothing once it has gone.
    virtual std::vector<Target> MatchableTargets(int tileId) const = 0;
    // For the board's kinds: a matchable, a layer and a cell.
    virtual void Lift(SceneElement& view, HighlightKind kind, SortingLayerId layer) = 0;
    virtual void Lower(SceneElement& view, HighlightKind kind) = 0;
};

}  // namespace quillby::game
