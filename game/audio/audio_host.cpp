#include "game/audio/audio_host.h"

#include "game/audio/audio_analytics.h"
#include "game/audio/audio_utils.h"
#include "game/audio/audio_wrapper.h"
#include "game/audio/mirlo/mirlo_for_quillby.h"

namespace quillby::game {

void StartAudio() {
    const Ref<Component> host = AudioWrapper::Instance().As<Component>();
    if (!host || host->GetComponent<MirloForQuillby>()) return;
    AudioUtils::Instance()->UpdateVolumes();

    // TODO: once the player has logged in, give the director their mood (InitMusicMood). Until then only the main
    // title and the stingers play, unless the mood changes.
    host->AddComponent<MirloForQuillby>();
    // TODO: connect the reports to the analytics service, behind the login.
    host->AddComponent<AudioAnalytics>();
}

}  // namespace quillby::game
