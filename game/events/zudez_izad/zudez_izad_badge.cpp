/*
 * Turns a race into the content of the standings popup and decides what a tap on the league badge
 * opens. A live race and the standings kept on the device are both reduced to Standing entries and
 * position ranges, which Rows and PositionRewards then turn into the same kinds of rows and
 * bundles. Leagues count from 1 throughout, and a current league of 0 is what a player without a
 * league or without a loaded meta game has.
 */
#include "game/events/zudez_izad/zudez_izad_badge.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "game/backend/player.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/events/leaderboard_view.h"
#include "game/events/zudez_izad/zudez_izad_event_intro_popup.h"
#include "game/events/zudez_izad/zudez_izad_popup.h"
#include "game/widgets/basic_button.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

constexpr float HIDE_SECONDS = 0.3f;

// The common form for players of a live leaderboard and entries of a stored one. A score of -1
// marks an empty slot.
struct Standing {
    std::string tag;
    std::string name;
    int avatar = 0;
    int score = 0;
};

// Rows in leaderboard order, padded with empty slots to the league's size. Equal scores share a rank.
std::vector<LeaderboardView::Item> Rows(const std::vector<Standing>& standings, int size) {
    // The longer of the two counts wins, so a leaderboard with more players than the league's size
    // is not cut off.
    const int count = std::max(static_cast<int>(standings.size()), size);
    std::vector<LeaderboardView::Item> rows(count);
    for (int i = 0; i < count; ++i) {
        LeaderboardView::Item& row = rows[i];
        if (i >= static_cast<int>(standings.size())) {
            row.rank = i + 1;
            row.score = -1;
            row.avatar = "0";
            continue;
        }
        const Standing& standing = standings[i];
        row.tag = standing.tag;
        row.name = standing.name;
        row.avatar = std::to_string(standing.avatar);
        row.score = standing.score;
        // Scores of 50, 40, 40 and 30 get the ranks 1, 2, 2 and 4. Only neighbours are compared
        // and nothing is sorted here, so the standings must arrive in order.
        row.rank = i > 0 && standing.score == standings[i - 1].score ? rows[i - 1].rank : i + 1;
    }
    return rows;
}

// One bundle a rewarded position. The last range only marks where the rewarded positions end.
std::vector<ItemBundle> PositionRewards(const std::vector<PositionRangeBasedConsumabeBalance>& ranges,
                                        const std::string& eventId) {
    std::vector<ItemBundle> rewards;
    // Each range runs up to the start of the next. Starts of 1, 2 and 4 give three bundles: one
    // from the first range for position 1 and two from the second for positions 2 and 3. Writing
    // the test as r + 1 keeps an empty list from wrapping the unsigned size below zero.
    for (size_t r = 0; r + 1 < ranges.size(); ++r) {
        for (int position = ranges[r].startPosition; position < ranges[r + 1].startPosition; ++position) {
            ItemBundle bundle;
            bundle.source = ItemBundle::SourceType::ZudezIzadLeaderboard;
            bundle.sourceId = eventId;
            bundle.message = Message();
            bundle.consumables = ranges[r].rewards;
            rewards.push_back(std::move(bundle));
        }
    }
    return rewards;
}

const CompetitiveLeagueConfig* LeagueConfig(const meta::ZudezIzadEvent& event, int league) {
    const auto& configs = event.LeagueConfigs();
    // League 1 is at index 0. League 0 and leagues beyond the list give null, which callers must
    // check for.
    return league >= 1 && league <= static_cast<int>(configs.size()) ? &configs[league - 1] : nullptr;
}

int CurrentLeague() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->State().leagueSaveData.currentLeague : 0;
}

}  // namespace

COMPONENT(ZudezIzadBadge);

void ZudezIzadBadge::Describe(Fields<ZudezIzadBadge>& fields) {
    fields.Base<UIView>();
    FIELD(m_timerNode);
    FIELD(m_button);
    FIELD(m_leagueIcons);
    METHOD(OnClick);
}

ContentTable ZudezIzadBadge::GetLeaderboardContent(const meta::ZudezIzadEvent& zudezIzadEvent, int raceLeague) {
    const int league = raceLeague >= 1 ? raceLeague : CurrentLeague();
    const CompetitiveLeagueConfig* config = LeagueConfig(zudezIzadEvent, league);
    // Without a config for the league, the size and the promotion and demotion counts are 0 and
    // there are no rewards, but the popup still gets a complete content table.
    const int size = config ? config->size : 0;
    std::vector<Standing> standings;
    if (const auto& leaderboard = zudezIzadEvent.Leaderboard()) {
        for (const auto& player : leaderboard->players) {
            standings.push_back({player.tag, player.nick, player.avatar, player.score});
        }
    } else {
        // Until there is a leaderboard, the player is listed with their own progress, followed by
        // empty slots.
        if (const auto profile = Player::GetProfile()) {
            standings.push_back({profile->tag, profile->nick, profile->avatar, zudezIzadEvent.Progress()});
        }
        // Starts at 1 because the player takes the first slot: a size of 50 adds 49 empty ones.
        for (int i = 1; i < size; ++i) standings.push_back({{}, {}, 0, -1});
    }
    // A named empty list for the conditional below to fall back on when the league has no config.
    const std::vector<PositionRangeBasedConsumabeBalance> noRanges;
    ContentTable content = {
        {ZudezIzadPopup::LEADERBOARD, Rows(standings, size)},
        {ZudezIzadPopup::END_TIME, zudezIzadEvent.EndTime()},
        {ZudezIzadPopup::REWARDS, PositionRewards(config ? config->positionRewards : noRanges, zudezIzadEvent.Id())},
        {ZudezIzadPopup::LEAGUE, league},
        {ZudezIzadPopup::FIRST_WINS, zudezIzadEvent.FirstWins()},
        {ZudezIzadPopup::PROMOTED, config ? config->promoted : 0},
        {ZudezIzadPopup::DEMOTED, config ? config->demoted : 0},
        {ZudezIzadPopup::LEADERBOARD_SIZE, size}};
    // Its crest too, rather than that of the league the player has moved on to.
    if (raceLeague >= 1) content[ZudezIzadPopup::CURRENT_LEAGUE_OVERRIDE] = league;
    return content;
}

ContentTable ZudezIzadBadge::GetLeaderboardContent(const CompetitiveEventData& zudezIzadEvent) {
    std::vector<Standing> standings;
    for (const auto& entry : zudezIzadEvent.leaderboard) {
        standings.push_back({entry.tag, entry.name, entry.avatar, entry.score});
    }
    std::vector<PositionRangeBasedConsumabeBalance> ranges;
    // Converted to the type that PositionRewards takes, so the stored ranges follow the same rule:
    // the last one only marks the end.
    for (const auto& reward : zudezIzadEvent.positionRewards) ranges.push_back({reward.startPosition, reward.rewards});
    ContentTable content = {{ZudezIzadPopup::LEADERBOARD, Rows(standings, zudezIzadEvent.leaderboardSize)},
                            {ZudezIzadPopup::END_TIME, zudezIzadEvent.endTime},
                            {ZudezIzadPopup::REWARDS, PositionRewards(ranges, zudezIzadEvent.id)},
                            {ZudezIzadPopup::LEAGUE, zudezIzadEvent.league},
                            {ZudezIzadPopup::FIRST_WINS, zudezIzadEvent.personalGoal},
                            {ZudezIzadPopup::PROMOTED, zudezIzadEvent.promoted},
                            {ZudezIzadPopup::DEMOTED, zudezIzadEvent.demoted},
                            {ZudezIzadPopup::LEADERBOARD_SIZE, zudezIzadEvent.leaderboardSize}};
    // A stored league below 1 sets no override.
    if (zudezIzadEvent.league >= 1) content[ZudezIzadPopup::CURRENT_LEAGUE_OVERRIDE] = zudezIzadEvent.league;
    return content;
}

void ZudezIzadBadge::OnClick() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    // A current race always takes precedence over the stored standings, even when it only leads to
    // the introduction. The closing callback keeps a copy of the race's id, so it does not need
    // the event to exist by then.
    if (const auto event = metaGame ? metaGame->GetZudezIzadEvent() : nullptr) {
        if (event->IsJoined() && event->Progress() > 0) {
            PopupHost::Show<ZudezIzadPopup>(GetLeaderboardContent(*event));
        } else if (const Ref<ZudezIzadEventIntroPopup> intro = PopupHost::Show<ZudezIzadEventIntroPopup>()) {
            intro->SetTagContent("afterJoining", false);
            // An introduction read at a tap has been seen as much as one the map showed: the race counts the
            // levels begun after it.
            intro->onClose.push_back(
                [id = event->Id()] { Player::Instance()->Data().localData.lastZudezIzadEventId = id; });
        }
        return;
    }
    if (const auto& last = Player::Instance()->Data().localData.lastCompetitiveEventData) {
        PopupHost::Show<ZudezIzadPopup>(GetLeaderboardContent(*last));
    }
}

int ZudezIzadBadge::ShownLeague() {
    // A current league of 0 becomes 1, which also keeps the index in LeagueIcon from going below
    // zero.
    return std::max(CurrentLeague(), 1);
}

Ref<Sprite> ZudezIzadBadge::LeagueIcon(const std::vector<Ref<Sprite>>& icons) {
    const int league = ShownLeague();
    // With 5 icons, league 6 gives null, and UpdateLeagueIcon then leaves the tag as it was.
    return league <= static_cast<int>(icons.size()) ? icons[league - 1] : nullptr;
}

std::string ZudezIzadBadge::LeagueNameKey() {
    return fmt::format("LEAGUE/name{}", ShownLeague());
}

void ZudezIzadBadge::UpdateLeagueIcon() {
    if (const Ref<Sprite> icon = LeagueIcon(m_leagueIcons)) SetTagContent("leagueIcon", icon);
}

Steps ZudezIzadBadge::CoHide() {
    // This only shrinks the badge: it ends at scale zero and is not deactivated here.
    co_yield Co::Wait(Tween::Scale(this, 0, HIDE_SECONDS).Ease(Ease::InBack).Clock(GameTimeManager::DefaultClock()));
}

void ZudezIzadBadge::OnStart() {
    UIView::OnStart();
    UpdateLeagueIcon();
    // The crest is set before this check, so screenshots show it too, but without the timer and
    // its updates.
    if (LocalizationScreenshots::IsRunning()) {
        if (m_timerNode) m_timerNode->SetActive(false);
        return;
    }
    UnregisterUpdate();
    RegisterUpdate();
}

}  // namespace quillby::game
