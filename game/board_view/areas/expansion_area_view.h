#pragma once

#include <span>
#include <vector>

#include "game/board_view/views/element_view.h"
#include "shared/config/board/objective.h"
#include "shared/rules/end_conditions/objective_status.h"

namespace quillby::game {

class ExpansionAreaBlinderView;
class ObjectiveSprites;

// One cell of a part of the board that is hidden until its objectives are met. The area's first cell hangs blinds over
// all of it, which roll up. In legacy gameplay each cell draws its own cover instead, and the covers dissolve.
class ExpansionAreaView : public ElementView {
public:
    // Two corners in the world.
    struct Extents {
        Vec2 bottomLeft;
        Vec2 topRight;

        Vec2 Size() const { return topRight - bottomLeft; }
    };

    static void Describe(Fields<ExpansionAreaView>& fields);

    static bool UseLegacyVisuals();
    static Vec3 GetCenter(const game::GridView& gridView, std::span<const Point> area);
    // From cell centre to cell centre, one cell further out all round.
    static Extents GetRevealExtents(const game::GridView& gridView, std::span<const Point> area);

    void SetExpansionArea(std::vector<Point> area, std::span<const Objective> objectives);
    Ref<HudObjectiveItem> GetObjectiveItem(ObjectiveType type) const;
    Ref<SpriteRenderer> CenterRenderer() const { return m_centerRenderer; }
    // The area's first view is given no routine, and the others are given the one that it returned.
    Routine Reveal(Routine mainViewCo);
    void Dispose(bool immediate) override;

private:
    struct ObjectiveItem {
        Ref<HudObjectiveItem> view;
        rules::ObjectiveStatus status;
    };

    void InitBlinders(std::span<const Objective> objectives);
    Routine RevealBlinders();

    void InitObjectives(std::span<const Objective> objectives, Vec3 position);
    void ObjectiveUpdated(ObjectiveType type, int64_t collected, int64_t maxValue);
    void SetBorder();
    Steps CoReveal(Routine mainViewCo);
    void ScheduleRevealFx(const Material& dissolve, const Extents& extents, float sweepTime);

    Ref<Transform> m_objectiveItemContainer;
    Ref<HudObjectiveItem> m_objectiveItemTemplate;
    Ref<ObjectiveSprites> m_objectiveSprites;
    Ref<SpriteRenderer> m_centerRenderer;
    // Its children are the border's pieces, named as "left", "innerTopLeft", "outerTopLeftLeft" and
    // "straightTopLeftTop". Any of them may be left out.
    Ref<SceneObject> m_borders;
    Ref<Material> m_dissolveMaterial;
    Ref<SceneObject> m_revealFx;
    float m_revealSpeed = 1;  // World units a second.
    float m_revealFxTimingOffset = 0;
    Ref<ExpansionAreaBlinderView> m_blinderTemplate;
    std::vector<Ref<SceneObject>> m_legacyDisabledItem;  // Shown only in legacy gameplay.

    std::vector<Point> m_area;
    std::vector<ObjectiveItem> m_items;
    std::vector<Ref<ExpansionAreaBlinderView>> m_blinders;
    Ref<ExpansionAreaBlinderView> m_blinderMain;
};

}  // namespace quillby::game
