/*
 * Plays the matches of one step side by side, each with its damage, its boosters and its collected
 * tiles. CollectMatchesAction first assigns the booster sequences to their matches, then starts
 * everything and waits for it. Each match collects its views before its first wait, animates them,
 * and only then releases the collections and the new booster.
 */
#include "game/level/actions/match_actions.h"

#include "game/board_view/board_time.h"
#include "game/level/actions/booster_chain_action.h"
#include "game/level/actions/layer_actions.h"
#include "game/level/actions/tile_actions.h"
#include "game/level/actions/view_moves.h"

namespace quillby::game {
namespace {

constexpr float SLIDE_TO_BOOSTER_DURATION = 0.2f;

// The first match that holds one of the sequence's boosters, or null.
MatchCollectedAction* FindCause(const SequentialGroupAction& sequence,
                                const std::vector<MatchCollectedAction*>& matches) {
    for (const BoosterChainAction* chain : sequence.FindChildren<BoosterChainAction>()) {
        for (const BoosterStepAction* step : chain->FindChildren<BoosterStepAction>()) {
            for (MatchCollectedAction* match : matches) {
                if (match->Contains(*step->Id())) return match;
            }
        }
    }
    return nullptr;
}

}  // namespace

Steps CollectMatchesAction::CoRun() {
    const std::vector<MatchCollectedAction*> matches = ExtractChildren<MatchCollectedAction>();
    std::vector<SequentialGroupAction*> otherSequences;
    for (SequentialGroupAction* sequence : ExtractChildren<SequentialGroupAction>()) {
        // Has to be settled before the matches run, because a match starts its booster sequences
        // as soon as it plays. A sequence that no match accounts for runs beside them.
        if (MatchCollectedAction* cause = FindCause(*sequence, matches)) {
            cause->AddBoosterSequence(*sequence);
        } else {
            otherSequences.push_back(sequence);
        }
    }

    co_yield CoWaitAll({RunChildren(), RunActions(matches), RunActions(otherSequences)});
    Dispose();
}

Routine MatchCollectedAction::Play() {
    for (const int id : m_ids) {
        const Ref<TileView> view = Board().GetGridObjectView<TileView>(id);
        if (!view) continue;
        if (view->DisposeManuallyAfterMatching()) view->SetDisposedManually(true);
        m_views.push_back(view);
    }
    return Start(CoCollectMatch());
}

Steps MatchCollectedAction::CoCollectMatch() {
    // Whatever is extracted here is left out of RunChildren below and gets its own moment: damage
    // starts now, while collections and the new booster wait for the animation and the slide.
    TileCreatedAction* booster = ExtractChild<TileCreatedAction>();
    const std::vector<TileCollectedAction*> collections = ExtractChildren<TileCollectedAction>();
    const std::vector<TileDamagedAction*> tileDamage = ExtractChildren<TileDamagedAction>();
    const std::vector<LayerDamagedAction*> layerDamage = ExtractChildren<LayerDamagedAction>();
    std::vector<Routine> running{RunActions(tileDamage), RunActions(layerDamage), RunActions(m_boosterActions),
                                 RunChildren()};

    // Comes before the animation, which may move the second view of a combo and so shift the
    // centre.
    ShowMatchScore();
    co_yield CoAnimateMatch(booster != nullptr);
    if (booster) co_yield CoSlideTo(booster->Position());

    running.push_back(RunActions(collections));
    if (booster) running.push_back(booster->Run());
    co_yield CoWaitAll(std::move(running));
    Dispose();
}

void MatchCollectedAction::ShowMatchScore() const {
    // The sum must start at zero to give the mean: views at x = 0, 1 and 2 add 0, 1/3 and 2/3,
    // which makes 1. With no views the loop adds nothing and the visible centre stays.
    Vec3 center = m_views.empty() ? Board().VisibleCenter() : Vec3::ZERO;
    for (const Ref<TileView>& view : m_views) {
        center += view->GetTransform()->LocalPosition() / static_cast<float>(m_views.size());
    }
    ShowScore(center, m_score);
}

Steps MatchCollectedAction::CoAnimateMatch(bool createsBooster) {
    // The second piece of a combo jumps to the first one's cell. If either view was missing, the
    // size is not 2 and nothing moves.
    if (m_matchType == MatchType::BoosterCombo && m_views.size() == 2) PlaceOnCell(m_views[1], m_views[0]->Position());

    std::vector<Routine> animations;
    for (const Ref<TileView>& view : m_views) {
        if (createsBooster) view->CreatedBooster();
        // The size before the push is the view's index: 0 for the first, 1 for the second.
        animations.push_back(Start(view->CoMatched(static_cast<int>(animations.size()))));
    }
    return CoWaitAll(std::move(animations));
}

// By id, since a view that has gone meanwhile may be showing another tile by now.
Steps MatchCollectedAction::CoSlideTo(Point cell) {
    TweenHandle slide;
    for (const int id : m_ids) {
        const Ref<TileView> view = Board().GetGridObjectView<TileView>(id);
        if (!view || !view->MoveToSpawnPointOnMatch()) continue;
        slide = Tween::MoveLocal(view, Board().PointToPosition(cell), SLIDE_TO_BOOSTER_DURATION)
                    .Ease(Ease::InBack)
                    .Clock(GridClock());
    }
    // The slides start together and last equally long, so waiting for the last one covers all. If
    // no view slides, the handle stays empty and there is no wait.
    if (slide) co_yield Co::Wait(slide);
}

}  // namespace quillby::game
