/*
 * Supplies story views with a meta-game, a game flow and a Secrets level flow whose answers come
 * from a few fields and constants. The meta-game overrides just the quest, chapter and location
 * questions of its base, so its two public completion fields decide what a view finds. The game
 * flow throws when asked to act, and the level flow fixes its rewards as it is built.
 */
#include "tools/dev/screenshots/story_localization_screenshot_content_provider.h"

#include <stdexcept>

namespace quillby::dev {
namespace {

using Provider = StoryLocalizationScreenshotContentProvider;

template <class Content>
void ReplaceOrAppendContent(std::vector<Content>& contents, const Content& item) {
    // Ids alone are compared, and a match is overwritten in place, so the order holds: putting id
    // 2 into 1, 2, 3 leaves three entries, while id 4 becomes a fourth at the end.
    const auto found = std::ranges::find(contents, item.id, &Content::id);
    if (found != contents.end()) {
        *found = item;
    } else {
        contents.push_back(item);
    }
}

}  // namespace

COMPONENT(StoryLocalizationScreenshotContentProvider);

void Provider::Settings::Describe(Fields<Settings>& fields) {
    FIELD(chapterNumbers);
    FIELD(secretNumbers);
    FIELD(cases);
    FIELD(secrets);
    FIELD(cutscenes);
    FIELD(hotspots);
    FIELD(levelStarts);
    FIELD(levelCompletes);
    FIELD(items);
    FIELD(phaseCompletes);
}

void Provider::Describe(Fields<StoryLocalizationScreenshotContentProvider>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_settings);
}

Provider::AllQuestsActiveMetaGame::AllQuestsActiveMetaGame(meta::OfflineMetaGameState& state,
                                                           std::shared_ptr<const MasterConfiguration> master,
                                                           meta::IMetaGameHost& host, meta::MetaGameLogger& logger,
                                                           IOperationListener* operationListener)
    : MetaGame(state, std::move(master), host, logger, operationListener), m_progressionConfig(&Progression()) {}

// Reads questsCompleted but not the set of specific quests. The id must be one that the
// configuration holds.
std::optional<QuestState> Provider::AllQuestsActiveMetaGame::GetQuestState(int questId) const {
    if (questsCompleted) return std::nullopt;
    return QuestState{.id = m_progressionConfig->FindQuest(questId)->id};
}

// The set, once given, wins over the flag even when it is empty: with {3}, quest 3 is completed
// and quest 4 is not, whatever questsCompleted says.
bool Provider::AllQuestsActiveMetaGame::HasCompletedQuest(int questId) const {
    if (specificQuestsCompleted) return specificQuestsCompleted->contains(questId);
    return questsCompleted;
}

const Chapter* Provider::AllQuestsActiveMetaGame::CurrentChapter() const {
    return m_progressionConfig->chapters.empty() ? nullptr : &m_progressionConfig->chapters.front();
}

// As this never returns, the overrides that call it need no return value of their own.
void Provider::DummyGameFlow::Refuse(std::string_view operation) {
    throw std::logic_error(fmt::format("Not implemented: the story's screenshots make no use of {}", operation));
}

Provider::ScreenshotSecretsLevelFlow::ScreenshotSecretsLevelFlow(
    Ref<game::Player> player, const quillby::Quest& quest, std::shared_ptr<meta::SecretsEvent> secretsEvent,
    std::shared_ptr<game::IEventFlow> eventFlow,
    std::shared_ptr<game::IQuestCompletedFlowHandler> questCompletedFlowHandler)
    : SecretsLevelFlow(player, quest, std::move(secretsEvent), std::move(eventFlow),
                       std::move(questCompletedFlowHandler), nullptr) {
    SetActualLevelCompletionRewards(
        MetaGameRewards{.consumables = {{ConsumableType::SecretToken, 25}, {ConsumableType::Coins, 50}}});
}

void Provider::ReplaceOrAppend(std::vector<Chapter>& chapters, const Chapter& item) {
    ReplaceOrAppendContent(chapters, item);
}

void Provider::ReplaceOrAppend(std::vector<SecretReport>& reports, const SecretReport& item) {
    ReplaceOrAppendContent(reports, item);
}

korvel::Steps Provider::CoIterateLocalizationScreenshotContent(Ref<game::LocalizationScreenshots>) {
    co_return;
}

}  // namespace quillby::dev
