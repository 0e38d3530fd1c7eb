/*
 * Hands out the wrapper that sounds are posted to and makes an EventAudioWrapper when there is
 * none. That component registers itself through SetInstance in its OnAwake, so later calls find it
 * in the slot. The optional middleware methods get default bodies that log a warning and do
 * nothing else.
 */
#include "game/audio/audio_wrapper.h"

#include "base/log.h"
#include "engine/application.h"
#include "game/audio/event_audio_wrapper.h"

namespace quillby::game {
namespace {

struct WrapperSlot {
    Ref<IAudioWrapper> current;
    // Belongs to no scene object, so OnAwake does not run on it and m_initiated stays false:
    // methods that check the flag return at once.
    EventAudioWrapper neverWoken;
};

void WarnAboutBanks() {
    Log::Warning("This method belongs to a bank-based audio middleware, but the event-based one is in use.");
}

void WarnAboutTiers() {
    Log::Warning("This method belongs to a tiered-music middleware, which is not implemented.");
}

}  // namespace

Ref<IAudioWrapper> AudioWrapper::Instance() {
    WrapperSlot& slot = Service<WrapperSlot>();
    if (slot.current) return slot.current;
    // Comes after the test for a current wrapper, so a living one still serves during shutdown,
    // but no new "AudioManager" is made then.
    if (Application::IsQuitting()) return &slot.neverWoken;
    return SceneObject::Create("AudioManager")->AddComponent<EventAudioWrapper>();
}

void AudioWrapper::SetInstance(Ref<IAudioWrapper> wrapper) {
    Service<WrapperSlot>().current = wrapper;
}

void IAudioWrapper::PauseEvent(std::string_view, int) {
    WarnAboutBanks();
}

void IAudioWrapper::StopEvent(std::string_view, Ref<SceneElement>, int) {
    WarnAboutBanks();
}

void IAudioWrapper::ResumeEvent(std::string_view, int) {
    WarnAboutBanks();
}

void IAudioWrapper::LoadBank(std::string_view) {
    WarnAboutBanks();
}

void IAudioWrapper::UnLoadBank(std::string_view) {
    WarnAboutBanks();
}

void IAudioWrapper::ClearBanks() {
    WarnAboutBanks();
}

void IAudioWrapper::SwitchState(std::string_view, std::string_view, Ref<SceneElement>) {
    WarnAboutBanks();
}

void IAudioWrapper::SetParameter(std::string_view, float) {
    WarnAboutBanks();
}

void IAudioWrapper::RunTieredActionPreset(std::string_view, bool) {
    WarnAboutTiers();
}

void IAudioWrapper::SetTieredLevel(int, std::string_view, std::string_view) {
    WarnAboutTiers();
}

void IAudioWrapper::PlayTieredStinger(std::string_view, int) {
    WarnAboutTiers();
}

void PostSound(std::string_view name, Ref<SceneElement> source, float delay) {
    // Tested before Instance is called, so an empty name does not create the wrapper either.
    if (!name.empty()) AudioWrapper::Instance()->PostEvent(name, source, delay);
}

}  // namespace quillby::game
