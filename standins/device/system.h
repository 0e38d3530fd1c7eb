#pragma once

#include <memory>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/files.h"
#include "game/services/device_services.h"

namespace quillby::standins {

class Dialogs;

// In a window on the desktop, opens web pages in the desktop's own browser. Elsewhere, and for an app's link, the
// dialog "browser" says where a link leads; the game loses the focus for as long as that is up, as it would to a real
// browser. A page that the stand-ins serve in place of the maker's is named there by its title and by the maker's
// address for it, since the player has no use for a file or a port of this machine.
class Browser : public game::IBrowser {
public:
    // The pages under `address` stand for those under `makersAddress`, and are the files of `folder`; `index` is
    // the file of the address itself.
    struct Stand {
        std::string address;
        std::string makersAddress;
        Path folder;
        std::string index = "index.html";
    };

    explicit Browser(Dialogs& dialogs) : m_dialogs(dialogs) {}

    void Open(const std::string& url, engine::Callback<> closed) override;
    void StandFor(Stand stand) { m_stands.push_back(std::move(stand)); }

    // The dialog's title and where it says that the link leads.
    std::pair<std::string, std::string> Describe(const std::string& url) const;

    std::vector<std::string> opened;

private:
    // False when it is no desktop's window or no web page; a desktop that turns out to have no browser shows the
    // dialog after all.
    bool OpenOnDesktop(const std::string& url, engine::Callback<> closed);
    void ShowWhereItLeads(const std::string& url, engine::Callback<> closed);

    Dialogs& m_dialogs;
    std::vector<Stand> m_stands;
    // Tells the desktop's answer, which comes on a thread of its own, whether the browser is still there.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

// Keeps notifications until they are due, and then logs them.
class NotificationCenter : public engine::Object, public game::INotificationCenter {
public:
    struct Scheduled {
        int id = 0;
        game::LocalNotification notification;
        std::string channelId;
    };

    NotificationCenter();

    void RegisterChannel(const game::NotificationChannel&) override {}
    bool IsChannelEnabled(const std::string& channelId) const override { return !disabledChannels.contains(channelId); }
    void Send(const game::LocalNotification& notification, const std::string& channelId) override;
    void CancelAll() override { scheduled.clear(); }

    // What the player has turned off in the device's settings.
    std::set<std::string> disabledChannels;
    std::vector<Scheduled> scheduled;

private:
    void DeliverDue();

    int m_lastId = 0;
};

// Customer support, as far as one page of help in the dialog "support" goes.
class Support : public game::ISupportService {
public:
    explicit Support(game::INativeDialogs& dialogs) : m_dialogs(dialogs) {}

    void Install(const std::string&, const std::string&, Listener listener) override {
        m_listener = std::move(listener);
    }
    void Login(const std::map<std::string, std::string>& data) override { userData = data; }
    void ShowFAQs() override;
    void RequestUnreadMessageCount(bool fetchFromServer) override;

    int64_t unreadMessages = 0;
    std::map<std::string, std::string> userData;

private:
    game::INativeDialogs& m_dialogs;
    Listener m_listener;
};

}  // namespace quillby::standins
