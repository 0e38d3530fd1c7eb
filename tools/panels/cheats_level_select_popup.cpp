/*
 * Lists the story's levels by chapter in an ImGui window and starts the chosen one, or passes its
 * id to a callback. OnStart builds a table for each chapter; ChapterSelected fills the open table
 * with buttons from a pool, after taking back those of the table open before. Draw reads this
 * state each frame and reports clicks to ChapterSelected and PlayLevel. Playing waits for the
 * login in a coroutine before StartLevel hands the level to its flow.
 */
#include "tools/panels/cheats_level_select_popup.h"

#include <imgui.h>

#include "game/backend/player.h"
#include "game/content/file_cache.h"
#include "game/flow/cheat_level_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/map/location_controller.h"
#include "game/widgets/spinner_popup.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"

namespace quillby::panels {
namespace {

using game::Player;

const ProgressionConfiguration& Progression() {
    return Player::Instance()->MetaGame()->Progression();
}

std::string LevelName(int levelId) {
    try {
        // A level without a name shows its number, the zero-based index plus one. A lookup that
        // throws a runtime_error gives a fixed text instead, so one such level does not stop the
        // whole list.
        if (const auto name = game::FileCache::Instance()->GetLevelName(levelId)) return *name;
        return std::to_string(LevelId::GetLevelIndex(levelId) + 1);
    } catch (const std::runtime_error&) {
        return "[not found]";
    }
}

}  // namespace

COMPONENT(CheatsLevelSelectPopup);

Ref<CheatsLevelSelectPopup> CheatsLevelSelectPopup::Show(Content content) {
    const Ref<CheatsLevelSelectPopup> popup = Open<CheatsLevelSelectPopup>("CheatsLevelSelectPopup");
    if (popup) popup->m_content = std::move(content);
    return popup;
}

// The start is 1 plus the level counts of the chapters before; the end is the start plus the
// chapter's own count, one past its last level. With chapters of 10 and 15 levels, the second
// gives 11 and 26. Negative counts are taken as zero.
void CheatsLevelSelectPopup::CalculateChapterStartAndEnd(int chapterId, int& sagaStart, int& sagaEnd) {
    sagaStart = 1;
    for (const int id : Progression().chapterOrder) {
        if (id == chapterId) break;
        sagaStart += std::max(Progression().GetChapterEndProgress(id), 0);
    }
    sagaEnd = sagaStart + std::max(Progression().GetChapterEndProgress(chapterId), 0);
}

void CheatsLevelSelectPopup::OnStart() {
    Panel::OnStart();
    for (const int id : Progression().chapterOrder) {
        int start = 0, end = 0;
        CalculateChapterStartAndEnd(id, start, end);
        ChapterTable& table = tableParent.emplace_back(tablePrototype);
        table.chapterId = id;
        table.tableName = fmt::format("Chapter {} [{}-{}]", id, start, end);
        // The pointer stays valid while more tables are added, since a deque does not move its
        // elements on emplace_back.
        m_chapterButtonParents[id] = &table;
    }
    if (const Chapter* current = Player::Instance()->MetaGame()->CurrentChapter()) ChapterSelected(current->id);
}

void CheatsLevelSelectPopup::ChapterSelected(int id) {
    // Selecting the open chapter again closes it: id 0 stands for no chapter.
    if (id == m_selectedChapterId) id = 0;
    m_selectedChapterId = id;
    // The buttons return to the pool before the new table is filled, and the tables drop their
    // pointers, so no two tables share a button.
    for (LevelButton* button : m_activeLevelButtons) {
        button->isShown = false;
        m_levelButtonPool.push(button);
    }
    m_activeLevelButtons.clear();
    for (ChapterTable& table : tableParent) table.children.clear();
    m_isScrollPending = true;
    const auto table = m_chapterButtonParents.find(id);
    if (id <= 0 || table == m_chapterButtonParents.end()) return;
    int start = 0, end = 0;
    CalculateChapterStartAndEnd(id, start, end);
    // Numbers shown count from 1, while indices and level ids count from 0.
    for (int i = start; i <= end; ++i) AddLevelButton(*table->second, i - 1, LevelId::Make(1, i - 1));
}

void CheatsLevelSelectPopup::AddLevelButton(ChapterTable& table, int index, int levelId) {
    LevelButton* button = nullptr;
    if (m_levelButtonPool.empty()) {
        // Each button is allocated on its own, so the raw pointers in the tables and the pool
        // survive the growth of this vector.
        button = m_levelButtons.emplace_back(std::make_unique<LevelButton>(levelButtonPrototype)).get();
    } else {
        button = m_levelButtonPool.top();
        m_levelButtonPool.pop();
    }
    *button = {.levelId = levelId,
               .levelNumber = fmt::format("{}.", index + 1),
               .levelName = LevelName(levelId),
               .isShown = true};
    table.children.push_back(button);
    m_activeLevelButtons.push_back(button);
}

void CheatsLevelSelectPopup::PlayLevel(int, int levelId) {
    if (!m_content.playLevel) {
        m_content.onLevelClicked(levelId);
        return Close();
    }
    // A second click while the login is still awaited is ignored.
    if (!m_isEntering) RunRoutine(this, CoPlayLevel(levelId));
}

Steps CheatsLevelSelectPopup::CoPlayLevel(int levelId) {
    m_isEntering = true;
    const Ref<Popup> spinner = PopupHost::Show<game::SpinnerPopup>("Entering level...");
    Player::Instance()->WaitLogin({this, [this] { m_isLoggedIn = true; }}, true);
    co_yield Co::WaitUntil([this] { return m_isLoggedIn; });
    if (spinner) spinner->Close();
    StartLevel(levelId);
    Close();
}

void CheatsLevelSelectPopup::StartLevel(int levelId) {
    // The location in view on the map, else the one the player was last in.
    const Ref<game::IGameFlow> gameFlow = game::IGameFlow::Current();
    const Ref<game::ILocationController> controller = gameFlow ? gameFlow->LocationController() : nullptr;
    const quillby::Location* location = controller ? Progression().FindLocation(controller->LocationId()) : nullptr;
    if (!location) location = Progression().FindLocation(Player::Instance()->Data().localData.lastVisitedLocation);
    // With neither location found, the first one of the story serves; with no locations at all the
    // pointer stays null.
    if (!location && !Progression().locations.empty()) location = &Progression().locations.begin()->second;
    const auto flow = std::make_shared<game::CheatLevelFlow>(levelId, location, true);
    flow->StartNextLevel({});
}

void CheatsLevelSelectPopup::Draw() {
    const bool isOpen = BeginWindow("Play a level", {520, 640});
    // Taken before the tables are drawn, so that a selection made below asks for its scroll in the
    // next frame.
    const bool isScrolling = std::exchange(m_isScrollPending, false);
    if (isScrolling && m_selectedChapterId == 0) ImGui::SetScrollY(0);
    for (const ChapterTable& table : tableParent) {
        const int id = table.chapterId;
        const bool isSelected = id == m_selectedChapterId;
        // The open state is forced to match the selection each frame, so a header that returns
        // anything else has just been clicked.
        ImGui::SetNextItemOpen(isSelected, ImGuiCond_Always);
        const bool isExpanded = ImGui::CollapsingHeader(table.tableName.c_str());
        if (isSelected && isScrolling) ImGui::SetScrollHereY(0);
        if (isExpanded != isSelected) {
            ChapterSelected(id);
            break;  // The tables change under the loop; the next frame draws them anew.
        }
        if (!isExpanded) continue;
        for (const LevelButton* button : table.children) {
            if (!button->isShown) continue;
            // ImGui hides what follows "##" but counts it in the item's id, which keeps levels
            // with equal names apart.
            const std::string label = fmt::format("{} {}##{}", button->levelNumber, button->levelName, button->levelId);
            if (ImGui::Selectable(label.c_str())) {
                PlayLevel(id, button->levelId);
                break;
            }
        }
    }
    ImGui::End();
    if (!isOpen) Close();
}

}  // namespace quillby::panels
