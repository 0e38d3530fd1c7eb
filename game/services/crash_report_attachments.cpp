/*
 * Connects the game to the device's crash reporter and writes the text attached to its reports.
 * OnStart registers a plain function as the provider, which calls the static DescribeContext
 * whenever the reporter asks, so no component instance is needed to build the text. The customer's
 * id is passed on separately, at start and again when the session is initialized.
 */
#include "game/services/crash_report_attachments.h"

#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/services/device_services.h"
#include "game/services/game_events.h"
#include "game/services/screen_context.h"
#include "shared/config/board/level_configuration.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {
namespace {

// The game is in an unknown state by now, and one value that cannot be had must not cost the rest.
template <class Read>
void WriteValue(std::string& context, std::string_view name, Read read) {
    // The name is written before the read is tried, so a value that throws leaves its line with
    // nothing after the colon, and the next one still starts on a new line.
    context += fmt::format("{}: ", name);
    try {
        context += fmt::format("{}", read());
    } catch (const std::exception&) {
    }
    context += '\n';
}

std::vector<ICrashReporter::Attachment> GetErrorAttachments() {
    return {{CrashReportAttachments::FILE_NAME, CrashReportAttachments::DescribeContext()}};
}

}  // namespace

COMPONENT(CrashReportAttachments);

void CrashReportAttachments::OnStart() {
    ICrashReporter* reporter = DeviceServices::Get().crashReporter;
    // Without a reporter nothing is registered, so the event handler never runs on such a device.
    if (!reporter) return;
    reporter->ReportUnhandledExceptions(true);
    reporter->SetAttachmentProvider(GetErrorAttachments);
    // Called directly because the customer's id may be known already; the registration below
    // covers an id that comes with a later session.
    VantorSessionInitialized();
    EventManager::Register<GameEvents::VantorSessionInitialized>(this,
                                                                 &CrashReportAttachments::VantorSessionInitialized);
}

void CrashReportAttachments::OnDestroyed() {
    if (ICrashReporter* reporter = DeviceServices::Get().crashReporter) reporter->SetAttachmentProvider({});
}

// Uses the reporter unchecked, relying on OnStart having found one. An empty id is not passed on.
void CrashReportAttachments::VantorSessionInitialized() {
    const std::string customerId = Player::Instance()->CustomerId();
    if (!customerId.empty()) DeviceServices::Get().crashReporter->SetUserId(customerId);
}

std::string CrashReportAttachments::DescribeContext() {
    const Ref<SessionManager> session = SessionManager::ExistingInstance();
    const Ref<Player> player = Player::ExistingInstance();
    const ScreenContext screen = ScreenContext::Current();

    std::string context;
    WriteValue(context, "Vantor-Env", [] { return BuildInfo::Get()->serverEnvironment; });
    if (session && session->IsSessionInitialized())
        WriteValue(context, "CustomerID", [&] { return player->CustomerId(); });
    // -1 stands for progress that is not available, because there is no player or no meta game
    // yet.
    WriteValue(context, "SagaProgress", [&] { return player && player->MetaGame() ? player->SagaProgress() : -1; });
    WriteValue(context, "Scene", [&] { return screen.sceneName; });
    if (const rules::Gamelogic* gamelogic = screen.Gamelogic()) {
        WriteValue(context, "LevelName", [&] { return gamelogic->LevelConfiguration().name; });
        // inputLog is passed as the callable itself, so it runs inside WriteValue's try block.
        WriteValue(context, "InputLog", screen.level->inputLog);
    }
    return context;
}

}  // namespace quillby::game
