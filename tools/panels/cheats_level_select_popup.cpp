#include "tools/panels/cheats_level_select_popup.h"

#include <imgui.h>

#include "game/backend/player.h"
#include "game/content/file_cache.h"
#include "game/flow/cheat_level_flow.h"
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
    m_chapterOrder = Progression().chapterOrder;
    for (const int id : m_chapterOrder) {
        int start = 0, end = 0;
        CalculateChapterStartAndEnd(id, start, end);
        m_chapterTableNames[id] = fmt::format("Chapter {} [{}-{}]", id, start, end);
    }
    if (const Chapter* current = Player::Instance()->MetaGame()->CurrentChapter()) ChapterSelected(current->id);
}

void CheatsLevelSelectPopup::ChapterSelected(int id) {
    if (id == m_selectedChapterId) id = 0;
    m_selectedChapterId = id;
    m_activeLevelButtons.clear();
    if (id <= 0) return;
    int start = 0, end = 0;
    CalculateChapterStartAndEnd(id, start, end);
    for (int i = start; i <= end; ++i) {
        const int levelId = LevelId::Make(1, i - 1);
        m_activeLevelButtons.push_back({levelId, fmt::format("{}.", i), LevelName(levelId)});
    }
}

void CheatsLevelSelectPopup::PlayLevel(int, int levelId) {
    if (!m_content.playLevel) {
        m_content.onLevelClicked(levelId);
        return Close();
    }
    if (!m_isEntering) RunRoutine(this, CoPlayLevel(levelId));
}

Steps CheatsLevelSelectPopup::CoPlayLevel(int levelId) {
    m_isEntering = true;
    Player::Instance()->WaitLogin({this, [this] { m_isLoggedIn = true; }}, true);
    co_yield Co::WaitUntil([this] { return m_isLoggedIn; });
    StartLevel(levelId);
    Close();
}

void CheatsLevelSelectPopup::StartLevel(int levelId) {
    const Ref<Player> player = Player::Instance();
    const quillby::Location* location = Progression().FindLocation(player->Data().localData.lastVisitedLocation);
    if (!location && !Progression().locations.empty()) location = &Progression().locations.begin()->second;
    const auto flow = std::make_shared<game::CheatLevelFlow>(levelId, location, true);
    flow->StartNextLevel({});
}

void CheatsLevelSelectPopup::Draw() {
    const bool isOpen = BeginWindow("Play a level", {520, 640});
    for (const int id : m_chapterOrder) {
        const bool isSelected = id == m_selectedChapterId;
        ImGui::SetNextItemOpen(isSelected, ImGuiCond_Always);
        const std::string& name = m_chapterTableNames[id];
        if (ImGui::CollapsingHeader(name.c_str())) {
            if (!isSelected) ChapterSelected(id);
            for (const LevelButton& button : std::vector(m_activeLevelButtons)) {
                const std::string label =
                    fmt::format("{} {}##{}", button.levelNumber, button.levelName, button.levelId);
                if (ImGui::Selectable(label.c_str())) PlayLevel(id, button.levelId);
            }
        } else if (isSelected) {
            ChapterSelected(id);
        }
    }
    ImGui::End();
    if (!isOpen) Close();
}

}  // namespace quillby::panels
