// The league's badge handing out what a race has paid: the final reward with the standings or a box, the promotion,
// and the join and personal-goal rewards, one popup at a time and after a Secrets week's end.

#include "game/events/zudez_izad/zudez_izad_reward_icon.h"

#include "engine/ui/events/event_system.h"
#include "game/backend/player.h"
#include "game/events/secrets/secrets_game_flow_api.h"
#include "game/events/zudez_izad/zudez_izad_event_intro_popup.h"
#include "game/events/zudez_izad/zudez_izad_league_popups.h"
#include "game/events/zudez_izad/zudez_izad_personal_goal_view.h"
#include "game/events/zudez_izad/zudez_izad_popup.h"
#include "game/events/zudez_izad/zudez_izad_races.h"
#include "game/flow_api/game_flow.h"
#include "game/widgets/boxed_reward_popup.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::game {
namespace {

using Source = ItemBundle::SourceType;
using ZudezIzadRaces::IconLocal;
using ZudezIzadRaces::Meta;
using ZudezIzadRaces::PendingBundle;
using ZudezIzadRaces::PositionOf;
using ZudezIzadRaces::RaceWithId;

// A Secrets week that has just ended shows its results in several popups, with moments between them when none is
// open; the league's own wait until the week's are all over, so that the two come one after the other.
bool SecretsWeekEnding() {
    const Ref<IGameFlow> flow = IGameFlow::Current();
    const auto* secrets = flow ? dynamic_cast<const ISecretsGameFlow*>(flow.Get()) : nullptr;
    return secrets && secrets->IsEventEnding();
}

// No finger is down: a tap under way was meant for what the player sees now, as a plaque or a quest of the map, and
// the league's popups, which open by themselves, wait for it to land there.
bool NoTapInFlight() {
    return std::ranges::none_of(EventSystem::Touches(), [](const Touch& touch) {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    });
}

// Nothing but a level start popup is open, and no tap is on its way to what lies there.
bool PopupStackFree() {
    const Ref<Popup> top = PopupHost::TopmostPopup();
    return (!top || top.As<ILevelStartPopup>()) && !SecretsWeekEnding() && NoTapInFlight();
}

// The bundle of that id, while it is still waiting to be claimed.
std::optional<ItemBundle> StillPending(Source source, const std::string& id) {
    const Ref<meta::MetaGame> metaGame = Meta();
    if (!metaGame) return std::nullopt;
    for (ItemBundle& bundle : metaGame->GetBundles(source)) {
        if (bundle.id == id) return std::move(bundle);
    }
    return std::nullopt;
}

// The standings hand out their box only at the end of their own sequence, after the profile lesson; a player who
// closes them sooner would leave the box waiting, and a waiting box brings the standings back at every turn of the
// map. Such a box is handed out on its own instead.
Steps CoHandOutLeftover(std::string bundleId, Source source, enum BoxedRewardPopup::ContentType type, Ref<Sprite> box) {
    if (!StillPending(source, bundleId)) co_return;
    co_yield Co::WaitUntil(PopupStackFree);
    const auto bundle = StillPending(source, bundleId);
    if (!bundle) co_return;
    Log::Info("The league's box {} was left unopened; it is handed out on its own", bundleId);
    // Over a level's start popup its rewards fly above that popup, as the join reward's do.
    const bool overLevelStart = static_cast<bool>(PopupHost::Get<ILevelStartPopup>());
    const Ref<BoxedRewardPopup> popup = PopupHost::Show<BoxedRewardPopup>();
    if (!popup) co_return;
    popup->SetContentType(type)
        .SetRewards(bundle->consumables, box)
        .SetClaimBundle(*bundle, true, overLevelStart ? std::optional<std::string>("Popup") : std::nullopt,
                        overLevelStart ? 20 : -1);
    co_yield Co::Wait(popup.As<Popup>());
}

// The terms of the league that the race was run in, if it has them.
const CompetitiveLeagueConfig* LeagueTerms(const meta::ZudezIzadEvent& race, int league) {
    const auto& configs = race.LeagueConfigs();
    return league >= 1 && league <= static_cast<int>(configs.size()) ? &configs[league - 1] : nullptr;
}

// The player's place when the race ended; first in a race without standings.
int FinalPosition(const meta::ZudezIzadEvent& race) {
    const auto& leaderboard = race.Leaderboard();
    return leaderboard ? PositionOf(*leaderboard, race.Progress()) : 1;
}

// What the device keeps of an ended race, for the badge to show until the next one: its standings and its terms.
CompetitiveEventData FinalStandings(const meta::ZudezIzadEvent& race, int league) {
    CompetitiveEventData record;
    record.id = race.Id();
    record.type = CompetitiveEventData::TYPE_ZUDEZ_IZAD;
    record.endTime = race.EndTime();
    record.league = league;
    record.personalGoal = race.FirstWins();
    if (const auto& leaderboard = race.Leaderboard()) {
        for (const auto& player : leaderboard->players) {
            record.leaderboard.push_back({player.nick, player.avatar, player.score, player.tag});
        }
    }
    if (const CompetitiveLeagueConfig* config = LeagueTerms(race, league)) {
        for (const auto& range : config->positionRewards) {
            record.positionRewards.push_back({range.startPosition, range.rewards});
        }
        record.promoted = config->promoted;
        record.demoted = config->demoted;
    }
    return record;
}

}  // namespace

Steps ZudezIzadRewardIcon::CoGiveEventRewards(std::shared_ptr<meta::ZudezIzadEvent> event) {
    co_yield Co::WaitUntil(PopupStackFree);
    const Ref<meta::MetaGame> metaGame = Meta();
    if (!metaGame) co_return;
    const meta::LeagueSaveData leagues = metaGame->State().leagueSaveData;
    Log::Info("League changed from {} to {}", leagues.previousLeague, leagues.currentLeague);

    const auto bundle = PendingBundle(Source::ZudezIzadLeaderboard);
    if (!bundle) co_return;
    if (!event || event->Id() != bundle->sourceId) {
        if (auto found = RaceWithId(bundle->sourceId)) event = std::move(found);
    }

    // The place and the league's terms are taken before the claim.
    const CompetitiveLeagueConfig* terms = event ? LeagueTerms(*event, leagues.previousLeague) : nullptr;
    const int position = event ? FinalPosition(*event) : 0;
    KeepFinalStandings(event.get(), leagues.previousLeague);
    metaGame->OperationManager().Apply(meta::ZudezIzadClaimEventOperation(bundle->sourceId, -1));
    co_yield CoShowFinalPrize(metaGame, event, *bundle, terms, leagues.previousLeague, position);
    co_yield CoCelebratePromotion(leagues);
    ShowWhatFollows(event != nullptr);
}

void ZudezIzadRewardIcon::KeepFinalStandings(const meta::ZudezIzadEvent* event, int league) {
    std::optional<CompetitiveEventData> record;
    if (event) {
        record = FinalStandings(*event, league);
        Log::Warning("Local data copied");
    } else {
        Log::Warning("Local data cleared");
    }
    IconLocal().lastCompetitiveEventData = record;
    m_eventState = EventState::CachedResults;
    UpdateContent();
}

Steps ZudezIzadRewardIcon::CoShowFinalPrize(Ref<meta::MetaGame> metaGame, std::shared_ptr<meta::ZudezIzadEvent> event,
                                            ItemBundle bundle, const CompetitiveLeagueConfig* config, int league,
                                            int position) {
    co_yield Co::WaitUntil([this] { return PopupStackFree() && m_actionsBlocked < 1; });
    const Ref<Sprite> box = GetRewardBoxSprite(position);
    if (bundle.consumables.empty() && bundle.items.empty()) {
        // A race that paid nothing, as for a player who scored nothing, opens no prize box.
        Log::Info("The league race paid nothing; its results are settled without a box");
        metaGame->ClaimBundle(bundle.id);
    } else if (config && !config->positionRewards.empty() && position < config->positionRewards.back().startPosition) {
        const Ref<ZudezIzadPopup> popup = PopupHost::Show<ZudezIzadPopup>(GetLeaderboardContent(*event, league));
        if (popup) {
            popup->StartRewardsFlow(bundle, box);
            co_yield Co::Wait(popup.As<Popup>());
        }
        co_yield CoHandOutLeftover(bundle.id, Source::ZudezIzadLeaderboard,
                                   BoxedRewardPopup::ContentType::ZudezIzadLeaderboardReward, box);
    } else if (const Ref<BoxedRewardPopup> popup = PopupHost::Show<BoxedRewardPopup>()) {
        popup->SetContentType(BoxedRewardPopup::ContentType::ZudezIzadPariticipation)
            .SetRewards(bundle.consumables, box)
            .SetClaimBundle(bundle, true, std::nullopt, -1);
        co_yield Co::Wait(popup.As<Popup>());
    }
}

Steps ZudezIzadRewardIcon::CoCelebratePromotion(meta::LeagueSaveData leagues) {
    if (leagues.previousLeague < 1 || leagues.currentLeague <= leagues.previousLeague) co_return;
    co_yield Co::WaitUntil(PopupStackFree);
    co_yield Co::Wait(PopupHost::Show<ZudezIzadPromotionPopup>({{"newLeague", leagues.currentLeague - 1}}).As<Popup>());
}

void ZudezIzadRewardIcon::ShowWhatFollows(bool hadRace) {
    if (!hadRace) {
        Hide();
    } else if (const auto current = GetZudezIzadEvent(); current && current->IsRunning()) {
        CheckState();
        UpdateContent();
    }
}

Steps ZudezIzadRewardIcon::CoGiveParticipationReward(std::shared_ptr<meta::ZudezIzadEvent> event) {
    const auto bundle = PendingBundle(Source::ZudezIzadPersonalGoal);
    if (!bundle) co_return;
    const Ref<meta::MetaGame> metaGame = Meta();
    if (!event || bundle->sourceId != event->Id()) {
        metaGame->ClaimBundle(bundle->id);
        co_return;
    }
    // A first win at the first try brings the start reward and the first goal's together: the start reward is handed
    // out first, as such, and the goal's after it from the league's track.
    const auto& goals = metaGame->MasterConfig().economyConfig.zudezIzadConfig.ZudezIzadPersonalGoals;
    if (!meta::ZudezIzadProgressOperation::IsStartReward(*bundle) && !goals.empty() &&
        event->FirstWins() >= goals.front().level) {
        co_yield Co::WaitUntil([this] { return PopupStackFree() && m_actionsBlocked < 1; });
        ContentTable content = GetLeaderboardContent(*event);
        content[ZudezIzadPopup::GAIN_PERSONAL_GOAL] = true;
        co_yield Co::Wait(PopupHost::Show<ZudezIzadPopup>(content).As<Popup>());
        co_yield CoHandOutLeftover(bundle->id, Source::ZudezIzadPersonalGoal,
                                   BoxedRewardPopup::ContentType::ZudezIzadPersonalGoal, nullptr);
        co_return;
    }

    co_yield nullptr;
    co_yield Co::WaitUntil([this] { return PopupStackFree() && m_actionsBlocked < 1; });
    const bool overLevelStart = static_cast<bool>(PopupHost::Get<ILevelStartPopup>());
    const Ref<BoxedRewardPopup> box = PopupHost::Show<BoxedRewardPopup>();
    if (!box) co_return;
    box->SetContentType(BoxedRewardPopup::ContentType::ZudezIzadJoinReward)
        .SetRewards(bundle->consumables, nullptr)
        .SetClaimBundle(*bundle, true, overLevelStart ? std::optional<std::string>("Popup") : std::nullopt,
                        overLevelStart ? 20 : -1);
    // The box's close opens the introduction, and the introduction's close the standings.
    const auto intro = std::make_shared<Ref<Popup>>();
    const auto standings = std::make_shared<Ref<Popup>>();
    box->onClose.push_back([intro, standings, race = event] {
        const Ref<Popup> shown = PopupHost::Show<ZudezIzadEventIntroPopup>({{"afterJoining", true}});
        *intro = shown;
        if (!shown) return;
        shown->SetTagContent("afterJoining", true);
        shown->onClose.push_back(
            [standings, race] { *standings = PopupHost::Show<ZudezIzadPopup>(GetLeaderboardContent(*race)); });
    });
    Log::Warning("Wait boxed reward");
    co_yield Co::Wait(box.As<Popup>());
    co_yield nullptr;
    Log::Warning("Wait event intro");
    co_yield Co::Wait(*intro);
    co_yield nullptr;
    Log::Warning("Wait dd popup");
    co_yield Co::Wait(*standings);
    // A first win that also reached a goal left that goal's box to these standings.
    if (const auto goal = ZudezIzadPersonalGoalView::PendingGoalReward(); goal && goal->sourceId == event->Id()) {
        co_yield CoHandOutLeftover(goal->id, Source::ZudezIzadPersonalGoal,
                                   BoxedRewardPopup::ContentType::ZudezIzadPersonalGoal, nullptr);
    }
}

}  // namespace quillby::game
