#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "framework/ui/sorting_settings.h"
#include "game/board_view/board_time.h"
#include "game/board_view/reusable.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby {
class PrimitiveHashtable;
}

namespace quillby::game {

class GridView;
class HudObjectiveItem;
class Visuals;

// The base of everything that stands on a cell. It draws nothing itself: it carries a list of pooled visuals, which
// hang under "Spring/Visuals", and a spring that makes them wobble when they are pushed. A use runs from `Init` through
// `PostInit` to `Dispose`.
class ElementView : public Reusable {
public:
    static void Describe(Fields<ElementView>& fields);

    virtual void Init(Ref<game::GridView> gridView);
    virtual void PostInit(MatchGroup group);
    // Stops the routines and tweens of the view and its visuals root, and gives the visuals back to the pool.
    virtual void Dispose(bool immediate);

    Ref<game::GridView> GridView() const { return m_gridView; }
    Ref<Transform> VisualsRoot() const { return m_visualsRoot; }
    const SortingSettings& Sorting() const { return m_sorting; }

    // Its cell. Setting it files the view there and does not move it.
    Point Position() const { return m_position; }
    void SetPosition(Point position);
    // Whether it stands anywhere but on its cell; `fix` then puts it there.
    bool CheckPosition(bool fix);
    // A view that is off the grid cannot be found by its cell.
    bool IsOnGrid() const { return m_isOnGrid; }
    void SetOnGrid(bool isOnGrid) { m_isOnGrid = isOnGrid; }

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    // Null, with an error, for a missing template.
    Ref<Visuals> AddVisuals(Ref<Visuals> visualsTemplate);
    void DisposeVisuals(Ref<Visuals> visuals, bool immediate);
    void DisposeVisuals(const std::function<bool(const Visuals&)>& filter, bool immediate);
    const std::vector<Ref<Visuals>>& AllVisuals() const { return m_visuals; }
    // T may be an interface.
    template <class T>
    Ref<T> GetVisual() const {
        for (const Ref<Visuals>& visuals : m_visuals) {
            if (const Ref<T> found = visuals.As<T>()) return found;
        }
        return nullptr;
    }
    void ApplySortingToChildRenderers();
    void PassConfigs(const PrimitiveHashtable& configs);
    virtual void StopSuggest();

    virtual ObjectiveType GetObjectiveType() const { return ObjectiveType::None; }
    // The counter that it counts for, if any.
    virtual Ref<HudObjectiveItem> GetHudObjectiveItem() const;
    // The same, but null once that objective is completed.
    Ref<HudObjectiveItem> OpenObjectiveItem() const;
    virtual bool IsObjective() const { return static_cast<bool>(GetHudObjectiveItem()); }

    // An impulse on the spring.
    virtual void AddForce(Vec2 force);
    void ResetSpring();
    void OnUpdate() override;

protected:
    // Whatever the calls add or dispose.
    void ForEachVisual(const std::function<void(Visuals&)>& call) const;

    std::vector<Ref<Visuals>> m_visuals;
    Ref<Transform> m_visualsRoot;
    SortingSettings m_sorting;
    Ref<game::GridView> m_gridView;

private:
    friend class game::GridView;

    void FileUnder(std::optional<Point> cell);
    void StepSpring();

    std::vector<Ref<Visuals>> m_visualsTemplates;
    bool m_animateSpring = false;
    bool m_belongsOnGrid = true;

    Ref<Transform> m_springRoot;
    bool m_visible = true;
    bool m_isOnGrid = true;
    Vec2 m_currentForce;
    Vec2 m_springVelocity;
    Point m_position;
    std::optional<Point> m_filedUnder;
};

}  // namespace quillby::game
