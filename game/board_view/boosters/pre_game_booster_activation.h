#pragma once

#include <vector>

#include "framework/ui/ui_view.h"
#include "game/prelude.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class GridView;
class PreGameBoosterData;

// Stages the arrival of a booster that the player brought along or was given: its icon appears and sends a trail to
// each cell that gets one. In place there is no icon; the cells flash, and the activation then destroys itself.
class PreGameBoosterActivation : public UIView {
public:
    static void Describe(Fields<PreGameBoosterActivation>& fields);

    // A reward has no data.
    void Init(Ref<GridView> gridView, Ref<PreGameBoosterData> data, bool inPlace, bool legacy);
    void AddSpawnPoint(Point point) { m_spawnPoints.push_back(point); }
    // Starts when `FrameTime::Now()` has reached `waitUntil`.
    Routine Animate(double waitUntil);

private:
    Steps CoAnimate(double waitUntil);
    Steps CoAnimateTrail(Point point);
    Steps CoAnimateAppearFlash(Point point, double waitUntil, bool isInPlace);

    Ref<Animation> m_animator;
    Ref<SceneObject> m_trailFx;
    Ref<SceneObject> m_appearFx;

    Ref<GridView> m_gridView;
    std::vector<Point> m_spawnPoints;
    Ref<PreGameBoosterData> m_data;
    bool m_inPlace = false;
};

}  // namespace quillby::game
