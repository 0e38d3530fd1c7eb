#include "standins/device/system.h"

#include "standins/device/later.h"

namespace quillby::standins {

using engine::Application;

void Browser::Open(const std::string& url, engine::Callback<> closed) {
    opened.push_back(url);
    // The query may hold a token.
    const std::string address = url.substr(0, url.find('?'));
    engine::AtEndOfFrame([] { Application::Current().SetFocus(false); });
    m_dialogs.Show({"browser", "Link", "On a phone, this would open\n" + address, {"Back to the game"}}, [closed](int) {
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
                    {"OK"}},
                   {});
}

void Support::RequestUnreadMessageCount(bool) {
    AnswerLater(m_listener.onEvent, std::string("receivedUnreadMessageCount"),
                Json::MakeObject({{"count", unreadMessages}}));
}

}  // namespace quillby::standins
