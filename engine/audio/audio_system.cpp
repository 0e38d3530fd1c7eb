/*
 * Keeps the sound catalogue and the running voices, and brings the voices to the audio device in
 * the frame's Audio phase. Play only adds a record; Update then opens its stream, feeds it gain,
 * pitch and pan, and drops the record once it has ended. Stops, pauses and seeks are flags on the
 * record, which Update answers with a fade before it lets the stream go. Without a device the same
 * records run on time alone, so voices still end.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "base/files.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "engine/animation/random.h"
#include "engine/application.h"
#include "engine/platform/folders.h"
#include "engine/scene/scene_object.h"

namespace quillby::engine {
namespace {

constexpr float FADE_SECONDS = 0.04f;
constexpr float SHORTEST_REPEAT_SECONDS = 0.04f;
constexpr float WIDEST_PAN = 0.3f;
constexpr float LOWEST_PITCH = 0.01f;
// A device that has been unplugged never finishes its streams.
constexpr float OVERDUE_SECONDS = 5;

ObjectId SceneObjectOf(Ref<SceneElement> host) {
    return host ? host->GetSceneObject().Identity() : ObjectId{};
}

}  // namespace

AudioSystem::AudioSystem() : m_folder(Folders::Content() / SOUND_FOLDER), m_updatedAt(Audio::Clock()) {
    // The catalogue is filled only here, so the SoundInfo pointers that voices hold stay valid.
    if (const std::optional<std::string> text = TryReadFile(m_folder / SOUND_CATALOG_FILE)) {
        Guarded([&] { m_catalog = FromJson<SoundCatalog>(*text, SOUND_CATALOG_FILE); });
    }
    OnFrame(FramePhase::Audio).Add(this, &AudioSystem::Update);
}

void AudioSystem::SetOutput(AudioOutput output) {
    // Streams go before their device, which must outlive them. The voices stay, and the next
    // Update reopens those still playing at their current time.
    for (RunningVoice& voice : m_voices) voice.stream.reset();
    m_device.reset();
    if (output == AudioOutput::Device) m_device = AudioDevice::OpenSpeakers();
    if (output == AudioOutput::Memory) m_device = AudioDevice::OpenMemory(Audio::SAMPLE_RATE);
    m_output = m_device ? output : AudioOutput::None;
    if (m_output != output) Log::Info("There is no audio device, so the game is silent");
}

const SoundInfo* AudioSystem::FindSound(std::string_view name) const {
    return FindValue(m_catalog, name);
}

RunningVoice* AudioSystem::FindVoice(uint64_t id) {
    // The pointer is good only until Play or Update changes the vector, which may move its voices.
    const auto found = std::ranges::find(m_voices, id, &RunningVoice::id);
    return found == m_voices.end() || found->isStopped ? nullptr : &*found;
}

std::vector<Voice> AudioSystem::Voices(std::string_view name, Ref<SceneElement> host) const {
    std::vector<Voice> voices;
    const SoundInfo* sound = FindSound(name);
    // A host that is gone still names the voices that outlive it, and never all of them.
    const ObjectId object = host ? SceneObjectOf(host) : host.Identity();
    for (const RunningVoice& voice : m_voices) {
        const bool isOnHost = host.Identity() == ObjectId{} || voice.host == object;
        if (voice.sound == sound && isOnHost && !voice.isStopped) voices.push_back(Voice(voice.id));
    }
    return voices;
}

Voice AudioSystem::Play(std::string_view name, const PlayOptions& options) {
    if (name.empty()) return {};
    played(name);
    const SoundInfo* sound = FindSound(name);
    if (!sound && !m_catalog.empty()) Log::Warning("There is no sound '{}'", name);
    if (!sound || !MakeRoomFor(*sound)) return {};

    RunningVoice& voice = m_voices.emplace_back();
    voice.id = ++m_lastId;
    voice.sound = sound;
    voice.group = name.starts_with("sfx/") ? AudioGroup::SFX : AudioGroup::MUSIC;
    voice.host = SceneObjectOf(options.host);
    voice.volume = options.volume;
    voice.pitch = options.pitch;
    // Twelve semitones double the speed: a draw of 12 gives 2, and -12 gives 0.5.
    if (sound->vary > 0) voice.detune = std::exp2(Random::Range(-sound->vary, sound->vary) / 12);
    // Taken once, so the voice keeps its place when the host moves or goes.
    if (options.host) voice.pan = PanOf(*options.host);
    return Voice(voice.id);
}

bool AudioSystem::MakeRoomFor(const SoundInfo& sound) {
    if (sound.voices <= 0) return true;
    RunningVoice* oldest = nullptr;
    int count = 0;
    for (RunningVoice& voice : m_voices) {
        if (voice.sound != &sound || voice.isStopped) continue;
        // A voice from this same frame still has time 0, so a second Play of a limited sound is
        // refused here.
        if (voice.time < SHORTEST_REPEAT_SECONDS && !voice.isPaused) return false;
        // Play appends and erasing keeps the order, so the first match is the oldest.
        if (count++ == 0) oldest = &voice;
    }
    // With a limit of 2 and two running, the older one fades out while the new one starts. It
    // stays in the list until its stream is gone, but is no longer counted.
    if (count >= sound.voices) oldest->isStopped = true;
    return true;
}

float AudioSystem::PanOf(const SceneElement& host) const {
    if (!listener) return 0;
    const Vec3 offset = host.GetTransform()->Position() - listener->GetTransform()->Position();
    // An offset of (3, 0, 4) has the direction x = 0.6, which is held to 0.3.
    return Clamp(offset.Normalized().x, -WIDEST_PAN, WIDEST_PAN);
}

void AudioSystem::Update() {
    // The clock stands still within a frame, so both calls agree whichever is made first.
    const double dt = Audio::Clock() - std::exchange(m_updatedAt, Audio::Clock());
    mixer.Advance(static_cast<float>(dt));
    for (RunningVoice& voice : m_voices) UpdateVoice(voice, static_cast<float>(dt));
    std::erase_if(m_voices, [](const RunningVoice& voice) { return voice.isStopped && !voice.stream; });
    if (m_output == AudioOutput::Memory) MixToMemory(dt);
}

void AudioSystem::UpdateVoice(RunningVoice& voice, float dt) {
    // The stream goes a frame after its fade has ended, when the mix has had time to follow.
    if (voice.fade == 0) voice.stream.reset();
    if (!voice.stream) {
        // A seek lands only here, once the old stream is gone; Feed then opens the new one at this
        // time.
        voice.time = std::exchange(voice.seekTo, std::nullopt).value_or(voice.time);
        if (voice.isPaused || voice.isStopped) return;
        voice.fade = 1;
    }
    const bool isLeaving = voice.isPaused || voice.isStopped || voice.seekTo;
    // At 0.016 seconds a frame the fade falls by 0.4 each time: 0.6, 0.2, 0. The next update drops
    // the stream.
    voice.fade = MoveTowards(voice.fade, isLeaving ? 0 : 1, dt / FADE_SECONDS);

    const bool goesOn = m_device ? Feed(voice) : voice.time < voice.sound->seconds;
    voice.time += dt * std::max(voice.pitch * voice.detune, LOWEST_PITCH);
    if (!goesOn || voice.time > voice.sound->seconds + OVERDUE_SECONDS) {
        voice.isStopped = true;
        voice.stream.reset();
    }
}

bool AudioSystem::Feed(RunningVoice& voice) {
    // If no stream comes of this, the result is false and UpdateVoice ends the voice.
    if (!voice.stream) Guarded([&] { voice.stream = m_device->OpenStream(m_folder / voice.sound->file, voice.time); });
    const float gain = std::max(voice.volume, 0.0f) * voice.fade * mixer.Gain(voice.group);
    return voice.stream && voice.stream->Update(gain, std::max(voice.pitch * voice.detune, LOWEST_PITCH), voice.pan);
}

void AudioSystem::MixToMemory(double dt) {
    // The fraction of a frame is carried over, so that no time is lost: 0.001 seconds are 44.1
    // frames, of which 44 are mixed now and 0.1 is owed.
    m_framesOwed += dt * Audio::SAMPLE_RATE;
    const auto frames = static_cast<size_t>(m_framesOwed);
    m_framesOwed -= static_cast<double>(frames);
    m_mix.resize(m_mix.size() + 2 * frames);
    m_device->Mix(std::span(m_mix).last(2 * frames));
}

}  // namespace quillby::engine
