/*
 * Plays a chain of boosters by sorting its steps by booster and giving each booster a coroutine of
 * its own. A booster waits for its activation step, plays its steps, and only then runs its own
 * collection. Ordinary boosters run their steps on a timer next to the view's activation.
 * Lightning boosters hand most of their hits to the view as callbacks, so that the view decides
 * when each one lands. The chain's remaining children run after the last booster is done.
 */
#include "game/level/actions/booster_chain_action.h"

#include "game/board_view/board_time.h"
#include "game/board_view/boosters/lightning_booster_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/cell_view.h"
#include "game/level/actions/booster_actions.h"
#include "game/level/actions/tile_actions.h"
#include "game/level/game_action_handler.h"
#include "game/level/waits.h"

namespace quillby::game {
namespace {

constexpr float BOMB_HIT_DELAY = 0.2f;

// When the hits of a lightning booster's step are shown.
enum class LightningPhase { AtOnce, WithBolts, WithExplosion };

// With ExplodeDelaySteps at 3, step 1 is shown at once, step 4 with the explosion, and steps 0, 2,
// 3 and 5 with the bolts. Step 1 is tested first, so it stays at once even if the delay is 0.
LightningPhase PhaseOf(int stepsSinceActivation, const LightningBoosterView& view) {
    if (stepsSinceActivation == 1) return LightningPhase::AtOnce;
    return stepsSinceActivation == view.ExplodeDelaySteps() + 1 ? LightningPhase::WithExplosion
                                                                : LightningPhase::WithBolts;
}

}  // namespace

Routine BoosterHitAction::Play() {
    PushNeighbours();
    if (const Ref<CellView> cell = Board().GetCellView(m_position)) cell->Glow();
    // Counts down once per hit played, so a hit must not be run twice.
    --Handler().State().upcoming.boosterHits;
    // Only a bomb holds back its children; the push and the glow have already happened by then.
    return m_type == BoosterType::Bomb ? Start(CoRunChildrenLater()) : RunChildrenAndDispose();
}

void BoosterHitAction::PushNeighbours() const {
    BoosterStepAction* step = ParentAs<BoosterStepAction>();
    const Ref<BoosterView> booster = Board().GetGridObjectView<BoosterView>(m_id);
    // A hit pushes only as part of a step that still applies force, and only while its booster's
    // view exists with a force and a distance above zero.
    if (!step || !step->applyForce || !booster || booster->Force() <= 0 || booster->ForceDistance() <= 0) return;

    // The push spreads either from the booster or from the cell that was hit, as the view chooses.
    const Point origin = booster->UseBoosterPositionForForceOrigin() ? booster->Position() : m_position;
    Board().ApplyForce(origin, booster->Force(), booster->ForceDistance(), &step->ignoredForcePoints);
}

Steps BoosterHitAction::CoRunChildrenLater() {
    co_yield Co::Wait(BOMB_HIT_DELAY);
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

LightningHit BoosterHitAction::ToLightningHit() {
    // Nothing runs until the view calls this. The handler is checked first: if it is gone by then,
    // the callback returns an empty routine without touching the action.
    LightningHit hit{m_position, [this, handler = Ref(&Handler())] { return handler ? Run() : Routine(); }};
    if (const TileCreatedAction* creation = FindChild<TileCreatedAction>()) hit.createdTile = creation->GroupedTile();
    return hit;
}

// Boosters keep the order in which they first appear, and steps their order within each. Steps of
// boosters 7, 9, 7 become two steps for 7, then one for 9. An entry gets its first step as soon as
// it is made, which ActivationStep relies on.
std::vector<BoosterChainAction::BoosterSteps> BoosterChainAction::ExtractStepsByBooster() {
    std::vector<BoosterSteps> boosters;
    for (BoosterStepAction* step : ExtractChildren<BoosterStepAction>()) {
        auto booster = std::ranges::find(boosters, *step->Id(), &BoosterSteps::id);
        if (booster == boosters.end()) booster = boosters.insert(booster, {.id = *step->Id()});
        booster->steps.push_back(step);
        if (step->FindChild<BoosterWillActivateAgainAction>()) booster->willActivateAgain = true;
    }
    return boosters;
}

Steps BoosterChainAction::CoRunSteps() {
    const std::vector<BoosterSteps> boosters = ExtractStepsByBooster();
    std::vector<Routine> running;
    for (size_t index = 0; index < boosters.size(); ++index) {
        // A booster is not started while the one before it blocks stepping; otherwise they overlap
        // freely. The delay up to its activation step counts from this start.
        if (index > 0) co_yield WhileBlockingSteps(boosters[index - 1].id);
        running.push_back(Start(CoRunBoosterSteps(boosters[index])));
    }
    co_yield CoWaitAll(std::move(running));
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

// The view is looked up afresh at each check, and a missing one counts as not blocking, so a
// booster that has gone cannot hold up the chain.
Yield BoosterChainAction::WhileBlockingSteps(int id) const {
    return Until([&board = Board(), id] {
        const Ref<IBoosterView> view = board.GetGridObjectView<IBoosterView>(id);
        return !view || !view->BlockStepping();
    });
}

Steps BoosterChainAction::CoRunBoosterSteps(BoosterSteps booster) {
    if (const auto lightning = Board().GetGridObjectView<LightningBoosterView>(booster.id)) {
        // The preload is queued before the delay below, ahead of the activation that needs it.
        PreLoadLightning(lightning, booster);
    }
    co_yield Delay(static_cast<float>(booster.ActivationStep()) * Board().BoosterStepDuration());
    co_yield CoWaitView(booster.id);

    // The booster itself goes last.
    TileCollectedAction* collection = booster.steps.back()->ExtractChild<TileCollectedAction>(booster.id);
    // Looked up again, because the view may have come or gone during the waits. Without a
    // lightning view the basic path takes over.
    if (const auto lightning = Board().GetGridObjectView<LightningBoosterView>(booster.id)) {
        co_yield Co::WaitOrContinue(RunLightningBooster(*lightning, booster));
    } else {
        co_yield CoRunBasicBooster(booster);
    }
    // The collection was taken out of the last step beforehand, so that step could not run it
    // early.
    if (collection) co_yield Co::WaitOrContinue(collection->Run());
}

// Only the boosters that start the chain are part of its combination.
Routine BoosterChainAction::Activate(IBoosterView& view, const BoosterSteps& booster) const {
    const BoosterCombinations combination = booster.ActivationStep() == 0 ? m_combination : BoosterCombinations::None;
    return Start(view.CoActivated(combination, booster.willActivateAgain));
}

Steps BoosterChainAction::CoRunBasicBooster(BoosterSteps booster) {
    std::vector<Routine> running;
    if (auto* rotation = booster.steps.front()->ExtractChild<BoosterRotatedAction>())
        running.push_back(rotation->Run());
    if (const Ref<IBoosterView> view = Board().GetGridObjectView<IBoosterView>(booster.id)) {
        running.push_back(Activate(*view, booster));
    } else {
        // Without a view there is no activation, but the steps below still run, so their hits take
        // effect on the board.
        Log::Error("Booster view missing: {}", booster.id);
    }

    int currentStep = booster.ActivationStep();
    for (BoosterStepAction* step : booster.steps) {
        co_yield WhileBlockingSteps(booster.id);
        // Waits out the gap since the previous step. For steps 2, 3 and 5 that is none, one and
        // two durations, and steps with the same number follow each other without a wait.
        for (; currentStep < step->step; ++currentStep) co_yield Co::Wait(Board().BoosterStepDuration());
        // Steps are not awaited one by one, so a long one may overlap the next; all are joined at
        // the end.
        running.push_back(step->Run());
    }
    co_yield CoWaitAll(std::move(running));
}

void BoosterChainAction::PreLoadLightning(Ref<LightningBoosterView> view, const BoosterSteps& booster) const {
    std::vector<LightningHit> hits;
    for (const BoosterStepAction* step : booster.steps) {
        if (PhaseOf(step->step - booster.ActivationStep(), *view) != LightningPhase::WithBolts) continue;
        // The hits are only looked up and stay with their steps, because RunLightningBooster
        // extracts them later.
        for (BoosterHitAction* hit : step->FindChildren<BoosterHitAction>()) hits.push_back(hit->ToLightningHit());
    }
    Board().QueueLightningActivationPreLoad(view, std::move(hits));
}

Routine BoosterChainAction::RunLightningBooster(LightningBoosterView& view, const BoosterSteps& booster) {
    const int activationStep = booster.ActivationStep();
    std::vector<Routine> running;
    std::vector<LightningHit> boltHits;
    std::vector<LightningHit> explodeHits;
    std::vector<Ref<CellView>> affectedCells;
    for (BoosterStepAction* step : booster.steps) {
        const int stepsSinceActivation = step->step - activationStep;
        // Extracting the hits keeps step->Run() from playing them as well; from here each is run
        // directly or through its callback.
        for (BoosterHitAction* hit : step->ExtractChildren<BoosterHitAction>()) {
            switch (PhaseOf(stepsSinceActivation, view)) {
                case LightningPhase::AtOnce: running.push_back(hit->Run()); break;
                case LightningPhase::WithExplosion: explodeHits.push_back(hit->ToLightningHit()); break;
                case LightningPhase::WithBolts:
                    // Turns off the push in PushNeighbours for the hits of this step.
                    step->applyForce = false;
                    if (hit->IsDirectHit()) affectedCells.push_back(Board().GetCellView(hit->Position()));
                    boltHits.push_back(hit->ToLightningHit());
                    break;
            }
        }
        // Steps run at their own time even when all their hits were taken out, since they may have
        // other children.
        running.push_back(Start(CoRunLightningBoosterStep(step, stepsSinceActivation)));
    }

    // The view must have its hits before it is activated, as the activation may start using them
    // straight away.
    view.SetAffectedObjects(std::move(boltHits), std::move(affectedCells), std::move(explodeHits));
    running.push_back(Activate(view, booster));
    return WhenAll(std::move(running));
}

// The wait is counted from the activation, which CoRunBoosterSteps has already waited for: step 5
// of a booster activated at step 3 waits two durations. Unlike in the basic path, blocking by the
// view does not delay it.
Steps BoosterChainAction::CoRunLightningBoosterStep(BoosterStepAction* step, int stepsToWait) {
    for (int waited = 0; waited < stepsToWait; ++waited) co_yield Co::Wait(Board().BoosterStepDuration());
    co_yield Co::WaitOrContinue(step->Run());
}

}  // namespace quillby::game
