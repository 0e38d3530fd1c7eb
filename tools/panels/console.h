#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/time.h"
#include "engine/log_messages.h"
#include "engine/render/bitmap.h"
#include "tools/panels/panel.h"

namespace quillby::panels {

class ConsoleUI;

// The developer's log: every main-thread message of the session, the last 500 in a list to read and filter, and the
// newest of them, up to a cap, in a file that the next start keeps as the previous session's. From here a developer
// uploads the log, with a screenshot, the player's data and the configuration, to the services' log store; the answer
// is the log's id. One console serves the whole run.
//
//     Console::Instance()->SendShortLog(screenshot, {this, [](int64_t id) { ... }});  // -1 when it failed
class Console : public Panel {
public:
    static constexpr std::size_t MAX_END_LOGS = 500;
    static constexpr std::size_t ROW_LENGTH = 45;
    static constexpr std::size_t DETAIL_LENGTH = 10000;
    static constexpr std::int64_t SHORT_PREVIOUS_SESSION_BYTES = 102400;
    // The log file's most: past it, all but its beginning and its newest half goes, so that a session that logs on
    // and on, such as one on a full disk, cannot fill the disk with it.
    static constexpr std::size_t MAX_FILE_BYTES = 4194304;
    // The room on the disk that the log file leaves to the saves: while less is free, it takes no more.
    static constexpr std::uintmax_t ROOM_KEPT_FOR_SAVES = 1048576;
    static constexpr std::string_view CACHE_PATH = "gamelog.txt";
    static constexpr std::string_view PREVIOUS_SESSION_CACHE_PATH = "gamelog_previous_session.txt";
    static constexpr std::string_view CACHE_PATH_TEMP = "gamelog_to_send.txt";

    struct Log {
        DateTime timeStamp;
        std::string message;
        std::string stackTrace;
        engine::LogKind type = engine::LogKind::Log;
    };

    // Makes the console, unless there is one.
    static Ref<Console> Start();
    static Ref<Console> Instance();

    static std::string GetLogString(const Log& log);
    static std::string RowText(const Log& log);
    static std::string DetailText(const Log& log);

    bool Show() const { return m_show; }
    void SetShow(bool isShown);
    // As the console's button does.
    void ToggleShown();
    bool HasError() const { return m_hasError; }
    const std::deque<Log>& Logs() const { return m_logs; }
    bool HasPreviousSessionLog() const { return m_hasPreviousSessionLog; }
    // Only the rows whose message holds this, in any case.
    std::string& Filter() { return m_filter; }
    bool IsUploading() const { return m_isUploading; }

    void SendLogClicked() { SendLog(); }
    Routine SendLog();
    void SendShortLogClicked();
    Routine SendShortLog(std::optional<std::string> screenshot, Callback<int64_t /*logId*/> callback);
    void SendPreviousSessionLog();
    void SendShortPreviousSessionLog();
    void PrintGameState();
    void OpenDetail(std::size_t index);
    void ClosePopup();

    void HandleLog(const engine::LogMessage& message);

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    friend class ConsoleUI;

    void Draw() override;
    void DrawList();
    void KeepTheFileWithinItsCap();
    void RebuildList();
    void LogStates();
    // Before an upload: the game server's requests under way too.
    void LogUploadStates();
    Routine SendFile(const Path& source, std::int64_t fromEnd, std::string logName);
    Steps CoSendShortLog(std::optional<std::string> screenshot, Callback<int64_t> callback);
    Steps CoSendLogVantor(Path file, std::int64_t start, std::string logName, std::optional<std::string> screenshot,
                          Callback<int64_t> callback);
    std::string InfoText() const;

    std::deque<Log> m_logs;
    std::size_t m_fileBytes = 0;
    std::size_t m_beginningBytes = 0;  // What the file keeps of its start once it has reached its cap.
    bool m_isFileStopped = false;      // A write found the disk full.
    bool m_show = false;
    bool m_listShown = true;
    std::optional<std::size_t> m_detail;
    bool m_hasError = false;
    bool m_hasPreviousSessionLog = false;
    bool m_isUploading = false;
    bool m_scrollsToBottom = false;
    std::string m_filter;
    int m_levelNumber = 0;
    std::string m_levelFile = "None";
    int m_questId = 0;
    Ref<ConsoleUI> m_ui;
};

// The console's small button over the game: "DBG" opens the console, with a picture of the screen as it was, which an
// upload sends along; "X" closes it. It turns red when an error comes while the console is closed.
class ConsoleUI : public Panel {
public:
    void Toggle();
    void SetError(bool hasError) { m_hasError = hasError; }
    // JPEG, 480 pixels high; none without a stored picture.
    std::optional<std::string> GetScreenshot() const;
    const std::string& ButtonText() const { return m_buttonText; }
    // "LEG" beside the button while the configuration asks for the legacy rules, else "2.0".
    const std::string& LegacyText() const { return m_legacyText; }

protected:
    void OnStart() override;

private:
    friend class Console;

    void Draw() override;
    Steps CoShowVariant();

    Ref<Console> m_console;
    std::string m_buttonText = "DBG";
    std::string m_legacyText;
    std::optional<engine::Bitmap> m_screenshot;
    bool m_hasError = false;
};

}  // namespace quillby::panels
