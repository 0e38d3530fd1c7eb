/*
 * Draws an outline around a suggested match from single border lines. The suggestion's tiles
 * become cells, the cells become the sides that no other cell shares, and each side gets one
 * particle line, reused from one highlight to the next.
 */
#include "game/board_view/effects/suggestion_highlight.h"

#include "engine/particles/particle_system.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/grid_object_view.h"
#include "shared/rules/finders/suggestion.h"

namespace quillby::game {

namespace {

// Where the pieces will be once the move is made. Two boosters are outlined where they are.
std::vector<Point> CellsOf(const rules::Suggestion& suggestion, const GridView& gridView) {
    std::vector<Point> cells;
    for (const int id : suggestion.matchTileIds) {
        const Ref<GridObjectView> tile = gridView.GetGridObjectView(id);
        // A tile without a view ends the list, and the outline covers only the cells gathered so
        // far.
        if (!tile) break;
        const bool moves = suggestion.matchTileIds.size() != 2 && tile->Position() == suggestion.source;
        cells.push_back(moves ? suggestion.target : tile->Position());
    }
    return cells;
}

}  // namespace

COMPONENT(SuggestionHighlight);

void SuggestionHighlight::Describe(Fields<SuggestionHighlight>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_borderLines);
}

// A side is kept only if the cell beyond it is not in the list. Two adjacent cells have eight
// sides, lose the shared one twice and give six borders.
std::vector<SuggestionHighlight::Border> SuggestionHighlight::OutlineOf(std::span<const Point> cells) {
    std::vector<Border> borders;
    for (const Point cell : cells) {
        for (const Point side : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}}) {
            if (std::ranges::find(cells, cell + side) == cells.end()) borders.push_back({cell, side});
        }
    }
    return borders;
}

void SuggestionHighlight::DisplayHighlight(const rules::Suggestion& suggestion, Ref<GridView> gridView) {
    const size_t tileCount = suggestion.matchTileIds.size();
    if (tileCount != 2 && tileCount <= 3) return;

    const std::vector<Border> borders = OutlineOf(CellsOf(suggestion, *gridView));
    // At least one line has to be set in the content, as the model for the rest.
    const Ref<ParticleSystem> model = m_borderLines.at(0);
    while (m_borderLines.size() < borders.size())
        m_borderLines.push_back(Instantiate(model, model->GetTransform()->Parent()));

    // Lines from a longer outline before this one would otherwise stay visible.
    HideHighlight(true);
    for (size_t index = 0; index < borders.size(); ++index) {
        const auto& [cell, side] = borders[index];
        Transform& line = *m_borderLines[index]->GetTransform();
        // Halfway between the centres of the two cells, which is their common edge.
        line.SetPosition((gridView->PointToWorldPosition(cell) + gridView->PointToWorldPosition(cell + side)) / 2);
        line.SetLocalAngle(side.x != 0 ? 90 : 0);
        // Cancels the parent's scale: a grid scale of 0.8 under a parent of 2 gives 0.4, which
        // shows as 0.8.
        line.SetLocalScale(gridView->GridScale() / line.Parent()->WorldScale().x);
        m_borderLines[index]->Play();
    }
}

void SuggestionHighlight::HideHighlight(bool instant) {
    for (const Ref<ParticleSystem>& line : m_borderLines) {
        line->Stop();
        if (instant) line->Clear();
    }
}

}  // namespace quillby::game
