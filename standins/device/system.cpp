#include "standins/device/system.h"

#include "engine/platform/window.h"
#include "framework/input/process_runner.h"
#include "standins/device/dialogs.h"
#include "standins/device/later.h"

namespace quillby::standins {
namespace {

bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("file:///");
}

// The text of the page's title, or nothing.
std::string TitleOf(const Path& page) {
    const std::optional<std::string> text = TryReadFile(page);
    if (!text) return {};
    const size_t start = text->find("<title>");
    const size_t end = start == std::string::npos ? start : text->find("</title>", start);
    return end == std::string::npos ? std::string() : text->substr(start + 7, end - start - 7);
}

}  // namespace

using engine::Application;

std::pair<std::string, std::string> Browser::Describe(const std::string& url) const {
    // The query may hold a token.
    const std::string address = url.substr(0, url.find('?'));
    for (const Stand& stand : m_stands) {
        if (!address.starts_with(stand.address)) continue;
        std::string path = address.substr(stand.address.size());
        if (!path.empty() && path.front() != '/') continue;
        std::string page = path.substr(path.find_last_of('/') + 1);
        if (page.empty() || page == "index.html") page = stand.index;
        if (page.find('.') == std::string::npos) page += ".html";
        std::string title = TitleOf(stand.folder / page);
        return {title.empty() ? "Link" : title, stand.makersAddress + path};
    }
    return {"Link", address};
}

bool Browser::OpenOnDesktop(const std::string& url, engine::Callback<> closed) {
    if (!engine::Window::IsOpen() || !IsWebAddress(url)) return false;
    // The opener ends at once on a desktop that opens pages by itself, and when its browser closes elsewhere; it
    // fails when it finds no browser at all.
    const auto opened = [this, url, closed, lifetime = std::weak_ptr<int>(m_lifetime)](int exitCode) {
        engine::PostToMainThread([this, url, closed, lifetime, exitCode] {
            if (!lifetime.lock()) return;
            if (exitCode == 0) return closed();
            Log::Warning("The desktop has no browser to open {}", url.substr(0, url.find('?')));
            ShowWhereItLeads(url, closed);
        });
    };
    if (korvel::ProcessRunner::StartProcess("xdg-open", {url}, opened)) return true;
    Log::Warning("The desktop cannot open {}", url.substr(0, url.find('?')));
    return false;
}

void Browser::Open(const std::string& url, engine::Callback<> closed) {
    opened.push_back(url);
    if (!OpenOnDesktop(url, closed)) ShowWhereItLeads(url, closed);
}

// The game loses the focus for as long as the dialog is up, as it would to a real browser.
void Browser::ShowWhereItLeads(const std::string& url, engine::Callback<> closed) {
    const auto [title, address] = Describe(url);
    engine::AtEndOfFrame([] { Application::Current().SetFocus(false); });
    // A desktop's answer can come while the dialog that opened the link is up again; the page stands above it.
    m_dialogs.ShowInFront({"browser", title, "This link leads to\n" + address, {"Back to the game"}, 0}, [closed](int) {
        Application::Current().SetFocus(true);
        closed();
    });
}

NotificationCenter::NotificationCenter() {
    engine::OnFrame(engine::FramePhase::Input).Add(this, &NotificationCenter::DeliverDue);
}

void NotificationCenter::Send(const game::LocalNotification& notification, const std::string& channelId) {
    scheduled.push_back({++m_lastId, notification, channelId});
}

void NotificationCenter::DeliverDue() {
    if (scheduled.empty()) return;
    const DateTime now = engine::FrameTime::WallClock().LocalNow();
    const auto due =
        std::ranges::find_if(scheduled, [&](const Scheduled& entry) { return entry.notification.fireTime <= now; });
    if (due == scheduled.end()) return;

    const Scheduled delivered = *due;
    scheduled.erase(due);
    if (!IsChannelEnabled(delivered.channelId)) return;
    Log::Info("Notification: {}", delivered.notification.title);
    Received(delivered.id);
}

void Support::ShowFAQs() {
    m_dialogs.Show({"support",
                    "Help",
                    "Swap two pieces to line up three or more. Longer lines make boosters, and two boosters swapped "
                    "together make a bigger bang. Energy comes back by itself.",
                    {"OK"},
                    0},
                   {});
}

void Support::RequestUnreadMessageCount(bool) {
    AnswerLater(m_listener.onEvent, std::string("receivedUnreadMessageCount"),
                Json::MakeObject({{"count", unreadMessages}}));
}

}  // namespace quillby::standins
