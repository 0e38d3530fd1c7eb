/*
 * Plays changes to the board itself: cells and hidden areas come and go, a cleared board is
 * praised, and the visible part of the level moves. Each action does its own work on the board
 * view and also runs its children, which fill in the rest. Where work remains after the children,
 * the coroutine calls RunChildren and disposes of itself at the end instead of using
 * RunChildrenAndDispose. The handler's state tells whether a board change is the first, and that
 * decides between the level's opening and a slide.
 */
#include "game/level/actions/board_actions.h"

#include "game/audio/audio_wrapper.h"
#include "game/board_view/areas/expansion_area_view.h"
#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/content/game_data.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"
#include "game/level_ui/praise/praiser.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"

namespace quillby::game {
namespace {

constexpr float GRID_CLEARED_DURATION = 1;
constexpr float PAUSE_BEFORE_FIRST_GRID = 0.5f;
constexpr float PAUSE_BEFORE_FIRST_SLIDE = 1;
constexpr float PAUSE_BEFORE_SLIDE = 0.3f;

// The background fades out the rows beyond each end of the window, where there are any.
void FadeBoardEnds(bool top, bool bottom) {
    const Ref<UIView> background = GameScene::Instance()->LevelBackgroundView();
    background->SetTagContent("fadeTop", top ? 1.0f : 0.0f);
    background->SetTagContent("fadeBottom", bottom ? 1.0f : 0.0f);
}

}  // namespace

Routine CellCreatedAction::Play() {
    Board().CreateCellView(m_cell.position, m_cell.exists, m_cell.isRescueExit, m_cell.spawnerGroup,
                           m_cell.isUnderExpansionArea);
    return RunChildrenAndDispose();
}

Routine ExpansionAreaCreatedAction::Play() {
    Board().CreateExpansionAreaView(m_expansionArea);
    return RunChildrenAndDispose();
}

Routine ExpansionAreaDisposedAction::Play() {
    Board().DestroyExpansionAreaView(m_expansionArea);
    return RunChildrenAndDispose();
}

Steps ExpansionAreaRevealedAction::CoReveal() {
    co_yield Until([&] { return !Board().IsTweeningObjectives(); });
    AudioWrapper::Instance()->PostEvent(GameData::Get()->IsLegacy() ? "sfx/gameplay/levelarea_unlocked"
                                                                    : "sfx/gameplay/blinder_destroyed");
    // Disposals and cells are taken out because they have a fixed place in the order: cells come
    // before the frame and the other children, disposals only after the covers are lifted.
    const std::vector<ExpansionAreaDisposedAction*> disposals = ExtractChildren<ExpansionAreaDisposedAction>();
    const std::vector<CellCreatedAction*> cells = ExtractChildren<CellCreatedAction>();

    std::vector<Routine> reveals;
    for (const Ref<ExpansionAreaView>& view : Board().GetExpansionAreaViews(m_expansionArea)) {
        // The first view gets an empty routine and each later one gets the first view's routine.
        // Of three views, the second and third both receive that of the first.
        reveals.push_back(view->Reveal(reveals.empty() ? Routine() : reveals.front()));
    }
    // Old cell views go before the new ones are made; the other way round, this loop could remove
    // views just created.
    for (const int index : m_expansionArea.area) Board().DestroyCellView(Board().CellIndexToPoint(index));
    RunActions(cells);
    Board().CreateGridFrame(false, false);
    const Routine children = RunChildren();

    co_yield CoWaitAll(std::move(reveals));
    // A disposal destroys the area's view, so it must not run while a reveal is still playing on
    // it. The children have been running since before the reveals were awaited.
    co_yield CoWaitAll({RunActions(disposals), children});
    Dispose();
}

Steps GridClearedAction::CoShowPraise() {
    EventManager::Fire<GameEvents::Ingame::GridCleared>();
    const Ref<Praiser> praiser = Praiser::Instance();
    // The praise is not awaited here; the wait below lasts as long as the duration handed to it.
    RunGameUIRoutine(praiser, praiser->CoShow(Praiser::PraiseType::GridCleared, GRID_CLEARED_DURATION));
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_board_cleared");

    co_yield Co::Wait(GRID_CLEARED_DURATION);
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps GridChangedAction::CoSlideGrid() {
    // Reads the flag and clears it in one go, so the next board change takes the sliding path.
    const bool isFirst = std::exchange(Handler().State().isFirstGridChange, false);
    const bool reverse = !Handler().HasLevelStarted();
    if (!isFirst) co_yield Co::Wait(Board().SlideOut(reverse));

    // The old board is cleared only once it has slid out, and before the children build the new
    // one in its place.
    Board().ClearGrid();
    Board().Session()->GridChanging(m_gridNumber, m_isPreview);
    co_yield Co::WaitOrContinue(RunChildren());
    Board().CreateGridFrame(false, false);

    if (isFirst) {
        co_yield CoShowFirstGrid();
    } else {
        Board().SetGridMaterial(nullptr);
        co_yield Co::Wait(Board().SlideIn(reverse));
    }
    Dispose();
}

// As a level of one board does, the level begins with the frame after the one that made the board's views.
Steps GridChangedAction::CoShowFirstGrid() {
    const Ref<GameStateManager> session = Board().Session();
    Board().PreLoad();
    co_yield {};
    session->LevelLoaded();
    co_yield Co::Wait(PAUSE_BEFORE_FIRST_GRID);
    co_yield Co::WaitOrContinue(GameScene::Instance()->TransitionIn());

    const std::string& tag = session->LevelConfiguration().tutorialTag;
    // The tutorial holds this coroutine, and with it the disposal in CoSlideGrid, until it has
    // ended. It is skipped while the session runs inputs.
    if (session->IsRunningInputs() || !FTUE::HasLevelTutorialTag(tag, 0, 0)) co_return;
    FTUE::LevelTag(tag, 0, 0);
    co_yield Co::WaitUntil([] { return !FTUE::IsRunning(); });
}

Steps GridSlideAction::CoSlide() {
    // Before the first turn both pauses add up, 1 + 0.3 = 1.3; later slides wait just 0.3.
    if (Board().Session()->TurnsPlayed() == 0) co_yield Co::Wait(PAUSE_BEFORE_FIRST_SLIDE);
    co_yield Co::Wait(PAUSE_BEFORE_SLIDE);

    FadeBoardEnds(true, true);
    co_yield Co::WaitOrContinue(Start(Board().CoSlide(m_amount)));
    // While moving, both ends are faded. Afterwards an end stays faded only if the level goes on
    // beyond it.
    FadeBoardEnds(!m_isLevelTop, !m_isLevelBottom);
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

}  // namespace quillby::game
