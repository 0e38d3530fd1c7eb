/*
 * Captures the game's log messages into a capped list in memory and a capped file on disk, shows
 * them in an ImGui window, and uploads them with the player's data and analytics logs. Messages
 * enter through HandleLog, which feeds both stores. The list serves the window and the short
 * upload, while the file serves the full upload and, renamed at the next start, the previous
 * session's. The uploads end in CoSendLogVantor, which reads a temporary file, builds the items,
 * trims the logs to the size limit and posts them. A small button panel opens and closes the
 * console, takes the screenshot beforehand and turns red for errors that arrive while the window
 * is closed.
 */
#include "tools/panels/console.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <filesystem>
#include <fstream>
#include <future>

#include "base/crypto.h"
#include "base/text.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "framework/data/build_info.h"
#include "framework/runtime/routine_runner.h"
#include "framework/runtime/time_manager.h"
#include "framework/util/formatting.h"
#include "framework/util/pixel_filters.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/sdk/vantor/game_logs.h"
#include "game/backend/server/game_server.h"
#include "game/content/game_data.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/popups/level_start_popup.h"
#include "game/services/analytics/analytics.h"
#include "game/services/device_services.h"
#include "game/widgets/spinner_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"
#include "tools/panels/debug_popups.h"

namespace quillby::panels {
namespace {

using engine::LogKind;
using game::Player;

constexpr int SCREENSHOT_HEIGHT = 480;
constexpr int SCREENSHOT_QUALITY = 60;
// Despite the name, this counts messages per frame: CoSendShortLog yields once for each 50
// messages that it appends.
constexpr int FRAMES_PER_EXTRACT_STEP = 50;
constexpr float READ_POLL_SECONDS = 0.2f;
// Room that ReadFrom reserves when the stream cannot tell its length.
constexpr std::size_t UNKNOWN_LENGTH_CAPACITY = 1'048'576;
// Used both to measure the body and to post it, so that the size checked is that of the request
// sent.
constexpr const char* UPLOAD_DESCRIPTION = "Log";
constexpr float VARIANT_REFRESH_SECONDS = 15;

// Holds the one registered console, which Console::Instance() hands out; it is null before the
// console awakes and after it is destroyed.
struct TheConsole {
    Ref<Console> instance;
};

Path InData(std::string_view name) {
    return Folders::PersistentData() / name;
}

Path InCache(std::string_view name) {
    return Folders::TemporaryCache() / name;
}

ImVec4 ColorOf(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
        case LogKind::Assert:
        case LogKind::Exception: return {1, 0, 0, 1};
        case LogKind::Warning: return {1, 0.92156863f, 0.015686275f, 1};
        default: return {1, 1, 1, 1};
    }
}

// Does no time zone conversion: log times are already local when HandleLog takes them. The example
// below comes out as "2026-01-31 18:05:00".
std::string LocalTime(const DateTime& time) {
    std::string text = time.ToString();
    // "2026-01-31T18:05:00Z" as a person reads it.
    std::ranges::replace(text, 'T', ' ');
    if (!text.empty() && text.back() == 'Z') text.pop_back();
    return text;
}

// What goes up with the log: the player's data without the tokens that would let its reader act as the player.
std::string PlayerDataForUpload() {
    game::PlayerData data = Player::Instance()->Data();
    data.facebookAccessToken.clear();
    data.appleIdentityToken.clear();
    if (data.localData.sessionRollbackData) data.localData.sessionRollbackData->refreshToken.clear();
    return ToJson(data, {.indented = true});
}

// Reads from `start` to the end; a negative start counts from the end.
std::string ReadFrom(const Path& file, std::int64_t start) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("Could not open " + file.filename().string());
    stream.seekg(0, std::ios::end);
    const std::int64_t length = stream.tellg();
    // For a file of 1000 bytes, a start of -300 reads from 700, and -3000 is held at 0 and reads
    // the whole file. A positive start past the end is held at the length and gives an empty text.
    const std::int64_t from = start < 0 ? std::max<std::int64_t>(0, length + start) : std::min(start, length);
    stream.seekg(from);
    std::string bytes;
    bytes.reserve(length >= 0 ? std::size_t(length - from) : UNKNOWN_LENGTH_CAPACITY);
    bytes.assign(std::istreambuf_iterator<char>(stream), {});
    // A read that breaks off must not pass for a short log, so it throws; CoSendLogVantor catches
    // this when it takes the future's result.
    if (stream.bad()) throw std::runtime_error("Could not read " + file.filename().string());
    return bytes;
}

// Leaves the oldest lines of the logs out, the game's own first and then the analytics' in the order given, until the
// upload fits what the service takes; gives how many bytes were left out of each.
std::vector<std::size_t> KeepTheNewestThatFits(std::vector<game::Vantor::GameLogs::Item>& items,
                                               std::span<const std::size_t> logIndices) {
    using game::Vantor::GameLogs;
    // Runs parallel to logIndices, not to items: the first entry belongs to the first log named
    // there.
    std::vector<std::size_t> leftOut(logIndices.size(), 0);
    for (std::size_t i = 0; i < logIndices.size(); ++i) {
        std::string& log = items[logIndices[i]].content;
        // The whole body is measured again after each cut, since the limit holds for all items
        // together. A log that is used up ends the loop and the next one is tried. Items outside
        // logIndices, such as the screenshot and the player data, are not shortened, so emptying
        // the logs is the most this can do.
        for (std::size_t size = GameLogs::BodyBytes(UPLOAD_DESCRIPTION, items);
             size > GameLogs::MAX_BODY_BYTES && !log.empty(); size = GameLogs::BodyBytes(UPLOAD_DESCRIPTION, items)) {
            // Escaped text travels longer than it is, so cutting the excess is at least enough for what is cut.
            const std::size_t newline = log.find('\n', std::min(size - GameLogs::MAX_BODY_BYTES, log.size()) - 1);
            // Cuts behind a line's end, so that what stays begins with a whole line. With 10 bytes
            // too many the search starts at index 9: a newline there cuts exactly 10, and a later
            // one cuts more. Without a further newline the rest of the log goes.
            const std::size_t cut = newline == std::string::npos ? log.size() : newline + 1;
            log.erase(0, cut);
            leftOut[i] += cut;
        }
    }
    return leftOut;
}

// Names what went, so that a short upload is not taken for the whole log: `logName` is "The log", "The previous
// session's log" or an extract's name.
std::string WhatWasSent(std::string_view logName, std::size_t sent, std::size_t leftOut) {
    if (leftOut == 0)
        return fmt::format("{} went whole ({}).", logName,
                           korvel::Formatting::FormatDownloadSize(static_cast<std::int64_t>(sent)));
    return fmt::format("{} was too large to send whole: its newest {} of {} were sent.", logName,
                       korvel::Formatting::FormatDownloadSize(static_cast<std::int64_t>(sent)),
                       korvel::Formatting::FormatDownloadSize(static_cast<std::int64_t>(sent + leftOut)));
}

}  // namespace

COMPONENT(Console);
COMPONENT(ConsoleUI);

Ref<Console> Console::Start() {
    // Starting twice is harmless to callers: the second call gets the console that already runs.
    if (const Ref<Console> existing = Instance()) return existing;
    return Open<Console>("Console", true);
}

Ref<Console> Console::Instance() {
    return Service<TheConsole>().instance;
}

std::string Console::GetLogString(const Log& log) {
    return fmt::format("{} [{}]\n\n{}\n\n{}\n", LocalTime(log.timeStamp), NameOf(log.type), log.message,
                       log.stackTrace);
}

// Shortens only what the list shows. The filter, the detail view and the uploads work from the
// stored message.
std::string Console::RowText(const Log& log) {
    if (log.message.size() <= ROW_LENGTH) return log.message;
    return log.message.substr(0, ROW_LENGTH) + " [...]";
}

std::string Console::DetailText(const Log& log) {
    // The added blanks give the wrapped text places to break in long comma-separated messages.
    // They are put in before the length is checked, so they count towards DETAIL_LENGTH.
    std::string message = ReplaceAll(log.message, ",", ", ");
    if (message.size() > DETAIL_LENGTH) message = message.substr(0, DETAIL_LENGTH) + "\n[truncated]";
    return fmt::format("{}\n\n{}\n\n{}", LocalTime(log.timeStamp), message, log.stackTrace);
}

void Console::OnAwake() {
    Panel::OnAwake();
    if (!IsEnabled()) return;
    // A second console gives way before it touches the files or listens to messages; otherwise it
    // would rename the log that the first one is still writing.
    if (Instance()) return Destroy(GetSceneObject());
    Service<TheConsole>().instance = Ref<Console>(this);
    quillby::Log::Info("Starting log capture");
    const Path current = InData(CACHE_PATH);
    std::error_code error;
    if (std::filesystem::exists(current, error)) {
        // Tells that this start found a file from the session before, and brings up the buttons
        // for it. It is set before the rename is tried, which is why the send methods also look
        // for the file itself.
        m_hasPreviousSessionLog = true;
        // Renamed, not copied, which takes no room on a full disk.
        std::filesystem::rename(current, InData(PREVIOUS_SESSION_CACHE_PATH), error);
        // If the old log cannot be moved aside it is deleted, because HandleLog appends and would
        // otherwise mix two sessions in one file.
        if (error) std::filesystem::remove(current, error);
    }
    // Listening begins only after the old file is out of the way, so that this session's first
    // message opens a new file.
    engine::LogMessages::Received().Add(this, &Console::HandleLog);
    // The launch logs before the console starts, a restored save among it.
    for (const engine::LogMessage& message : engine::LogMessages::TakeUnheard()) HandleLog(message);
    m_ui = Open<ConsoleUI>("ConsoleUI", true);
    // The button panel gets its way back to the console here; until then its Toggle does nothing.
    if (m_ui) m_ui->m_console = Ref<Console>(this);
}

void Console::OnDestroyed() {
    // A duplicate that destroyed itself in OnAwake comes through here too, and must not unregister
    // the console that stays.
    if (Service<TheConsole>().instance == Ref<Console>(this)) Service<TheConsole>().instance = nullptr;
    if (m_ui) Destroy(m_ui->GetSceneObject());
    Panel::OnDestroyed();
}

// Runs for each message received. The oldest entries make room first, so the list holds at most
// MAX_END_LOGS, while the file keeps its own limit in bytes.
void Console::HandleLog(const engine::LogMessage& message) {
    while (m_logs.size() >= MAX_END_LOGS) m_logs.pop_front();
    m_logs.push_back({SystemClock().LocalNow(), message.message, message.stackTrace, message.kind});
    // The list still has it; logging a failure to write it would only come back here.
    if (!m_isFileStopped && KeepsRoom(InData(CACHE_PATH), ROOM_KEPT_FOR_SAVES)) {
        try {
            const std::string text = GetLogString(m_logs.back());
            AppendToFile(InData(CACHE_PATH), text);
            // Counting what is appended spares asking the file system for the size with each
            // message; KeepTheFileWithinItsCap sets the count anew after it rewrites the file.
            m_fileBytes += text.size();
            if (m_fileBytes > MAX_FILE_BYTES) KeepTheFileWithinItsCap();
        } catch (const FileError& error) {
            // On a full disk the file takes no more this session: what room comes free is the save's.
            m_isFileStopped = error.Code() == std::errc::no_space_on_device || error.Code().value() == EDQUOT;
        } catch (const std::exception&) {
        }
    }
    if (m_show) {
        // With the window open the new message is scrolled into view and needs no further sign;
        // the error mark is for messages that come while it is closed.
        m_scrollsToBottom = true;
    } else if (message.kind == LogKind::Error || message.kind == LogKind::Assert) {
        m_hasError = true;
        if (m_ui) m_ui->SetError(true);
    }
}

// Keeps the file's first quarter, which tells how the session began (which save it loaded, and whether that was
// restored), and its newest half. Rewritten in place, which needs no more room than it frees.
void Console::KeepTheFileWithinItsCap() {
    static constexpr std::string_view LEFT_OUT = "\n[Earlier lines are left out, to keep the log small]\n\n";
    const Path file = InData(CACHE_PATH);
    std::string bytes = ReadFile(file);
    // Only the first trim of a session chooses the beginning. Later ones find m_beginningBytes set
    // and leave that part and the marker alone. It cannot stay 0, since the marker's length is
    // added even if the first quarter holds no newline.
    if (m_beginningBytes == 0) {
        // With a cap of 1000 bytes, the beginning ends at the last newline at or before index 250,
        // so no line is split.
        const std::size_t cut = bytes.rfind('\n', MAX_FILE_BYTES / 4);
        m_beginningBytes = cut == std::string::npos ? 0 : cut + 1;
        bytes.insert(m_beginningBytes, LEFT_OUT);
        m_beginningBytes += LEFT_OUT.size();
    }
    // With the same cap and 1040 bytes in the file, the search starts at index 540 and the newest
    // part begins after the next newline. The maximum keeps the search from starting inside the
    // preserved beginning.
    const std::size_t newest = bytes.find('\n', std::max(m_beginningBytes, bytes.size() - MAX_FILE_BYTES / 2));
    // Removes the middle; without a newline to cut at, everything after the beginning goes. About
    // three quarters of the cap remain, plus the marker, so many messages fit before the next
    // rewrite.
    bytes.erase(m_beginningBytes, newest == std::string::npos ? std::string::npos : newest + 1 - m_beginningBytes);
    WriteFile(file, bytes);
    m_fileBytes = bytes.size();
}

void Console::SetShow(bool isShown) {
    // Only the change from hidden to shown prints the popups: SendShortLog also calls this when
    // the console may already be open.
    if (isShown && !m_show) PopupHost::PrintVisiblePopups();
    m_show = isShown;
    m_detail.reset();
    if (!isShown) return;
    m_listShown = true;
    RebuildList();
    m_hasError = false;
    if (m_ui) m_ui->SetError(false);
}

void Console::ToggleShown() {
    // Goes through the button panel where there is one, so that the screenshot and the button's
    // text change along with the window.
    if (m_ui) return m_ui->Toggle();
    SetShow(!m_show);
}

void Console::RebuildList() {
    m_scrollsToBottom = true;
    const Ref<Player> player = Player::Instance();
    const Ref<meta::MetaGame> meta = player ? player->MetaGame() : nullptr;
    // The level, its file and the quest are noted when the console opens and shown in the message
    // after an upload. They describe that moment, not the one when the upload ends; 0 and "None"
    // stand for nothing found.
    m_levelNumber = meta ? meta->CurrentLevelNumber() : 0;
    const Ref<game::GameScene> scene = game::GameScene::Instance();
    const auto* logic = scene && scene->GameStateManager() ? scene->GameStateManager()->Gamelogic() : nullptr;
    m_levelFile = logic ? Path(logic->LevelConfiguration().name).stem().string() : "None";
    const std::optional<QuestState> quest = meta ? meta->FirstActiveQuest() : std::nullopt;
    m_questId = quest ? quest->id : 0;
    // The level about to be played tells more than the list's first quest.
    if (const Ref<game::LevelStartPopup> levelStart = PopupHost::Get<game::LevelStartPopup>()) {
        // Replaces the quest found above even when the popup has none, in which case the id
        // becomes 0.
        m_questId = levelStart->Quest() ? levelStart->Quest()->id : 0;
    }
}

// The index counts in m_logs, not in the filtered rows. An open detail has to be closed before
// another is taken.
void Console::OpenDetail(std::size_t index) {
    if (m_detail || index >= m_logs.size()) return;
    m_detail = index;
    m_listShown = false;
}

void Console::ClosePopup() {
    m_detail.reset();
    m_listShown = true;
}

void Console::LogStates() {
    RoutineRunner::Instance()->PrintState();
    TimeManager::Instance()->PrintState();
}

void Console::PrintGameState() {
    if (const Ref<game::GameScene> scene = game::GameScene::Instance(); scene && scene->GameStateManager()) {
        scene->GameStateManager()->PrintInputs(true);
    }
    LogStates();
}

void Console::LogUploadStates() {
    if (const Ref<game::GameServer> server = game::GameServer::ExistingInstance()) server->PrintRequests();
    LogStates();
}

Routine Console::SendLog() {
    if (game::GameScene::Instance()) PrintGameState();
    // The states are printed before the file is copied, so that what they log goes up with it.
    LogUploadStates();
    return SendFile(InData(CACHE_PATH), 0, "The log");
}

void Console::SendShortLogClicked() {
    // The picture is the one taken when the console was opened, so it shows the game and not this
    // window.
    SendShortLog(m_ui ? m_ui->GetScreenshot() : std::nullopt, nullptr);
}

Routine Console::SendShortLog(std::optional<std::string> screenshot, Callback<int64_t> callback) {
    // The upload ends by toggling the button panel, which closes an open console. A caller other
    // than the window's own button may find it closed, so it is opened here first.
    SetShow(true);
    if (game::GameScene::Instance()) PrintGameState();
    LogUploadStates();
    return RunRoutine(this, CoSendShortLog(std::move(screenshot), std::move(callback)));
}

void Console::SendPreviousSessionLog() {
    if (m_hasPreviousSessionLog && std::filesystem::exists(InData(PREVIOUS_SESSION_CACHE_PATH))) {
        SendFile(InData(PREVIOUS_SESSION_CACHE_PATH), 0, "The previous session's log");
    }
}

void Console::SendShortPreviousSessionLog() {
    if (m_hasPreviousSessionLog && std::filesystem::exists(InData(PREVIOUS_SESSION_CACHE_PATH))) {
        // The negative start makes ReadFrom count from the file's end; a shorter file goes up
        // whole. The first line sent may be cut in the middle.
        SendFile(InData(PREVIOUS_SESSION_CACHE_PATH), -SHORT_PREVIOUS_SESSION_BYTES,
                 fmt::format("The previous session's log, up to its last {},",
                             korvel::Formatting::FormatDownloadSize(SHORT_PREVIOUS_SESSION_BYTES)));
    }
}

// The upload reads a copy, so that what is logged meanwhile does not change what goes.
Routine Console::SendFile(const Path& source, std::int64_t start, std::string logName) {
    std::error_code error;
    std::filesystem::copy_file(source, InCache(CACHE_PATH_TEMP), std::filesystem::copy_options::overwrite_existing,
                               error);
    return RunRoutine(this,
                      CoSendLogVantor(InCache(CACHE_PATH_TEMP), start, std::move(logName), std::nullopt, nullptr));
}

// Walks the list a few entries a frame, so that a long one never holds up the game; what arrives meanwhile waits for
// the next upload.
Steps Console::CoSendShortLog(std::optional<std::string> screenshot, Callback<int64_t> callback) {
    m_listShown = false;
    const Ref<Popup> spinner = PopupHost::Show<game::SpinnerPopup>("Building log...");
    // Gives the spinner frames to appear in before the work starts.
    co_yield {};
    co_yield {};
    // Works on a copy, because HandleLog may drop entries from the front of m_logs during the
    // pauses below and so shift the indices.
    const std::vector<Log> logs(m_logs.begin(), m_logs.end());
    const Path extract = InCache(CACHE_PATH_TEMP);
    // The temporary file is shared with the full upload, so whatever an earlier one left is
    // emptied before the loop appends.
    WriteFile(extract, "");
    for (std::size_t i = 0; i < logs.size(); ++i) {
        AppendToFile(extract, GetLogString(logs[i]));
        // Pauses after messages 0, 50, 100 and so on: 120 messages are spread over three pauses.
        if (i % FRAMES_PER_EXTRACT_STEP == 0) co_yield {};
    }
    // CoSendLogVantor shows a spinner of its own, so this one is closed first.
    if (spinner) spinner->Close();
    const std::string logName = fmt::format("The log's last {} messages", logs.size());
    co_yield Co::Wait(
        RunRoutine(this, CoSendLogVantor(extract, 0, logName, std::move(screenshot), std::move(callback))));
}

// The common end of all uploads. It reads the file, gathers the items, trims, posts and waits for
// the answer; the callback gets the log's id, or -1 on failure.
Steps Console::CoSendLogVantor(Path file, std::int64_t start, std::string logName,
                               std::optional<std::string> screenshot, Callback<int64_t> callback) {
    m_isUploading = true;
    m_listShown = false;
    const Ref<Popup> spinner = PopupHost::Show<game::SpinnerPopup>("Building log...");
    co_yield {};
    co_yield {};
    // The file is read on another thread while the routine polls every 0.2 seconds, so that a slow
    // disk does not hold up the frames.
    std::future<std::string> reading = std::async(std::launch::async, ReadFrom, file, start);
    while (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        co_yield Co::WaitRealtime(READ_POLL_SECONDS);
    }
    std::optional<std::string> log;
    try {
        // Rethrows here what ReadFrom threw on its thread; the log then stays empty and the
        // failure is reported below.
        log = reading.get();
    } catch (const std::exception& error) {
        quillby::Log::Warning("The log could not be read: {}", error.what());
    }

    if (!log) {
        DebugPopup::Show("Error", "Failed to read log");
        // The caller hears of it as of any other failed upload, so that it never waits in vain.
        callback(-1);
    } else {
        using Item = game::Vantor::GameLogs::Item;
        std::vector<Item> items;
        if (!screenshot && m_ui) screenshot = m_ui->GetScreenshot();
        // The items travel as text, so the picture goes in base 64.
        if (screenshot) items.push_back({"Screenshot", "screenshot.jpg", "image/jpeg", ToBase64(*screenshot)});
        // The log's place depends on the picture: 1 with a screenshot, 0 without.
        const std::size_t logIndex = items.size();
        items.push_back({"Game Log", "game_log.txt", "text/plain", std::move(*log)});
        items.push_back({"Player Data", "player_data.json", "application/json", PlayerDataForUpload()});
        if (const auto& config = Player::Instance()->MasterConfiguration()) {
            items.push_back(
                {"App Config", "MasterConfiguration.json", "application/json", ToJson(*config, {.indented = true})});
        }
        // The game's log comes first, which makes it the first to be shortened and puts its loss
        // in leftOut[0].
        std::vector<std::size_t> logIndices{logIndex};
        const std::pair<const char*, Path> analytics[] = {
            {"Analytics", game::Analytics::AnalyticsLogFile()},
            {"Funnel", game::Analytics::AnalyticsFunnelLogFile()},
            {"Level Inputs", game::Analytics::LevelInputsLogFile()},
            {"Level Summary Validation", game::Analytics::AnalyticsLevelSummaryValidationFile()},
        };
        // Matches the analytics list above entry by entry; a new log needs its name at the same
        // place here.
        const char* const fileNames[] = {"analytics_log.txt", "funnel_log.txt", "level_inputs.txt",
                                         "level_summary_validation.txt"};
        for (std::size_t i = 0; i < std::size(analytics); ++i) {
            std::optional<std::string> content = TryReadFile(analytics[i].second);
            // A log that is not there is left out altogether. Positions in items therefore vary,
            // and each log's index is recorded just before it is added.
            if (!content) continue;
            logIndices.push_back(items.size());
            items.push_back({analytics[i].first, fileNames[i], "text/plain", std::move(*content)});
        }
        items.push_back({"Info", "info.txt", "text/plain", InfoText()});
        // Has to follow the last item added, since it measures the whole body.
        const std::vector<std::size_t> leftOut = KeepTheNewestThatFits(items, logIndices);
        std::string sent = WhatWasSent(logName, items[logIndex].content.size(), leftOut[0]);
        // Starts at 1, because the sentence for the game's log is already in the text.
        for (std::size_t i = 1; i < logIndices.size(); ++i) {
            if (leftOut[i] == 0) continue;
            sent += fmt::format(
                "\nOnly the newest {} of the {} log were sent.",
                korvel::Formatting::FormatDownloadSize(static_cast<std::int64_t>(items[logIndices[i]].content.size())),
                ToLower(items[logIndices[i]].description));
        }
        if (std::ranges::any_of(leftOut, [](std::size_t bytes) { return bytes > 0; })) {
            quillby::Log::Warning("{}", sent);
        }

        std::optional<int64_t> logId;
        std::optional<std::string> failure;
        game::SessionManager::Instance()->GameLogs().Post(
            UPLOAD_DESCRIPTION, items, {this, [&logId](int64_t id) { logId = id; }},
            {this, [&failure](game::Vantor::GameLogs::ErrorCode code, const std::string& message) {
                 failure = fmt::format("Error code: {}\nMessage: {}", NameOf(code), message);
             }});
        // The handlers write into this routine's own variables, so it has to stay here until one
        // of them has answered.
        co_yield Co::WaitUntil([&logId, &failure] { return logId || failure; });
        if (logId) {
            const std::string url = game::SessionManager::Instance()->GetGameLogURL(*logId);
            // The quest's id is shown in two parts: 12034 reads as 12-34, and no quest as 0-0.
            DebugPopup::Show("Log Sent",
                             fmt::format("{}\n\nLevel: {}\nLevel file: {}\nQuest: {}-{}\n\n{}", *logId, m_levelNumber,
                                         m_levelFile, m_questId / 1000, m_questId % 1000, sent),
                             "Confirm", "Open URL", [url] { game::DeviceServices::OpenUrl(url); });
            callback(*logId);
        } else {
            DebugPopup::Show("Log Send Failed", *failure);
            callback(-1);
        }
    }
    // Both outcomes come through here: the list is restored, the console toggled and the spinner
    // closed.
    m_listShown = true;
    if (m_ui) m_ui->Toggle();
    if (spinner) spinner->Close();
    m_isUploading = false;
}

std::string Console::InfoText() const {
    const BuildInfo& build = *BuildInfo::Get();
    return fmt::format(
        "-- Game --\nVersion: {}\nBranch: {}\nRevision: {}\nCheats: {}\nEnvironment: {}\n\n-- Device --\nPlatform: "
        "Linux\nModel: {}\nOS: {}\nMemory: {}\nGPU memory: 0\n",
        build.VersionWithoutEnv(), build.branch, build.commitShort, build.cheats ? "True" : "False",
        NameOf(Player::Instance()->Environment()), Device::Model(), Device::OperatingSystem(),
        Device::MemoryMegabytes());
}

void Console::Draw() {
    if (!m_show) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({io.DisplaySize.x * 0.15f, io.DisplaySize.y * 0.08f}, ImGuiCond_Appearing);
    const bool isOpen = BeginWindow("Console", {io.DisplaySize.x * 0.7f, io.DisplaySize.y * 0.8f});
    // Checks the index again before using it, as the list can have changed since the detail was
    // opened.
    if (m_detail && *m_detail < m_logs.size()) {
        const Log& log = m_logs[*m_detail];
        if (ImGui::Button("Back")) ClosePopup();
        ImGui::BeginChild("detail");
        ImGui::PushStyleColor(ImGuiCol_Text, ColorOf(log.type));
        ImGui::TextWrapped("%s", DetailText(log).c_str());
        ImGui::PopStyleColor();
        ImGui::EndChild();
    } else if (m_listShown) {
        DrawList();
    } else {
        // Neither a detail nor the list is shown while an upload runs, which is what the send
        // routines clear m_listShown for.
        ImGui::TextUnformatted("Sending...");
    }
    ImGui::End();
    // The window's own close box goes through the button panel as well, so that the button does
    // not keep its "X".
    if (!isOpen && m_ui) m_ui->Toggle();
}

void Console::DrawList() {
    ImGui::SetNextItemWidth(260);
    ImGui::InputTextWithHint("##filter", "Filter", &m_filter);
    ImGui::SameLine();
    if (ImGui::Button("Send log")) SendLogClicked();
    ImGui::SameLine();
    if (ImGui::Button("Send short log")) SendShortLogClicked();
    if (m_hasPreviousSessionLog) {
        ImGui::SameLine();
        if (ImGui::Button("Previous session")) SendPreviousSessionLog();
        ImGui::SameLine();
        if (ImGui::Button("Its end")) SendShortPreviousSessionLog();
    }
    if (game::GameScene::Instance()) {
        ImGui::SameLine();
        if (ImGui::Button("Print game state")) PrintGameState();
    }
    ImGui::BeginChild("rows");
    const std::string filter = ToLower(m_filter);
    for (std::size_t i = 0; i < m_logs.size(); ++i) {
        const Log& log = m_logs[i];
        // Ignores case and searches the whole message, so a row may match by text beyond what it
        // shows.
        if (!filter.empty() && ToLower(log.message).find(filter) == std::string::npos) continue;
        ImGui::PushStyleColor(ImGuiCol_Text, ColorOf(log.type));
        // ImGui hides what follows "##" but counts it in the widget's id; the index keeps rows
        // with equal messages apart.
        const std::string label = fmt::format("{}##{}", RowText(log), i);
        if (ImGui::Selectable(label.c_str())) OpenDetail(i);
        ImGui::PopStyleColor();
    }
    // Follows the last row, so the list's end comes into view. The flag is cleared with its use,
    // which leaves the user free to scroll until a new message arrives.
    if (std::exchange(m_scrollsToBottom, false)) ImGui::SetScrollHereY(1);
    ImGui::EndChild();
}

void ConsoleUI::Toggle() {
    if (!m_console) return;
    if (!m_console->Show()) {
        // Captured before the console is shown, so that the picture has the game without the
        // window over it. It is kept until the console closes, for the uploads to take.
        m_screenshot = Graphics::Capture();
        m_console->SetShow(true);
        m_buttonText = "X";
    } else {
        m_screenshot.reset();
        m_console->SetShow(false);
        m_buttonText = "DBG";
    }
}

std::optional<std::string> ConsoleUI::GetScreenshot() const {
    // The height is divided by below, so an empty picture counts as none.
    if (!m_screenshot || m_screenshot->Height() == 0) return std::nullopt;
    // Keeps the proportions at a height of 480: a screen of 1920 by 1080 gives 853 by 480.
    const int width = int(std::lround(double(m_screenshot->Width()) / m_screenshot->Height() * SCREENSHOT_HEIGHT));
    return TextureExtensions::ResamplePixels(*m_screenshot, width, SCREENSHOT_HEIGHT).EncodeJpeg(SCREENSHOT_QUALITY);
}

void ConsoleUI::OnStart() {
    Panel::OnStart();
    RunEngineRoutine(this, CoShowVariant());
}

// The variant of the rules that the configuration asks for may change with the server's answer.
Steps ConsoleUI::CoShowVariant() {
    while (true) {
        const Ref<game::GameData> data = game::GameData::Get();
        const auto client = data ? data->GetClientConfiguration() : nullptr;
        // Without a configuration yet, the text reads "2.0" until a later round finds one that
        // asks for the legacy rules.
        m_legacyText = client && client->legacyGameplay ? "LEG" : "2.0";
        co_yield Co::Wait(VARIANT_REFRESH_SECONDS);
    }
}

void ConsoleUI::Draw() {
    BeginButton("##console button", ButtonSide::Right);
    if (m_hasError) ImGui::PushStyleColor(ImGuiCol_Button, ImVec4{0.8f, 0, 0, 1});
    if (ImGui::Button(m_buttonText.c_str())) Toggle();
    if (m_hasError) ImGui::PopStyleColor();
    if (!m_legacyText.empty()) {
        ImGui::SameLine();
        ImGui::TextDisabled("%s", m_legacyText.c_str());
    }
    EndButton();
}

}  // namespace quillby::panels
