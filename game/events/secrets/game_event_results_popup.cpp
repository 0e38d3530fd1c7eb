/*
 * Shows the outcome of a ranked event on top of the reward popup. SetContent decides from the keys
 * present whether a result has come: without all three it turns on the spinner, and with them
 * ShowResult puts up either score and rank or the message and takes the spinner down. In both
 * cases the content then goes on to RewardPopup with a bundle under the rewards key.
 */
#include "game/events/secrets/game_event_results_popup.h"

#include <fmt/format.h>

#include "game/content/localization/localized_text.h"

namespace quillby::game {
namespace {

constexpr int64_t NO_RESULT = -1;
constexpr int64_t SCREENSHOT_RANK = 1;
constexpr int64_t SCREENSHOT_SCORE = 123;
constexpr int64_t SCREENSHOT_COINS = 100;

void SetElementShown(const Ref<SceneElement>& element, bool shown) {
    if (element) element->GetSceneObject()->SetActive(shown);
}

// Callers give either width of integer.
int64_t IntegerOf(const ContentTable& content, std::string_view key) {
    const ContentValue* value = content.Find(key);
    if (!value || value->IsNone()) return NO_RESULT;
    return value->Is<int>() ? value->As<int>() : value->As<int64_t>();
}

}  // namespace

COMPONENT(GameEventResultsPopup);

void GameEventResultsPopup::Describe(Fields<GameEventResultsPopup>& fields) {
    fields.Base<RewardPopup>();
    FIELD(m_spinner);
    FIELD(m_message);
    FIELD(m_scoreText);
    FIELD(m_rankText);
}

void GameEventResultsPopup::OnAwake() {
    RewardPopup::OnAwake();
    HideResult();
}

void GameEventResultsPopup::HideResult() const {
    SetElementShown(m_message, false);
    SetElementShown(m_rankText, false);
    SetElementShown(m_scoreText, false);
}

// A key that is there with no value is a result without rewards; a key that is missing is a result still awaited.
void GameEventResultsPopup::SetContent(ContentTable content) {
    const bool complete = content.Contains(SCORE) && content.Contains(RANK) && content.Contains(REWARDS);
    const ContentValue* rewards = content.Find(REWARDS);
    // RewardPopup gets a bundle in every case. An incomplete content loses even a real bundle
    // here, so no rewards are passed on before score and rank are there.
    if (!complete || !rewards || !rewards->Is<ItemBundle>()) content[REWARDS] = ItemBundle{};
    if (complete) {
        // Has to run before the content is moved into the base call, as its values cannot be
        // relied on afterwards.
        ShowResult(content);
    } else {
        SetElementShown(m_spinner, true);
    }
    RewardPopup::SetContent(std::move(content));
}

// A result takes the place of the one shown before, so that the two never stand on top of each other.
void GameEventResultsPopup::ShowResult(const ContentTable& content) const {
    const int64_t rank = IntegerOf(content, RANK), score = IntegerOf(content, SCORE);
    // Both numbers must be there: rank 4 with score 0 is a place, while rank 4 with score -1 gives
    // the message.
    const bool hasPlace = rank >= 0 && score >= 0;
    if (hasPlace) {
        if (m_rankText) m_rankText->SetArgument("rank", std::to_string(rank));
        if (m_scoreText) m_scoreText->SetArgument("score", std::to_string(score));
    }
    SetElementShown(m_rankText, hasPlace);
    SetElementShown(m_scoreText, hasPlace);
    SetElementShown(m_message, !hasPlace);
    HideSpinner();
}

void GameEventResultsPopup::HideSpinner() const {
    SetElementShown(m_spinner, false);
}

ContentTable GameEventResultsPopup::DefaultLocalizationScreenshotContent() const {
    return {{SOURCE, RewardPopup::Source::GameEvent},
            {RANK, SCREENSHOT_RANK},
            {SCORE, SCREENSHOT_SCORE},
            {REWARDS, ItemBundle{.consumables = {{ConsumableType::Coins, SCREENSHOT_COINS}}}}};
}

Steps GameEventResultsPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    SetContent(DefaultLocalizationScreenshotContent());
    co_yield TakeScreenshotOf(this, screenshots, "UI/GameEventResultsPopup/Progress");
    HideResult();
    // The keys are all present, so this counts as complete: -1 brings up the message, and the
    // rewards without a value become an empty bundle.
    SetContent({{SOURCE, RewardPopup::Source::GameEvent}, {RANK, NO_RESULT}, {SCORE, NO_RESULT}, {REWARDS, nullptr}});
    co_yield TakeScreenshotOf(this, screenshots, "UI/GameEventResultsPopup/NoProgress");
}

}  // namespace quillby::game
