#pragma once

#include <string>

#include "engine/application.h"

#include <atomic>
#include <memory>

#include "base/time.h"
#include "engine/scene/object.h"
#include "standins/cloud/cloud.h"
#include "standins/device/device.h"
#include "standins/game_server/game_server.h"
#include "standins/host/http_host.h"

namespace quillby::standins {

// Everything that the game talks to and does not own, run inside the process for as long as the application. Its state
// lies in the folder "standins" beside the saves.
//
// Under a fixed step each frame waits a little for requests that are under way, and the game server keeps the game's
// time, so that a run that goes as fast as it can meets no time-outs.
class StandIns : public engine::Object {
public:
    // The cloud and the game server, on one loopback port.
    struct Servers {
        Servers(const Path& folder, std::function<DateTime()> now);
        ~Servers() { host.Stop(); }

        HttpHost host;
        Cloud cloud;
        GameServer gameServer;
    };

    // Which of the content's two master configurations the cloud publishes and the game server plays by: the classic
    // one, where won levels open the quests, or the star system's. Each application starts with the classic one.
    enum class Progression { Classic, StarSystem };
    struct Publication {
        Progression progression = Progression::Classic;
    };

    // Plugs in the device, and starts the servers and points the game at them unless the settings name others. To be
    // called before the game is launched, once the build's configuration is settled; later calls only give the object.
    static StandIns& Start();
    // Before `Start`.
    static void Publish(Progression progression) { engine::Service<Publication>().progression = progression; }
    // "appConfig.json", or the star system's.
    static std::string PublishedConfigurationFile();

    StandIns();

    // Answers what a new player is asked, for runs that nobody watches.
    void AcceptTermsUnseen();

    // Moves the clock of the servers and the device's wall clock together, as if that much time had passed, so that
    // what the game reads off the device, such as offers and the league's results, agrees with the server.
    void MoveClock(TimeSpan by);

    Device& GetDevice() { return m_device; }
    // Null when the game uses other servers.
    Servers* GetServers() { return m_servers.get(); }

private:
    void KeepPace();

    Device m_device;
    std::atomic<DateTime> m_fixedStepTime;
    std::atomic<TimeSpan> m_clockShift;
    std::unique_ptr<Servers> m_servers;
};

}  // namespace quillby::standins
