// The log of a level's commands, as printed for developers and packed for a report.

#include "base/archive.h"
#include "base/crypto.h"
#include "framework/data/build_info.h"
#include "game/level/game_state_manager.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

// Without cheats in the build, neither the analytics nor the log gets anything.
void GameStateManager::PrintInputs(bool isError) const {
    if (!BuildInfo::Get()->cheats) return;
    const std::string json = ToJson(m_inputLog);
    Analytics::LogLevelInputs(json);
    if (isError) Log::Warning("INPUT LOG:\n{}", json);
}

Steps GameStateManager::CoPrintInputsAfterError() const {
    // The count is taken when the wait begins, so earlier errors do not end it. The log is printed
    // once, after the next error.
    co_yield Co::WaitUntil([errors = Log::ErrorCount()] { return Log::ErrorCount() > errors; });
    PrintInputs(true);
}

std::string GameStateManager::GetCompressedMinimalInputLogBase64() const {
    // The level, master, luck and analysis configurations are left out. The core configuration is
    // copied from the rules, if there are any.
    game::InputLog minimal{
        .levelName = m_inputLog.levelName, .sessionConfig = m_inputLog.sessionConfig, .inputs = m_inputLog.inputs};
    if (m_gamelogic) minimal.coreConfig = std::make_shared<CoreConfiguration>(m_gamelogic->CoreConfiguration());
    return ToBase64(Gzip(ToJson(minimal)));
}

}  // namespace quillby::game
