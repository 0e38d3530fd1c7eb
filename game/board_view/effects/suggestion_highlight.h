#pragma once

#include <span>
#include <vector>

#include "game/prelude.h"
#include "shared/config/board/point.h"
#include "shared/rules/forward.h"

namespace quillby::game {

class GridView;

// Outlines the cells in which a hinted move would make its match. A plain match of three gets no outline.
class SuggestionHighlight : public Behaviour {
public:
    // One side of a cell.
    struct Border {
        Point pos;
        Point dir;
    };

    static void Describe(Fields<SuggestionHighlight>& fields);

    static std::vector<Border> OutlineOf(std::span<const Point> cells);

    void DisplayHighlight(const rules::Suggestion& suggestion, Ref<GridView> gridView);
    // Unless it is instant, the lines fade.
    void HideHighlight(bool instant);

protected:
    void OnAwake() override { HideHighlight(true); }

private:
    std::vector<Ref<ParticleSystem>> m_borderLines;  // Grows by copies of the first.
};

}  // namespace quillby::game
