#pragma once

#include "framework/ui/sorting_settings.h"
#include "game/prelude.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class TilePathViewConfig;

// What lies on one cell of a path, such as a hose or a wire. The path's owner lays these out, and they are pooled.
class TilePathView : public Behaviour {
public:
    // `id` is the owner's. At the path's ends, `prevPoint` or `nextPoint` is `thisPoint`.
    virtual void Init(int id, Point thisPoint, Point prevPoint, Point nextPoint, Ref<TilePathViewConfig> config,
                      int index);
    int Id() const { return m_id; }
    int Index() const { return m_index; }
    void SetSorting(SortingLayerId sortingLayer, int sortingOrder);

private:
    int m_id = 0;
    int m_index = 0;
};

// Sits on the view of a path's owner, and says what its path is made of.
class TilePathViewConfig : public Behaviour {
public:
    static void Describe(Fields<TilePathViewConfig>& fields);

    // For the owner's own cell, and for every other but the last. Either may be null.
    Ref<TilePathView> StartTemplate() const { return m_startTemplate; }
    Ref<TilePathView> Template() const { return m_template; }
    const SortingSettings& Sorting() const { return m_sorting; }
    bool ShouldRotatePathViews() const { return m_shouldRotatePathViews; }
    bool ShouldRotateEndPiece() const { return m_shouldRotateEndPiece; }

private:
    Ref<TilePathView> m_startTemplate;
    Ref<TilePathView> m_template;
    SortingSettings m_sorting;
    bool m_shouldRotatePathViews = true;
    bool m_shouldRotateEndPiece = true;
};

}  // namespace quillby::game
