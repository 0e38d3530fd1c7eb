#include "standins/stand_ins.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/platform/device.h"
#include "engine/platform/folders.h"
#include "engine/platform/web_request.h"
#include "engine/scene/frame_time.h"
#include "framework/data/build_info.h"
#include "game/backend/backend_settings.h"
#include "standins/device/dialogs.h"
#include "standins/device/system.h"

namespace quillby::standins {
namespace {

using engine::FrameTime;

constexpr double LONGEST_FRAME_WAIT_SECONDS = 0.25;

Path StateFolder() {
    return engine::Folders::PersistentData() / "standins";
}

// A file where the folder should be holds nothing that the servers wrote: it is kept aside, as a damaged database is,
// and the folder made, so that the game does not play offline on every launch. Nothing of theirs is lost, so it is no
// error.
Path UsableStateFolder() {
    const Path folder = StateFolder();
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        try {
            const Path aside = SetAside(folder);
            Log::Warning("{} is not a folder: it is set aside as {}", folder.string(), aside.filename().string());
        } catch (const FileError& failure) {
            Log::Error("{} is not a folder, and cannot be set aside: {}", folder.string(), failure.what());
        }
    }
    return folder;
}

// A folder that may only be read, as when the game runs as a user who does not own it, is a setting of the device's
// and no fault of the game's.
bool TakesNoWrite(const Path& folder) {
    const Path probe = folder / ".writable";
    try {
        WriteFile(probe, "");
    } catch (const FileError& error) {
        return error.IsReadOnly();
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return false;
}

// How far the clock has been moved, in whole milliseconds, so that a restart goes on from the moved time: the
// servers' events and the save both are of that time, and the device's own clock alone would bring back races that
// have been run and paid.
Path ClockShiftFile() {
    return StateFolder() / "clock_shift.txt";
}

TimeSpan SavedClockShift() {
    const std::optional<std::string> text = TryReadFile(ClockShiftFile());
    int64_t milliseconds = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), milliseconds).ec != std::errc()) return {};
    return milliseconds > 0 ? TimeSpan::FromMilliseconds(static_cast<double>(milliseconds)) : TimeSpan();
}

Path ServedFolder() {
    return engine::Folders::Content() / "Served";
}

// The pages that ship with the game, as a browser finds them.
std::string PagesUrl() {
    std::string url = "file://";
    for (const char letter : (engine::Folders::Content() / "Pages").generic_string()) {
        const bool isPlain = std::isalnum(static_cast<unsigned char>(letter)) ||
                             std::string_view("/-._~").find(letter) != std::string_view::npos;
        url += isPlain ? std::string(1, letter) : fmt::format("%{:02X}", static_cast<unsigned char>(letter));
    }
    return url;
}

// The one that the cloud publishes, with its chapters.
MasterConfiguration LoadServedConfiguration(const std::string& fileName) {
    const auto read = []<class T>(const Path& file, T& record) {
        ReadInto(record, Json::Parse(ReadFile(file)), file.string());
    };
    MasterConfiguration configuration;
    read(ServedFolder() / fileName, configuration);

    const char* variant = configuration.clientConfig.legacyGameplay ? "StaticConfiguration" : "StaticConfiguration_2.0";
    configuration.staticConfig =
        FromJson<StaticConfiguration>(engine::Assets::Require<engine::TextAsset>(variant)->Text(), variant);

    std::vector<ChapterConfiguration> chapters;
    for (const int id : configuration.progressionConfig.chapterOrder) {
        read(ServedFolder() / fmt::format("assets/chapter{}.json", id), chapters.emplace_back());
    }
    configuration.ApplyChapterConfigurations(chapters);
    return configuration;
}

}  // namespace

StandIns::Servers::Servers(const Path& folder, std::function<DateTime()> now)
    : cloud(host, {.databaseFile = folder / "cloud.db",
                   .servedFolder = ServedFolder(),
                   .configurationFile = PublishedConfigurationFile(),
                   .pagesUrl = PagesUrl(),
                   .siteFolder = engine::Folders::Content() / "Pages",
                   .settings = game::ServiceSettings::Get()}),
      gameServer(host, {.databaseFile = folder / "game_server.db",
                        .configuration = LoadServedConfiguration(PublishedConfigurationFile()),
                        .playerOfToken = [this](const std::string& token) { return cloud.PlayerOfToken(token); },
                        .now = std::move(now),
                        .allowsCheats = korvel::BuildInfo::Get()->cheats,
                        .purchasesOf = [this](const std::string& playerId) { return cloud.Purchases(playerId); }}) {}

std::string StandIns::PublishedConfigurationFile() {
    const bool isStarSystem = engine::Service<Publication>().progression == Progression::StarSystem;
    return isStarSystem ? "appConfigStarSystem.json" : "appConfig.json";
}

StandIns& StandIns::Start() {
    return engine::Service<StandIns>();
}

StandIns::StandIns() : m_device(UsableStateFolder()), m_fixedStepTime(FrameTime::UtcNow()) {
    const bool isFixedStep = FrameTime::IsFixedStep();
    // A fixed step starts where its launcher says, which is the moved time already.
    if (const TimeSpan shift = isFixedStep ? TimeSpan() : SavedClockShift(); shift > TimeSpan()) {
        m_clockShift = shift;
        FrameTime::ShiftWallClock(shift);
    }
    if (isFixedStep) engine::OnFrame(engine::FramePhase::Input).Add(this, &StandIns::KeepPace);
    if (!game::BackendSettings::Get().useStandIns) return;

    try {
        m_servers = std::make_unique<Servers>(StateFolder(), [this, isFixedStep] {
            // The fixed step's time is the device's, which has been moved already.
            return isFixedStep ? m_fixedStepTime.load() : SystemClock().UtcNow() + m_clockShift.load();
        });
    } catch (const DatabaseError& error) {
        // A full, broken or read-only disk: the game plays on its own save, as it does with no network.
        if (TakesNoWrite(StateFolder())) {
            Log::Warning(
                "The stand-in servers cannot keep their data in a folder that may only be read, so the game "
                "plays offline: {}",
                error.what());
        } else {
            Log::Error("The stand-in servers cannot keep their data, so the game plays offline: {}", error.what());
        }
        engine::Device::OverrideReachability(engine::NetworkReachability::NotReachable);
        return;
    }
    game::ServiceSettings& services = game::ServiceSettings::Get();
    const Path pages = engine::Folders::Content() / "Pages";
    m_device.browser->StandFor({PagesUrl(), services.webSiteUrl, pages});
    m_device.browser->StandFor({m_servers->host.Url() + "/site", services.webSiteUrl, pages});
    m_device.browser->StandFor(
        {m_servers->host.Url() + "/privacyweb", services.cloudUrl + "/privacyweb", pages, "privacy.html"});
    services.cloudUrl = m_servers->host.Url();
    services.webSiteUrl = m_servers->host.Url() + "/site";
    game::BackendSettings::Get().gameServerUrl = m_servers->host.Url() + std::string(GameServer::BASE_PATH);
}

void StandIns::AcceptTermsUnseen() {
    m_device.dialogs->scriptedAnswers["tos"] = 0;
}

void StandIns::MoveClock(TimeSpan by) {
    m_clockShift = m_clockShift.load() + by;
    FrameTime::ShiftWallClock(by);
    m_fixedStepTime = FrameTime::UtcNow();
    try {
        WriteFileAtomically(ClockShiftFile(),
                            std::to_string(static_cast<int64_t>(m_clockShift.load().TotalMilliseconds())));
    } catch (const std::exception& error) {
        Log::Error("The moved clock cannot be kept for the next launch: {}", error.what());
    }
}

void StandIns::KeepPace() {
    engine::WebRequest::WaitForAll(LONGEST_FRAME_WAIT_SECONDS);
    m_fixedStepTime = FrameTime::UtcNow();
}

}  // namespace quillby::standins
