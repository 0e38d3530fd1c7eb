#include "game/level_ui/popups/level_completed_popup.h"

#include "game/audio/audio_wrapper.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/flow/level_utils.h"

namespace quillby::game {

namespace {

int64_t CoinsOf(const std::optional<MetaGameRewards>& rewards) {
    if (!rewards) return 0;
    const auto coins = std::ranges::find(rewards->consumables, ConsumableType::Coins, &ConsumableBalance::type);
    return coins != rewards->consumables.end() ? coins->amount : 0;
}

}  // namespace

COMPONENT(LevelCompletedPopup);

void LevelCompletedPopup::ShowFor(std::shared_ptr<ILevelFlow> levelFlow,
                                  meta::MetaGameLevelManager::Results /*results*/, Callback<> done) {
    PopupHost::Show<LevelCompletedPopup>(
        LevelUtils::GetLevelDifficultyCustomPopupTag(levelFlow->LevelDifficultyLabel()),
        {{"levelFlow", levelFlow}, {"StartSceneChange", done}});
}

void LevelCompletedPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    const auto levelFlow = GetContent<std::shared_ptr<ILevelFlow>>("levelFlow");
    const int64_t coins = levelFlow ? CoinsOf(levelFlow->LevelCompletionRewards()) : 0;
    SetTagContent("coins", coins);
    SetTagContent("coinsVisible", coins > 0);
}

void LevelCompletedPopup::Close() {
    if (IsDisappearing()) return;
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_claimreward");
    Popup::Close();
    ClientOperationManager::Instance()->Flush();
}

void LevelCompletedPopup::OnDisappeared() {
    RunCallback("StartSceneChange");
    Popup::OnDisappeared();
}

}  // namespace quillby::game
