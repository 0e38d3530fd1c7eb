/*
 * Shows the player's id, the build version and the level's details, and holds the game clock while
 * the popup is up. OnStart hides the tutorial and pauses the clock; Continue undoes both, while
 * EndGame undoes only the first. The hints toggle writes to the player's local data, and its look
 * is then redrawn from there.
 */
#include "game/level_ui/popups/pause_popup.h"

#include "engine/ui/image.h"
#include "framework/data/build_info.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/content/localization/localizer.h"
#include "game/flow_api/level_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/running_level.h"
#include "game/services/analytics/analytics.h"
#include "game/tutorial/ftue.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

namespace {

constexpr char PAUSE_LOCK[] = "PausePopup";
constexpr std::string_view NO_CUSTOMER_ID = "SETTINGS/noCustomerId";

}  // namespace

COMPONENT(PausePopup);

void PausePopup::Describe(Fields<PausePopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_hintsToggle);
    FIELD(m_hintsToggleDisable);
    METHOD(Continue);
    METHOD(EndGame);
    METHOD(ToggleHints);
}

void PausePopup::OnStart() {
    const std::string customerId = Player::Instance()->CustomerId();
    SetTagContent("customerId", customerId.empty() ? Localizer::Localize(NO_CUSTOMER_ID) : customerId);
    SetTagContent("version", BuildInfo::Get()->Version());
    ShowLevel();
    RefreshHintsToggle();

    FTUE::Hide(PAUSE_LOCK);
    GameTimeManager::GameClock()->SetPaused(true);
}

void PausePopup::ShowLevel() {
    const Ref<GameScene> scene = GameScene::Instance();
    // Without a scene or a flow the number is hidden and its tag left unset. In Secrets mode the
    // number is set but stays hidden.
    const std::shared_ptr<ILevelFlow> levelFlow = scene ? scene->LevelFlow() : nullptr;
    if (levelFlow) SetTagContent("levelNumber", levelFlow->IngameUILevelNumber());
    SetTagContent("levelNumberVisible", levelFlow && !IsInSecretsMode());
    SetTagContent("willLoseLife", WillLoseLifeByLeaving());
}

void PausePopup::RefreshHintsToggle() {
    const auto config = GameData::Get()->GetClientConfiguration();
    // The toggle is offered only while move suggestions are of the rotating kind. The second image
    // is the mark for "off", hence the negation.
    m_hintsToggle->SetActive(config->ActiveMoveSuggestionsConfig().suggestionType == MoveSuggestionType::Rotating);
    m_hintsToggleDisable->SetEnabled(!Player::Instance()->Data().localData.hintsEnabled);
}

void PausePopup::ToggleHints() {
    // Must stay a reference: flipping a copy would leave the player's data, which
    // RefreshHintsToggle reads next, unchanged.
    bool& hintsEnabled = Player::Instance()->Data().localData.hintsEnabled;
    hintsEnabled = !hintsEnabled;
    RefreshHintsToggle();
    if (const Ref<GameStateManager> session = RunningSession()) session->ResetSuggest();
    Analytics::Instance()->HintsToggled();
}

void PausePopup::Continue() {
    FTUE::Restore(PAUSE_LOCK);
    GameTimeManager::GameClock()->SetPaused(false);
    Close();
}

void PausePopup::EndGame() {
    // The level hears of it while the popup is still open and the tutorial still hidden.
    RunCallback("OnGiveUp");
    Close();
    FTUE::Restore(PAUSE_LOCK);
}

Steps PausePopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    SetTagContent("levelNumber", 1234);
    SetTagContent("willLoseLife", true);
    // The id's text is set by code, so it has to be localized again when the language changes. The
    // placeholder stands in for a real id in the pictures.
    const auto onLocaleChange = [this] { SetTagContent("customerId", Localizer::Localize(NO_CUSTOMER_ID)); };
    co_yield TakeScreenshotOf(this, screenshots, "UI/PausePopup", {this, onLocaleChange});
}

}  // namespace quillby::game
