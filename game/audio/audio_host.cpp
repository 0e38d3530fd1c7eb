/*
 * Sets up audio in two stages on the object that holds `AudioWrapper`. `StartAudio` adds the
 * components, and `ConnectAudioToPlayer` later gives them what depends on a login. The `OSManager`
 * methods only pass calls on to these and to `AudioUtils`.
 */
#include "game/audio/audio_host.h"

#include "game/audio/audio_analytics.h"
#include "game/audio/audio_utils.h"
#include "game/audio/audio_wrapper.h"
#include "game/audio/mirlo/mirlo_for_quillby.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/services/analytics/analytics.h"
#include "game/services/os_manager.h"

namespace quillby::game {
namespace {

void AfterLogin(Callback<> call) {
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization(std::move(call));
}

}  // namespace

void StartAudio() {
    const Ref<Component> host = AudioWrapper::Instance().As<Component>();
    // The director doubles as the mark that this has run, so a second call adds no second pair.
    if (!host || host->GetComponent<MirloForQuillby>()) return;
    AudioUtils::Instance()->UpdateVolumes();

    host->AddComponent<MirloForQuillby>();
    host->AddComponent<AudioAnalytics>();
}

void ConnectAudioToPlayer() {
    const Ref<Component> host = AudioWrapper::Instance().As<Component>();
    if (!host) return;
    const Ref<MirloForQuillby> director = host->GetComponent<MirloForQuillby>();
    // The player's mood is read inside the lambda, thus after the login and not when this is
    // called.
    AfterLogin({director, [director] { director->InitMusicMood(Player::Instance()->MusicMood()); }});
    // `StartAudio` must have added the analytics by now. `readDevice` is not given and keeps its
    // default, so the device counts as unmuted at volume 100.
    host->GetComponent<AudioAnalytics>()->Connect(
        {.report = {Analytics::Instance(), &Analytics::LogAudioSession}, .whenReady = &AfterLogin});
}

void OSManager::StartSound() {
    StartAudio();
}

void OSManager::ConnectSoundToPlayer() {
    ConnectAudioToPlayer();
}

void OSManager::UpdateSoundVolumes() {
    AudioUtils::Instance()->UpdateVolumes();
}

}  // namespace quillby::game
