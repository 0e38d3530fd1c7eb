#pragma once

#include <functional>
#include <string>

#include "base/ordered_map.h"
#include "engine/scene/callback.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace quillby::game {

// Measures how the player hears the game, and reports it every ten minutes and whenever the music's context changes.
class AudioAnalytics : public Component {
public:
    using Parameters = OrderedMap<std::string, std::string>;

    // What a platform knows of its speakers. A desktop tells nothing, which leaves these values.
    struct DeviceStatus {
        int mediaVolume = 100;
        bool isMuted = false;
        bool hasHeadphones = false;
    };

    struct Links {
        Callback<const Parameters&> report;
        // Runs a call once reports may be sent.
        Callback<Callback<>> whenReady = [](Callback<> call) { call(); };
        std::function<DeviceStatus()> readDevice = [] { return DeviceStatus(); };
    };

    void Connect(Links links) { m_links = std::move(links); }

    static void AnnounceGameContextChange(const std::string& newContext);
    // Reports the period so far and starts another. A report that throws leaves the period running.
    void Flush();
    void ResetSessionData() { m_period = {}; }

protected:
    void OnStart() override;

private:
    struct Period {
        float samples = 0;
        float sfxVolumeSum = 0;
        float musicVolumeSum = 0;
        float mediaVolumeSum = 0;
        float measuredTime = 0;
        float activeTime = 0;
        float mutedHardwareTime = 0;
        float mutedSfxTime = 0;
        float mutedMusicTime = 0;
        float headphonesTime = 0;
    };

    void Update();
    void SampleVolumes();
    void Count(float dt);

    Links m_links;
    DeviceStatus m_device;
    int m_samplesUntilDeviceRead = 0;
    float m_sfxLevel = 0;  // From 0 to 100.
    float m_musicLevel = 0;
    double m_updateTime = 0;
    float m_warmupTimer = 10;
    float m_flushTimer = 50;
    float m_secondsToNextSample = 0;
    float m_sessionTime = 0;
    Period m_period;
};

}  // namespace quillby::game
