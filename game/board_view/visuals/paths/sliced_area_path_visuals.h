#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/layers/corner_slots.h"
#include "game/board_view/visuals/paths/tile_path_visuals.h"

namespace quillby::game {

class QuillbySkeletonAnimation;

// A cell of an area of lamps. A hit breaks its lamp, and the others of the area flicker.
class SlicedAreaPathVisuals : public TilePathVisuals {
public:
    static void Describe(Fields<SlicedAreaPathVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    void CreatePathVisuals(std::span<const Point> path, float zOffset) override;
    // The area's borders, and its lamps as still pictures.
    void CreateEditorVisuals(int id, Point position, std::span<const Point> path, Ref<TilePathViewConfig> config,
                             Ref<SceneObject> endPiece, Ref<Transform> parent, std::vector<Ref<SceneObject>>& objects,
                             const std::function<Vec3(Point)>& pointToPosition) override;

    bool IsRoot() const { return m_root.Get() == this; }

private:
    void SetRoot(Ref<SlicedAreaPathVisuals> rootVisual);
    void UpdateBorders(std::span<const Point> area) const;
    void BreakLamp();
    void FlickerOthers() const;
    void Flicker() const;

    std::vector<SlotRef> m_slots;
    Ref<SpriteRenderer> m_lampRef;
    Ref<SceneObject> m_lampBreakParticles;
    std::string m_LightbulbBreakAudioEvent;
    Ref<QuillbySkeletonAnimation> m_lampSkeletonRef;
    std::vector<std::string> m_flickers;

    std::vector<Ref<SlicedAreaPathVisuals>> m_pathVisuals;  // On the root: those of the whole area.
    Ref<SlicedAreaPathVisuals> m_root;
};

}  // namespace quillby::game
