#include "game/flow/secrets/secrets_game_flow.h"

#include "game/backend/player.h"
#include "game/backend/session_screens.h"
#include "game/content/game_data.h"
#include "game/events/double_token/double_token_tag.h"
#include "game/events/secrets/secret_token_counter_view.h"
#include "game/events/secrets/secrets_event_start_popup.h"
#include "game/events/secrets/secrets_event_view.h"
#include "game/events/secrets/secrets_leaderboard_button.h"
#include "game/events/secrets/secrets_progress_bar.h"
#include "game/flow/fallback_level_flow.h"
#include "game/flow/game_event_results_flow.h"
#include "game/flow/secrets/secrets_event_results_flow.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "game/flow_api/game_flow.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/tutorial/hint_arrow.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// The quest that the first walk points at, and the key quest of the loop after the last report.
constexpr int FTUE_QUEST_ID = 1902;
constexpr int END_OF_CONTENT_QUEST_ID = 990;

const ClientConfiguration& Client() {
    return *GameData::Get()->GetClientConfiguration();
}

SecretsData& LocalSecrets() {
    return Player::Instance()->Data().localData.secrets;
}

template <class Flow>
BaseGameFlow::FlowFactory SecretsFlowOf(std::function<std::shared_ptr<IQuestCompletedFlowHandler>()> handler) {
    return [handler](Ref<Player> player, const Quest& quest, std::shared_ptr<IEventFlow> eventFlow) {
        return std::make_shared<Flow>(player, quest, CurrentMetaGame().GetSecretsEvent(), std::move(eventFlow),
                                      handler(), nullptr);
    };
}

// Waits for a tooltip until it is gone or hidden; none when none came.
Yield WaitForTooltip(Ref<SceneObject> tooltip) {
    return Co::WaitUntil([tooltip] { return !tooltip || !tooltip->IsActiveInHierarchy(); });
}

// Whether one of the level start popup's bubbles is up: the double tokens' word, the token counter's or the
// leaderboard button's. They stand close together and, on a narrow screen, over one another, so a bubble that the
// walks show by themselves waits until none is up.
bool IsABubbleUp(const Ref<LevelStartPopup>& popup) {
    if (!popup) return false;
    const auto isUp = [](const Ref<SceneObject>& tooltip) { return tooltip && tooltip->IsActiveInHierarchy(); };
    const Ref<DoubleTokenTag> tag = popup->GetComponentInChildren<DoubleTokenTag>();
    const Ref<SecretTokenCounterView> counter = popup->GetComponentInChildren<SecretTokenCounterView>();
    const Ref<SecretsLeaderboardButton> button = popup->GetComponentInChildren<SecretsLeaderboardButton>();
    return (tag && isUp(tag->Tooltip())) || (counter && isUp(counter->Tooltip())) ||
           (button && isUp(button->Tooltip()));
}

Yield WaitUntilNoBubbleIsUp(Ref<LevelStartPopup> popup) {
    return Co::WaitUntil([popup] { return !IsABubbleUp(popup); });
}

}  // namespace

COMPONENT(SecretsGameFlow);

void SecretsGameFlow::SecretsLinks::Describe(Fields<SecretsLinks>& fields) {
    FIELD(secretsView);
}

void SecretsGameFlow::Describe(Fields<SecretsGameFlow>& fields) {
    fields.Base<BaseGameFlow>();
    FIELD(m_secretsLinks);
}

std::shared_ptr<meta::SecretsEvent> SecretsGameFlow::GetSecretsEvent() const {
    return CurrentMetaGame().GetSecretsEvent();
}

int SecretsGameFlow::LastShownRank() const {
    return LocalSecrets().lastShownRank;
}

void SecretsGameFlow::SetLastShownRank(int rank) {
    LocalSecrets().lastShownRank = rank;
}

void SecretsGameFlow::OnAwake() {
    BaseGameFlow::OnAwake();
    StartEventEndWatch();
    Player::Instance()->Data().localData.lastVisitedLocation = CurrentMetaGame().CurrentSecretsLocationId();
}

bool SecretsGameFlow::CanStartLevelFlows() const {
    return BaseGameFlow::CanStartLevelFlows() && CurrentMetaGame().GameState() == meta::GameState::Secrets;
}

bool SecretsGameFlow::MayRemakeFlowsForTokens() const {
    const std::shared_ptr<meta::SecretsEvent> week = GetSecretsEvent();
    return !m_isEventEnding && !(week && week->IsEnded());
}

bool SecretsGameFlow::CanShowHUD() const {
    return !ShouldShowIntro() && BaseGameFlow::CanShowHUD();
}

void SecretsGameFlow::GameStateChanged(meta::GameState, meta::GameState to) {
    if (to != meta::GameState::Secrets) LocalSecrets().hasConfirmedIntro = false;
}

bool SecretsGameFlow::ShouldShowIntro() const {
    const std::shared_ptr<meta::SecretsEvent> event = GetSecretsEvent();
    return (!event || !event->IsJoined()) && !LocalSecrets().hasConfirmedIntro;
}

bool SecretsGameFlow::ShouldShowFTUE() {
    return Player::Instance()->ShouldShowSecretsFTUE();
}

// The flows

LevelFlows::IQuestFlowBuilder& SecretsGameFlow::QuestFlowBuilder() {
    if (!m_questLevelFlowBuilder) {
        const auto secretsHandler = [] { return std::make_shared<SecretsQuestCompletedFlowHandler>(); };
        m_questLevelFlowBuilder = std::make_unique<QuestLevelFlowBuilder>(std::map<QuestType, FlowFactory>{
            {QuestType::SecretsDig, SecretsFlowOf<SecretsLevelFlow>(secretsHandler)},
            {QuestType::SecretsTrail, SecretsFlowOf<SecretsLevelFlow>(secretsHandler)},
            {QuestType::Group,
             [](Ref<Player> player, const Quest& quest, std::shared_ptr<IEventFlow> eventFlow) {
                 return std::make_shared<SecretsQuestGroupFlow>(
                     player, quest, CurrentMetaGame().GetSecretsEvent(), std::move(eventFlow),
                     std::make_shared<QuestCompletedFlowHandler>(true, false));
             }},
            {QuestType::SecretsKey,
             [](Ref<Player> player, const Quest& quest, std::shared_ptr<IEventFlow> eventFlow) {
                 return std::make_shared<SecretsLeaderboardLevelFlow>(
                     player, quest, CurrentMetaGame().GetSecretsEvent(), std::move(eventFlow), nullptr);
             }},
        });
    }
    return *m_questLevelFlowBuilder;
}

void SecretsGameFlow::GetFlows(FlowList& flows, std::shared_ptr<IEventFlow> eventFlow) {
    const meta::MetaGame& metaGame = CurrentMetaGame();
    if (metaGame.GetSecretsEvent() && !metaGame.IsNewVersionAvailable())
        QuestLevelFlow::GetFlows(flows, eventFlow, QuestFlowBuilder(), meta::GameState::Secrets);
    GameEventResultsFlow::GetFlows(flows, eventFlow);
    SecretsEventResultsFlow::GetFlows(flows, eventFlow);
    // The loop's key quest belongs to no report, so the report's quest flows pass it over; and while it is active the
    // content does not count as ended. Without its own flow then the map would hold only the fallback, which sends
    // the player back to a map in the Secrets mode for ever.
    const bool isLoopQuestActive = metaGame.GetQuestState(END_OF_CONTENT_QUEST_ID).has_value();
    if ((metaGame.IsSecretsEndOfContent() || isLoopQuestActive) && Client().useSecretsEocLoop) {
        const Quest* loop =
            Player::Instance()->MasterConfiguration()->progressionConfig.TryFindQuest(END_OF_CONTENT_QUEST_ID);
        if (loop) {
            flows.push_back(std::make_shared<SecretsLeaderboardLevelFlow>(
                Player::Instance(), *loop, metaGame.GetSecretsEvent(), eventFlow, nullptr));
        } else {
            Log::Error("The content has no key quest {} for the loop after the last secret report",
                       END_OF_CONTENT_QUEST_ID);
        }
    }
    const bool anyGoing =
        std::ranges::any_of(flows, [](const auto& flow) { return flow->IsActive() || flow->ShouldStart(); });
    if (!anyGoing) flows.push_back(std::make_shared<FallbackLevelFlow>(Player::Instance(), nullptr, eventFlow));
    for (const auto& flow : flows) {
        const ILevelFlow& each = *flow;
        Log::Warning("Flow: {} {}", ClassNameOf(typeid(each)), each.ShouldStart() ? "True" : "False");
    }
}

std::vector<Routine> SecretsGameFlow::Init(WorldSceneData& data, bool isStartOfContent) {
    std::vector<Routine> routines = BaseGameFlow::Init(data, isStartOfContent);
    if (ShouldShowIntro()) {
        LocationController()->SetZoomInLocation(true);
        LocationController()->SetStayOnMap(true);
    }
    if (ShouldShowFTUE()) RunRoutine(this, CoFTUEFlow());
    const std::shared_ptr<meta::SecretsEvent> event = GetSecretsEvent();
    if (event && event->Week() >= 2 && Player::Instance()->Data().localData.lastSecretsEventId != event->Id())
        RunRoutine(this, CoNewWeekFlow());
    return routines;
}

Routine SecretsGameFlow::StartFlow() {
    if (SessionScreens::IsOnMap() && ShouldShowIntro()) return RunRoutine(this, CoSecretsIntro());
    return BaseGameFlow::StartFlow();
}

Steps SecretsGameFlow::CoSecretsIntro() {
    const std::shared_ptr<meta::SecretsEvent> event = GetSecretsEvent();
    ContentTable content;
    if (event) content["eventId"] = event->Id();
    co_yield Co::Wait(PopupHost::Show<SecretsEventStartPopup>(content));
    LocalSecrets().hasConfirmedIntro = true;
    co_yield Co::WaitOrContinue(WorldMap::FinishZoomInLocation());
    SetLastShownRank(-1);
    co_yield Co::WaitOrContinue(BaseGameFlow::StartFlow());
}

Steps SecretsGameFlow::CoFTUEFlow() {
    co_yield Co::WaitUntil([] { return WorldMap::HasArrived(); });
    co_yield Co::Wait(1.0f);
    if (const Ref<SecretsProgressBar> bar = FindObjectOfType<SecretsProgressBar>()) {
        if (const Ref<SceneObject> tooltip = bar->ShowTooltip()) co_yield WaitForTooltip(tooltip);
    }
    if (QuestListView()) {
        // The arrow needs no more of the story's hotspot than its place.
        if (const Ref<QuestHotspot> hotspot = QuestListView()->GetQuestHotspot(FTUE_QUEST_ID))
            HintArrow::Indicate(hotspot.As<SceneElement>());
    }

    co_yield Co::WaitUntil([] { return PopupHost::IsOpen<LevelStartPopup>(); });
    const Ref<LevelStartPopup> popup = PopupHost::Get<LevelStartPopup>();
    co_yield Co::WaitUntil([popup] { return !popup || !popup->IsAppearing(); });
    co_yield Co::Wait(0.5f);
    // The double tokens' word, which comes by itself on this popup too, is read first.
    co_yield WaitUntilNoBubbleIsUp(popup);
    if (!popup) co_return;
    if (const Ref<SecretTokenCounterView> counter = popup->GetComponentInChildren<SecretTokenCounterView>()) {
        if (const Ref<SceneObject> tooltip = counter->ShowTooltip()) co_yield WaitForTooltip(tooltip);
    }
    co_yield WaitUntilNoBubbleIsUp(popup);
    if (Client().secretsLeaderboardAlwaysUnlocked && popup) {
        if (const Ref<SecretsLeaderboardButton> button = popup->GetComponentInChildren<SecretsLeaderboardButton>()) {
            if (const Ref<SceneObject> tooltip = button->ShowTooltip()) co_yield WaitForTooltip(tooltip);
        }
    }
    if (popup) popup->IndicatePlayButton();
}

Steps SecretsGameFlow::CoNewWeekFlow() {
    co_yield Co::WaitUntil([] { return WorldMap::HasArrived(); });
    co_yield Co::Wait(1.0f);
    if (const Ref<SecretsProgressBar> bar = FindObjectOfType<SecretsProgressBar>()) bar->TriggerWeekChange();
    const std::shared_ptr<meta::SecretsEvent> event = GetSecretsEvent();
    if (!event) co_return;
    const auto seen = [id = event->Id()] { Player::Instance()->Data().localData.lastSecretsEventId = id; };
    if (!Client().secretsLeaderboardAlwaysUnlocked) {
        seen();
        co_return;
    }
    // The week's leaderboard button stands in the level start popup, not on the map: its word of the new week waits
    // for the next such popup of this week, once it has appeared and what it shows first has been read, and holds up
    // nothing meanwhile. The week counts as seen once that word has been read and has gone.
    RunRoutine(this, [](std::string id, std::function<void()> seen) -> Steps {
        const auto thisWeek = [id] {
            const std::shared_ptr<meta::SecretsEvent> now = CurrentMetaGame().GetSecretsEvent();
            return now && now->Id() == id;
        };
        for (;;) {
            co_yield Co::WaitUntil([thisWeek] { return !thisWeek() || PopupHost::IsOpen<LevelStartPopup>(); });
            if (!thisWeek()) co_return;
            const Ref<LevelStartPopup> popup = PopupHost::Get<LevelStartPopup>();
            co_yield Co::WaitUntil([popup] { return !popup || !popup->IsAppearing(); });
            co_yield Co::Wait(1.0f);
            const auto button = [popup] {
                return popup ? popup->GetComponentInChildren<SecretsLeaderboardButton>() : nullptr;
            };
            // Another bubble of the popup, as the first walk's or the double tokens', is read first.
            co_yield Co::WaitUntil([button, popup] { return !button() || !IsABubbleUp(popup); });
            if (!thisWeek()) co_return;
            if (const Ref<SecretsLeaderboardButton> shown = button()) {
                if (const Ref<SceneObject> tooltip = shown->ShowNewWeekTooltip()) {
                    co_yield WaitForTooltip(tooltip);
                    seen();
                    co_return;
                }
            }
            co_yield Co::WaitUntil([popup] { return !popup; });
        }
    }(event->Id(), seen));
}

}  // namespace quillby::game
