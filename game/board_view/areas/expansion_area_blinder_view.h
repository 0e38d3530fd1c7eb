#pragma once

#include <span>

#include "framework/ui/sorting_settings.h"
#include "game/prelude.h"
#include "shared/config/board/objective.h"

namespace quillby::game {

class HudObjectiveItem;
class ObjectiveSprites;

// A blind over a part of a hidden area. The area's main one has a cord with the objective's counter on it, which swings
// when progress arrives.
class ExpansionAreaBlinderView : public Behaviour {
public:
    static void Describe(Fields<ExpansionAreaBlinderView>& fields);

    void SetExtents(float width, float height, int widthInCells);
    bool IsMain() const;
    void SetMain(bool isMain);
    // It shows the first.
    void InitObjectives(std::span<const Objective> objectives, Ref<ObjectiveSprites> sprites);
    Ref<HudObjectiveItem> GetObjectiveItem() const { return m_objectiveItem; }
    // Adds to the orders that its parts have.
    void SetSorting(const SortingSettings& sorting, int orderOffset);
    // Rolls it up.
    Steps CoReveal();

private:
    void OnHudObjectiveValue(int64_t value);
    Steps CoAttenuation(float amplitudeRatio);
    void SpawnParticles() const;

    Ref<SpriteRenderer> m_blinders;
    Ref<SceneObject> m_objectiveContainer;
    Ref<SpriteRenderer> m_blinderPuller;
    Ref<HudObjectiveItem> m_objectiveItem;
    float m_sizeFactorX = 1;
    float m_sizeFactorY = 1;
    float m_sizeOffsetX = -0.9f;
    float m_sizeOffsetY = -1.5f;
    float m_pullerOffsetY = -1.3f;
    float m_disappearDuration = 0;
    Ease m_blinderTweenType = Ease::InElastic;
    float m_pullerEndHeightScale = 1;
    float m_blinderEndHeight = 0;
    Ref<SceneObject> m_disappearFx;

    int m_widthInCells = 0;
    Routine m_swingCo;
};

}  // namespace quillby::game
