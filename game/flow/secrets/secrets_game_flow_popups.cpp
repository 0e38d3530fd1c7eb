// The Secrets mode's popups: the level start with the week's tag, the win as the story shows it, the secret report's
// case file and a tapped quest; and the difficulty that the next level of the week is shown with.

#include "game/flow/secrets/secrets_game_flow.h"

#include <algorithm>

#include "game/backend/level_utils.h"
#include "game/backend/player.h"
#include "game/content/data/level_pack_data.h"
#include "game/content/file_cache.h"
#include "game/flow/quillby_game_flow.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/story/case/case_popup.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

Ref<Popup> SecretsGameFlow::ShowQuestPopup(const Quest& quest) {
    return ResolveQuestFlow(quest)->EntryPointClicked(*this, Analytics::LevelStartPopupOrigin::Quest, false);
}

Ref<Popup> SecretsGameFlow::ShowCollectionPopup(bool isAutomated, ContentTable content) {
    // Both keys are written after the caller's values, so a mode or isAutomated already in the
    // table is overridden. The table came by value, so the caller's own copy keeps what it had.
    content["mode"] = CasePopup::Mode::SecretReport;
    content["isAutomated"] = isAutomated;
    return PopupHost::Show<CasePopup>(content);
}

Ref<Popup> SecretsGameFlow::ShowLevelStartPopup(std::shared_ptr<ILevelFlow> levelFlow, LevelEndReason levelEndReason,
                                                bool lostLife, bool fadeBackground,
                                                Analytics::LevelStartPopupOrigin origin, bool isAutomated) {
    // A null level flow is allowed: it counts as having no difficulty, skips the energy check
    // below and still opens the popup.
    const LevelDifficultyLabel difficulty = levelFlow ? levelFlow->LevelDifficultyLabel() : LevelDifficultyLabel::None;
    std::string tag = LevelUtils::GetLevelDifficultyCustomPopupTag(difficulty);
    // The week's tag only fills the place of a missing difficulty; a level with a difficulty of
    // its own keeps that tag in the Secrets mode too.
    if (difficulty == LevelDifficultyLabel::None && CurrentMetaGame().GameState() == meta::GameState::Secrets)
        tag = "secrets";

    const auto* secretsFlow = dynamic_cast<const SecretsLevelFlow*>(levelFlow.get());
    if (levelFlow && !(secretsFlow && secretsFlow->CanClaimProgress())) {
        // Energy bought there opens the level-start popup after all.
        const auto reopen = [this, levelFlow, levelEndReason, lostLife, fadeBackground, origin, isAutomated] {
            // Runs the whole method again, so the energy is checked a second time before the popup
            // opens. The level flow is captured as a shared pointer and stays alive until then.
            ShowLevelStartPopup(levelFlow, levelEndReason, lostLife, fadeBackground, origin, isAutomated);
        };
        // Returning here comes before the analytics call, so a start popup held back for lack of
        // energy is not counted as opened.
        if (const Ref<Popup> outOfEnergy = ShowOutOfEnergyPopupIfShort(*levelFlow, reopen, {})) return outOfEnergy;
    }

    Analytics::Instance()->LevelStartPopupOpened(isAutomated, origin);
    return PopupHost::Show<LevelStartPopup>(tag, {{"gameFlow", Ref<IGameFlow>(this)},
                                                  {"levelFlow", levelFlow},
                                                  {"canClose", !Player::Instance()->IsStartOfContent()},
                                                  {"fadeBackground", fadeBackground},
                                                  {"levelEndReason", levelEndReason},
                                                  {"lostLife", lostLife},
                                                  {"characterExpression", CharacterExpression::Neutral}});
}

ShowLevelCompleted SecretsGameFlow::OnShowLevelCompleted() {
    return &QuillbyGameFlow::ShowLevelCompletedPopup;
}

LevelDifficultyLabel SecretsGameFlow::GetNextLevelDifficultyLabel(std::shared_ptr<meta::SecretsEvent> secretsEvent) {
    if (!secretsEvent) return LevelDifficultyLabel::None;
    const std::shared_ptr<LevelFTUEDifficultyPool> pool = FileCache::Instance()->GetSecretsLevelPool();
    if (!pool) return LevelDifficultyLabel::None;
    // This id matters only once the labels below have run out.
    const int levelId = secretsEvent->GetNextLevelId(*pool);
    // As the week's list of levels does, a count below zero from the save counts as none played.
    const int played = std::max(CurrentMetaGame().TotalSecretsLevelsPlayed(), 0);
    // With three labels, a count of 2 takes the last one, ftueLabels[2], and a count of 3 falls
    // through to the difficulty in the level's own configuration. A saved count of -1 has become 0
    // and takes the first label.
    if (played < static_cast<int>(pool->ftueLabels.size()))
        return static_cast<LevelDifficultyLabel>(pool->ftueLabels[played]);
    if (const std::shared_ptr<LevelConfiguration> level = FileCache::Instance()->GetLevel(levelId))
        return LevelPackData::LevelData::LevelDifficultyToLabel(static_cast<LevelDifficulty>(level->difficulty));
    // Reached when the file cache has no level under that id.
    return LevelDifficultyLabel::None;
}

}  // namespace quillby::game
