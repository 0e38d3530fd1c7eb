/*
 * Logs the events of a level's life: its start popup, its start, its end, the hints switch and the
 * tutorial steps around it. The start and end events begin with the player's state from
 * CreatePlayerStateArgs, add their own values, go to Log, and only then give a validation row read
 * back from the same args. Counters() carries state between the calls: LevelStarted raises the
 * attempts, a won LevelEnded clears them, and the two FTUE loggers note there what they have
 * handled. Those loggers report through TutorialStarted, which also writes the funnel log for
 * steps that are not optional.
 */
#include <cmath>
#include <stdexcept>

#include "base/text.h"
#include "game/backend/enter_level_response.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/analytics_level.h"
#include "game/services/analytics/level_statistics.h"
#include "game/services/analytics/names.h"
#include "game/services/analytics/tutorial_funnel.h"
#include "game/services/screen_context.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

using Args = Analytics::Args;
using ValidationType = Analytics::LevelSummaryValidationStep::Type;

// Sent as tutorial_version for the steps that both FTUE loggers report. Callers that use
// TutorialStarted directly give a version of their own.
constexpr int FUNNEL_STEP_VERSION = 1;

bool AreHintsEnabled() {
    return Player::Instance()->Data().localData.hintsEnabled;
}

// A screen of None leaves its key out instead of sending a placeholder. The time spent is rounded
// to a whole number, so 61.6 is sent as 62.
void AddClientInfo(Args& args, const Analytics::ClientLevelInfo& info) {
    if (info.entryScreen != Analytics::LevelEntryScreen::None)
        args.Add("origin_screen", AnalyticsName(info.entryScreen));
    if (info.exitScreen != Analytics::LevelExitScreen::None) args.Add("exit_screen", AnalyticsName(info.exitScreen));
    args.Add("time_spent", std::lrint(info.levelEndTime - info.levelStartTime));
    args.AddFixed("avg_fps", info.avgFps, 2);
    args.AddFixed("median_fps", info.medianFps, 2);
    args.AddFixed("max_fps", info.maxFps, 2);
    args.AddFixed("min_fps", info.minFps, 2);
}

// The flag is sent either way, the other keys only while there is an event, so a score of zero in
// a report means an event without progress and not a missing event.
void AddZudezIzad(Args& args, const meta::MetaGame& metaGame) {
    const auto event = metaGame.GetZudezIzadEvent();
    args.AddFlag("zudezizad_event", event != nullptr);
    if (!event) return;
    args.Add("zudezizad_gold_ribbons", event->FirstWins());
    args.Add("zudezizad_league", metaGame.State().leagueSaveData.currentLeague);
    args.Add("zudezizad_leaderboard_score", event->Progress());
    args.Add("zudezizad_leaderboard_position", event->Rank());
    args.Add("zudezizad_tryouts", event->LevelTryouts());
}

// Takes the numbers from the finished args and not from their sources, so the row repeats what the
// event said. It must therefore run after the last Add. A key that is absent or is no number
// counts as 0: "level", for one, is in the player's state only while a level flow is on screen.
void AddValidationRow(ValidationType type, bool isCompleted, const Args& args) {
    const auto number = [&](const char* key) {
        const std::string* text = FindValue(args.All(), key);
        return text ? ParseNumber<int>(*text).value_or(0) : 0;
    };
    Analytics::LogLevelSummaryValidation(type, isCompleted, number("level_max"), number("level"),
                                         number("level_attempts"));
}

// Index 7 with the id "intro" gives "007_intro"; the padding keeps steps in funnel order when
// sorted as text, up to 999. An optional step ignores its index and gives "000_o_intro", ahead of
// the numbered ones.
std::string TutorialStepId(const std::string& tutorialId, int funnelIndex, bool isOptional) {
    return isOptional ? "000_o_" + tutorialId : fmt::format("{:03}_{}", funnelIndex, tutorialId);
}

void AddTutorialStep(Args& args, const std::string& tutorialId, int version, int funnelIndex, bool isOptional) {
    args.Add("tutorial_version", version);
    args.Add("tutorial_step", TutorialStepId(tutorialId, funnelIndex, isOptional));
}

// Empty both when the step has no key for this level and when the configuration does not list the
// key. The two callers treat that differently: LogFTUEStep falls back on the index of
// TutorialFunnel, LogLevelFTUEStep reports nothing.
std::optional<int> ConfiguredFunnelIndex(FTUEStep step, int level) {
    const std::optional<std::string> key = TutorialFunnel::StepIndexKey(step, level);
    const auto configuration = GameData::Get()->GetClientConfiguration();
    const int* index = key ? FindValue(configuration->ftueStepIndices, *key) : nullptr;
    return index ? std::optional(*index) : std::nullopt;
}

}  // namespace

void Analytics::LevelStarted(const rules::Gamelogic& gamelogic, const EnterLevelResponse& entryResponse,
                             const LevelStartInfo& info) {
    Attempt("log tournament level_start", [&] {
        // Counted before the args are made, since the player's state includes level_attempts: the
        // first try is sent as 1, not 0.
        ++Counters().levelAttempts;
        Counters().lastStartedLevel = entryResponse.levelConfig->name;

        Args args = CreatePlayerStateArgs();
        args.AddMilliseconds("starting_time", info.levelLoadEndTime - info.levelLoadStartTime);
        args.AddMilliseconds("network_delay", info.networkCallEndTime - info.networkCallStartTime);
        LevelStatistics::AddTuning(args, gamelogic);
        args.Add("hints_enabled", AreHintsEnabled());
        args.Add("seed", entryResponse.sessionConfig.randomSeed);
        Log("level_start", args);
        // A level that has only started is never completed, hence the fixed false.
        AddValidationRow(ValidationType::Start, false, args);
    });
}

void Analytics::LevelEnded(const rules::Gamelogic& gamelogic, const EnterLevelResponse& entryResponse,
                           const ClientLevelInfo& clientLevelInfo) {
    Attempt("log level_summary for level " + entryResponse.levelConfig->name, [&] {
        const std::optional<ScreenContext::Level> level = ScreenContext::Current().level;
        const rules::GameStats& stats = gamelogic.GameStats();

        // These args already hold a level_max taken from the current saga progress. The one added
        // further down replaces it, so that Add has to stay after this line.
        Args args = CreatePlayerStateArgs();
        LevelStatistics::AddLevelInfo(args, gamelogic);
        // Without a level on the screen context the hinted matches are sent as 0.
        LevelStatistics::AddPlay(args, stats, level ? level->hintedMatches : 0);
        LevelStatistics::AddOutOfMovesSnapshot(args, stats);
        LevelStatistics::AddTuning(args, gamelogic);
        AddClientInfo(args, clientLevelInfo);
        LevelStatistics::AddObjectives(args, gamelogic);
        AddZudezIzad(args, *Player::Instance()->MetaGame());
        args.Add("hints_enabled", AreHintsEnabled());
        // A win has already moved the player on.
        args.Add("level_max", level ? level->levelNumberOnStart : Player::Instance()->CurrentLevelNumber());
        Log("level_summary", args);

        // Cleared only after the args were made, so the winning summary still tells how many tries
        // it took: two losses and a win send 3, and the next start sends 1. A loss keeps the count
        // running. The row below reads the args and is not touched by the reset.
        if (stats.completed) Counters().levelAttempts = 0;
        AddValidationRow(ValidationType::End, stats.completed, args);
    });
}

void Analytics::LevelStartPopupOpened(bool isAutomated, LevelStartPopupOrigin origin) {
    Report("pre_level_popup_opened", [&](Args& args) {
        args.AddFlag("automatic", isAutomated);
        args.Add("origin", AnalyticsName(origin));
    });
}

void Analytics::LevelStartPopupClosed() {
    Report("pre_level_popup_closed");
}

// Sends the setting as it stands during the call, so the caller has to change it first for the
// event to show the new state.
void Analytics::HintsToggled() {
    Report("hints_toggled", [](Args& args) { args.Add("hints_enabled", AreHintsEnabled()); }, "hints toggled");
}

// Every step but SplashPressPlay is dropped here without a trace, even with logAlways.
void Analytics::LogFTUEStep(FTUEStep step, bool logAlways) {
    if (step != FTUEStep::SplashPressPlay) return;
    const std::string name(NameOf(step));
    Attempt("log " + name, [&] {
        // The insert stands first in the condition so that the step is noted even when logAlways
        // is set. With logAlways a repeated step is reported again; without it, only the first one
        // gets through.
        if (!Counters().loggedFTUESteps.insert(step).second && !logAlways) return;
        // A step that TutorialFunnel does not know is not reported, though it is noted as logged
        // by now. For a known one, the configured index for level 0 goes before the built-in
        // index.
        if (const std::optional<TutorialFunnel::Step> info = TutorialFunnel::FindStep(step)) {
            TutorialStarted(name, FUNNEL_STEP_VERSION, ConfiguredFunnelIndex(step, 0).value_or(info->index),
                            info->isOptional);
        }
    });
}

void Analytics::LogLevelFTUEStep(FTUEStep step, const IAnalyticsLevel& levelFlow) {
    const std::string tutorialId = fmt::format("{}_{}", step, levelFlow.AnalyticsLevelLabel());
    Attempt("log " + tutorialId, [&] {
        if (step != FTUEStep::StartLevelClicked && step != FTUEStep::LevelLoaded && step != FTUEStep::LevelCompleted) {
            throw std::out_of_range("It is not a step of a level");
        }
        const int level = levelFlow.SagaLevelNumber();
        auto& logged = Counters().loggedLevelFTUESteps;
        // A step counts once for each level: LevelLoaded on level 3 is skipped when that level is
        // replayed, but goes through again on level 4.
        if (std::ranges::any_of(logged,
                                [&](const auto& entry) { return entry.step == step && entry.level == level; })) {
            return;
        }
        logged.push_back({.level = level, .step = step});
        // Zero stands for a step that is not configured, and zero or less is not reported. The
        // pair was noted above all the same, so a later call does not look the index up again.
        if (const int index = ConfiguredFunnelIndex(step, level).value_or(0); index > 0) {
            TutorialStarted(tutorialId, FUNNEL_STEP_VERSION, index, false);
        }
    });
}

void Analytics::TutorialStarted(const std::string& tutorialId, int tutorialVersion, int funnelIndex, bool isOptional) {
    Report("tutorial_step_start", [&](Args& args) {
        AddTutorialStep(args, tutorialId, tutorialVersion, funnelIndex, isOptional);
        // The funnel log gets the same text as the event's tutorial_step. Optional steps stay out
        // of it, as do skipped tutorials and extra clicks.
        if (!isOptional) LogFunnelStep(TutorialStepId(tutorialId, funnelIndex, false));
    });
}

void Analytics::TutorialSkipped(const std::string& tutorialId, int tutorialVersion, int funnelIndex, bool isOptional) {
    Report("tutorial_skipped",
           [&](Args& args) { AddTutorialStep(args, tutorialId, tutorialVersion, funnelIndex, isOptional); });
}

void Analytics::TutorialExtraClicks(const std::string& tutorialId, int tutorialVersion, int funnelIndex,
                                    bool isOptional, int percentage) {
    Report("tutorial_extra_clicks", [&](Args& args) {
        AddTutorialStep(args, tutorialId, tutorialVersion, funnelIndex, isOptional);
        args.Add("extra_click_percentage", percentage);
    });
}

}  // namespace quillby::game
