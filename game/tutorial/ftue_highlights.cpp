// Dimming the screen around what the player should look at.

#include "engine/ui/graphic.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_highlighter.h"
#include "game/tutorial/tutorial_level.h"

namespace quillby::game {
namespace {

// The dimmer waits this long before it darkens, so it is fully in 0.5 + 0.3 = 0.8 seconds after
// ShowDimmer.
constexpr float DIM_DELAY = 0.5f;
constexpr float DIM_SECONDS = 0.3f;
constexpr float UNDIM_SECONDS = 0.2f;

}  // namespace

// Gives the view a highlighter, or reuses the one it has, in which case the latest kind and layer
// win. The result is null for a null view, so callers check it before use.
Ref<FTUEHighlighter> FTUE::AddHighlighter(Ref<SceneElement> view, HighlightKind kind, SortingLayerId layer) {
    if (!view) return nullptr;
    const Ref<FTUEHighlighter> highlighter = view->GetOrAddComponent<FTUEHighlighter>();
    highlighter->SetKind(kind);
    highlighter->SetOverrideSortingLayer(layer);
    // Registering the same view again changes its settings but does not list it a second time.
    if (std::ranges::count(m_highlightedObjects, highlighter) == 0) m_highlightedObjects.push_back(highlighter);
    return highlighter;
}

void FTUE::RegisterIndicationHighlights(IndicationTarget indicationTarget) {
    const Ref<FTUE> director = Instance();
    if (!director) return;
    for (const Ref<FTUEHighlighter>& highlighter : FindObjectsOfType<FTUEHighlighter>()) {
        if (highlighter->IndicationTarget() == indicationTarget) director->m_highlightedObjects.push_back(highlighter);
    }
}

void FTUE::RegisterHighlightedCells(std::span<const Point> highlightedCells, const std::vector<bool>& wallsHz,
                                    const std::vector<bool>& wallsVt) {
    const Ref<FTUE> director = Instance();
    if (!director) return;
    for (size_t index = 0; index < highlightedCells.size(); ++index) {
        // The wall flags are optional: a cell whose index lies beyond either list has neither
        // wall. With three cells, three wallsHz and two wallsVt, the third cell gets false for
        // both.
        const bool hasFlags = index < wallsHz.size() && index < wallsVt.size();
        director->HighlightCell(highlightedCells[index], hasFlags && wallsHz[index], hasFlags && wallsVt[index]);
    }
}

void FTUE::HighlightCell(Point position, bool wallHz, bool wallVt) {
    const ITutorialLevel* board = ITutorialLevel::Get();
    if (!board) return;
    for (const ITutorialLevel::Target& target : board->CellTargets(position, wallHz, wallVt)) {
        AddHighlighter(target.view, target.kind, target.layer);
    }
}

void FTUE::RegisterHiglightedMatchables(std::span<const int> highlightedTileIds, bool addCardForcedMoveHighlight) {
    const Ref<FTUE> director = Instance();
    const ITutorialLevel* board = ITutorialLevel::Get();
    if (!director || !board) return;
    for (const int id : highlightedTileIds) {
        const std::vector<ITutorialLevel::Target> targets = board->MatchableTargets(id);
        for (size_t index = 0; index < targets.size(); ++index) {
            const auto highlighter =
                director->AddHighlighter(targets[index].view, targets[index].kind, targets[index].layer);
            // Only the tile's first target carries the decoration, so a tile with several views
            // shows it once.
            if (index == 0 && highlighter && addCardForcedMoveHighlight) {
                highlighter->AddHighlightFromTemplate(director->m_cardForcedMoveTargetIndication);
            }
        }
    }
}

void FTUE::ShowHighlights(IndicationTarget target) {
    const Ref<FTUE> director = ExistingInstance();
    // Objects must be registered before this call: with an empty list not even the dimmer comes
    // up.
    if (!director || director->m_highlightedObjects.empty()) return;
    if (target != IndicationTarget::ActionAndStarBar) ShowDimmer();
    for (const Ref<FTUEHighlighter>& highlighter : director->m_highlightedObjects) {
        if (highlighter) highlighter->StartHiglight();
    }
}

void FTUE::RemoveHighlights() {
    const Ref<FTUE> director = ExistingInstance();
    if (!director) return;
    // The list is emptied before the loop, so anything registered while objects are being put back
    // goes to a fresh list and does not disturb this one.
    for (const Ref<FTUEHighlighter>& highlighter : std::exchange(director->m_highlightedObjects, {})) {
        if (!highlighter) continue;
        highlighter->StopHiglight();
        // At once: the same tile may be registered again in this very frame.
        if (highlighter->Kind() == HighlightKind::Matchable) DestroyImmediate(highlighter);
    }
}

void FTUE::ShowDimmer() {
    const Ref<FTUE> director = Instance();
    if (!director) return;
    // A fade-out still under way would go on lowering the alpha and switch the dimmer off at its
    // end.
    director->m_dimmerTween.Cancel();
    director->m_isDimmerVisible = true;
    // While the tutorial is hidden the dimmer is wanted but inactive; m_isDimmerVisible keeps the
    // wish, so IsDimmed answers true then as well.
    director->m_dimmer->SetActive(director->m_isVisible);
    director->m_dimmer->SetAlpha(0);
    director->m_dimmerTween = Tween::Alpha(director->m_dimmer, director->m_dimmerAlpha, DIM_SECONDS)
                                  .Delay(DIM_DELAY)
                                  .Ease(Ease::OutSine)
                                  .Clock(GameTimeManager::DefaultClock());
}

void FTUE::RemoveDimmer() {
    const Ref<FTUE> director = ExistingInstance();
    // Only the first call after ShowDimmer starts the fade-out; a repeated call returns here and
    // lets the running one finish.
    if (!director || !std::exchange(director->m_isDimmerVisible, false)) return;
    const Ref<Graphic> dimmer = director->m_dimmer;
    director->m_dimmerTween.Cancel();
    director->m_dimmerTween = Tween::Alpha(dimmer, 0, UNDIM_SECONDS)
                                  .Ease(Ease::InSine)
                                  .Clock(GameTimeManager::DefaultClock())
                                  .OnComplete([dimmer] { dimmer->SetActive(false); });
}

// Turns false as soon as the fade-out begins, though the dimmer takes another 0.2 seconds to
// clear.
bool FTUE::IsDimmed() {
    const Ref<FTUE> director = ExistingInstance();
    return director && director->m_isDimmerVisible;
}

void FTUE::ResetHighlightSystem() {
    RemoveDimmer();
    RemoveHighlights();
}

}  // namespace quillby::game
