/*
 * Checks sounds from the post to the mix. Some tests play voices directly and examine the samples
 * collected in memory, others post through AudioWrapper and look at the voices or the names
 * played, and the rest read the volumes that the switches, snapshots and presets leave in the
 * mixer. Time passes only through Wait, Step and PeakOver, so what is read straight after a call
 * shows its immediate effect. PeakOver discards the mix gathered before it, which keeps earlier
 * sounds out of its measure.
 */
#include "engine/ui/controls/button.h"
#include "game/audio/audio_analytics.h"
#include "game/audio/audio_host.h"
#include "game/audio/audio_mixer_wrapper.h"
#include "game/audio/audio_utils.h"
#include "game/audio/audio_wrapper.h"
#include "tests/game/audio/audio_fixture.h"

namespace quillby::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Sound = AudioFixture;

constexpr const char* SONG = "mirlo/runtime/songs/maintitle";
constexpr const char* JINGLE = "sfx/general/win";
// As a share of full scale, this is 80 dB down. It is a limit rather than zero, so that the faint
// remains of a fade still pass.
constexpr float SILENCE = 1e-4f;

TEST_F(Sound, EveryEffectAtOnceDoesNotClipAndEndsByItself) {
    Audio::SetOutput(AudioOutput::Memory);
    std::vector<Voice> voices;
    for (const std::string& name : Audio::Names("sfx/")) voices.push_back(Audio::Play(name));
    Wait(4);
    const std::vector<float> mix = Audio::TakeMix();
    // The limiter lets a peak touch full scale, but never holds the wave there.
    EXPECT_THAT(std::ranges::max(mix), testing::AllOf(testing::Gt(0.5), testing::Le(1)));
    int flatTops = 0;
    // Left and right samples alternate, so steps of two stay on one channel. With no sample beyond
    // 1, three in a row add up to 3 only if all are at full scale on the same side: 1, 1 and 0.9
    // make 2.9 and do not count.
    for (size_t i = 4; i < mix.size(); ++i) flatTops += std::abs(mix[i] + mix[i - 2] + mix[i - 4]) >= 3;
    EXPECT_EQ(flatTops, 0);
    // Four seconds have passed, so an effect that loops or runs longer would be caught here.
    EXPECT_TRUE(std::ranges::none_of(voices, &Voice::IsPlaying));
}

TEST_F(Sound, AVoiceKeepsTimeAlikeWithAndWithoutAnOutput) {
    for (const AudioOutput output : {AudioOutput::None, AudioOutput::Memory}) {
        Audio::SetOutput(output);
        const Voice voice = Audio::Play(SONG, {.pitch = 2});
        // The last 4 s of the song take 2 s at double pitch. The voice plays for 1 s and then 0.8
        // s, so it is still going at 1.8 s and has ended at 2.1 s. The 3.2 s of pause between them
        // must not count.
        voice.Seek(Audio::Length(SONG) - 4);
        Wait(1);
        voice.SetPaused(true);
        // A pause fades out rather than cutting off, so the silence is measured a moment later.
        Wait(0.2);
        EXPECT_LT(PeakOver(3), SILENCE);
        voice.SetPaused(false);
        Wait(0.8);
        EXPECT_TRUE(voice.IsPlaying());
        Wait(0.3);
        EXPECT_FALSE(voice.IsPlaying());
    }
}

TEST_F(Sound, SeekingAndStoppingDoNotClick) {
    Audio::SetOutput(AudioOutput::Memory);
    const auto steepestStep = [this](const std::function<void(Voice)>& disturb) {
        // Slowed right down, so that any sudden step stands out from the sound's own.
        const Voice voice = Audio::Play(SONG, {.pitch = 0.05f});
        voice.Seek(10);
        for (int i = 0; i < 4; ++i) {
            Wait(0.2);
            disturb(voice);
        }
        // The mix is taken only after this, so the start and the stop are measured along with the
        // four disturbances.
        voice.Stop();
        Wait(0.2);
        const std::vector<float> mix = Audio::TakeMix();
        float steepest = 0;
        // Compares neighbours on the same channel; the sample just before belongs to the other
        // one, and its difference would say nothing about a click.
        for (size_t i = 2; i < mix.size(); ++i) steepest = std::max(steepest, std::abs(mix[i] - mix[i - 2]));
        return steepest;
    };
    EXPECT_LT(steepestStep([](Voice voice) { voice.Seek(voice.Time() + 1.37f); }), 0.005);
    // The flag lives in the lambda and flips at each call, so the four calls pause, resume, pause
    // and resume, and the voice is playing again when it is stopped.
    EXPECT_LT(steepestStep([paused = false](Voice voice) mutable { voice.SetPaused(paused = !paused); }), 0.005);
}

TEST_F(Sound, RepeatsOfAnEffectAreThinnedOut) {
    for (int frame = 0; frame < 30; ++frame) {
        // Five posts in each of 30 frames make 150 within half a second. The first five give a
        // single voice, and all of them together leave three.
        for (int i = 0; i < 5; ++i) AudioWrapper::Instance()->PostEvent(JINGLE);
        if (frame == 0) EXPECT_EQ(Audio::Voices(JINGLE).size(), 1u);
        Step();
    }
    EXPECT_EQ(Audio::Voices(JINGLE).size(), 3u);
}

// Of the posts before the first check only the back button is heard. A silent button, the booster
// view's default click, an empty name, a sound's name posted with arguments and a button event
// posted without them all play nothing, and together they log a single error.
TEST_F(Sound, PostsReachScriptsOrSoundAfterTheirRealDelay) {
    const Ref<IAudioWrapper> audio = AudioWrapper::Instance();
    const auto click = [&](std::string name, ButtonSound sound) {
        audio->PostEventArgs("ButtonAudioEvent", ButtonAudioEventArgs(SceneObject::Create(std::move(name)), sound));
    };
    click("Back", ButtonSound::BackClick);
    click("Quiet", ButtonSound::Silent);
    click("PreGameBoosterView(Clone)", ButtonSound::DefaultClick);
    audio->PostEvent("");
    audio->PostEventArgs(JINGLE, AudioEventArgs(nullptr));
    audio->PostEvent("ButtonAudioEvent");
    EXPECT_THAT(TakePlayed(), ElementsAre("ui_back"));
    EXPECT_EQ(TakeErrors().size(), 1u);

    // With the game's clock stopped, only a delay counted in real time can still run out: nothing
    // is heard after 1.9 s, and the sound has come by 2.1 s.
    GameTimeManager::DefaultClock()->SetPaused(true);
    audio->PostEvent(JINGLE, 2);
    Wait(1.9);
    EXPECT_THAT(TakePlayed(), IsEmpty());
    Wait(0.2);
    EXPECT_THAT(TakePlayed(), ElementsAre("win"));
}

TEST_F(Sound, TheCurrentMusicIsResumedNotRestartedAndWaitsForItsHost) {
    const Ref<IAudioWrapper> audio = AudioWrapper::Instance();
    audio->PlayEventAudioMusic(SONG);
    audio->PauseEventAudioMusic();
    audio->PlayEventAudioMusic(SONG);
    Wait(1);
    // While the host is inactive its music stands still: two seconds pass, but the voice is only
    // one second in. That there is one voice shows that the second play resumed the paused song.
    Find("AudioManager")->SetActive(false);
    Wait(1);
    ASSERT_EQ(Audio::Voices(SONG).size(), 1u);
    EXPECT_NEAR(Audio::Voices(SONG)[0].Time(), 1, 0.05);
    // Other music replaces the current song at once, even with the host still inactive.
    audio->PlayEventAudioMusic(JINGLE);
    EXPECT_THAT(Audio::Voices(SONG), IsEmpty());
}

TEST_F(Sound, TheSwitchesSilenceTheirGroupsAndSurviveARestart) {
    const auto launch = [this] {
        Restart();
        Audio::SetOutput(AudioOutput::Memory);
        StartAudio();
        AudioWrapper::Instance()->PostEvent(JINGLE);
    };
    launch();
    AudioUtils::Instance()->SetSoundEnabled(false);
    // Effects are off by now, so what is heard is the music: one switch leaves the other group
    // alone.
    EXPECT_GT(PeakOver(2), 0.02);
    AudioUtils::Instance()->SetMusicEnabled(false);
    launch();
    EXPECT_LT(PeakOver(0.5), SILENCE);
    // The jingle posted at launch has been running unheard, so it sounds as soon as its group is
    // back. Music is still off and cannot be what is measured.
    AudioUtils::Instance()->SetSoundEnabled(true);
    EXPECT_GT(PeakOver(0.5), 0.02);

    // A file cut off in the middle counts as a whole as unreadable: both switches go back to on,
    // even the one whose value could still be read.
    WriteFile(AudioUtils::SaveFile(), R"({"soundEnabled": false, "musicEn)");
    AudioUtils::Instance()->Load();
    EXPECT_TRUE(AudioUtils::Instance()->IsSoundEnabled() && AudioUtils::Instance()->IsMusicEnabled());
}

TEST_F(Sound, TheSwitchesAndTheirHandlersSpeakOneScale) {
    // The two ways of switching always ask for opposite states, and the values alternate, so each
    // call has something to change. The volumes are read without a step between, and must already
    // be 0 or 1 in spite of the fade time.
    for (const bool on : {false, true, false, true}) {
        GameSpecificAudioMixer::SetMusicOn(on, AudioUtils::FADE_DURATION);
        GameSpecificAudioMixer::SetSoundOn(!on, AudioUtils::FADE_DURATION);
        EXPECT_EQ(Audio::Mixer().Volume(AudioGroup::MUSIC), on ? 1 : 0);
        EXPECT_EQ(Audio::Mixer().Volume(AudioGroup::SFX), on ? 0 : 1);
        AudioUtils::Instance()->SetMusicEnabled(!on);
        AudioUtils::Instance()->SetSoundEnabled(on);
        EXPECT_EQ(Audio::Mixer().Volume(AudioGroup::MUSIC), on ? 0 : 1);
        EXPECT_EQ(Audio::Mixer().Volume(AudioGroup::SFX), on ? 1 : 0);
    }
    // The handlers take decibels, at once: the fade time is carried along and not applied.
    AudioWrapper::Instance()->PostEventArgs("ToggleSFXMasterVolume",
                                            ToggleSFXMasterVolumeAudioEventArgs(nullptr, "SFX", -20, 2));
    // -20 dB is 10 to the power of -20/20, or 0.1.
    EXPECT_NEAR(Audio::Mixer().Volume(AudioGroup::SFX), 0.1, 1e-6);
}

TEST_F(Sound, AToggleFlipsItsSwitch) {
    Spawn(
        "Toggle: {Button: {}, AudioToggle: {audioType: Music, enabledGraphic: Lit, disabledGraphic: Dark}, "
        "/Lit: {}, /Dark: {}}");
    // The toggle needs a step to show the graphic that fits its switch; the hidden one is not
    // found by name.
    Step();
    EXPECT_FALSE(SceneObject::Find("Dark"));
    Find<Button>("Toggle")->InvokeClick();
    EXPECT_TRUE(SceneObject::Find("Dark") && !SceneObject::Find("Lit"));
    EXPECT_EQ(Audio::Mixer().Gain(AudioGroup::MUSIC), 0);
}

TEST_F(Sound, MixerParametersSnapshotsAndPresetsFadeTheGroups) {
    const Ref<IAudioWrapper> audio = AudioWrapper::Instance();
    const Ref<AudioMixerWrapper> mixer = Find<AudioMixerWrapper>("AudioManager");
    Audio::Mixer().DefineSnapshot("Hush", {-20, -40});
    mixer->SetParameter("MUSIC", -10, "", 2);
    // The two snapshots weigh the same, so SFX heads for -20 dB, the middle of -40 and 0, and is
    // at -10 after one of the two seconds. MUSIC is halfway to -10 by then.
    mixer->TransitionToSnapshots({{"Hush", "Default"}}, {{1, 1}}, "", 2);
    // An unknown name voids the whole call. Were its known half applied, with no fade time, SFX
    // would not be at -10 below.
    mixer->TransitionToSnapshots({{"Default", "Unknown"}}, {{1, 1}}, "", 0);
    Wait(1);
    EXPECT_NEAR(mixer->GetParameter("MUSIC"), -5, 0.1);
    EXPECT_NEAR(mixer->GetParameter("SFX"), -10, 0.1);

    mixer->ClearAllParameters();
    mixer->TransitionToSnapshot("Default", "", 0);
    // The preset holds for one second: at 0.9 s the music is still at Hush's -20 dB, a gain of
    // 0.1, and at 1.1 s it is back at exactly 1.
    audio->AddEventAudioPreset("Hush", 1);
    Wait(0.9);
    EXPECT_NEAR(Audio::Mixer().Gain(AudioGroup::MUSIC), 0.1, 0.001);
    Wait(0.2);
    EXPECT_EQ(Audio::Mixer().Gain(AudioGroup::MUSIC), 1);
}

TEST_F(Sound, ListeningIsReportedAfterAMinuteAndWhenTheContextChanges) {
    std::vector<AudioAnalytics::Parameters> reports;
    SceneObject::Create("Analytics")
        ->AddComponent<AudioAnalytics>()
        ->Connect({.report = [&](const AudioAnalytics::Parameters& report) { reports.push_back(report); }});
    Wait(35);
    Audio::Mixer().SetMuted(AudioGroup::SFX, true);
    Wait(24);
    EXPECT_THAT(reports, IsEmpty());
    Wait(6.5);
    AudioAnalytics::AnnounceGameContextChange("ingame");
    Wait(5);

    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].at("audio_measured_time"), "50");
    // The 50 s fit a count that begins ten seconds in: effects are heard from 10 to 35 s and muted
    // from 35 to 60 s, so the average is half the full volume, with 25 s muted.
    EXPECT_NEAR(std::stoi(reports[0].at("avg_sfx_volume")), 50, 1);
    EXPECT_NEAR(std::stoi(reports[0].at("muted_sfx_time")), 25, 1);
    EXPECT_EQ(reports[1].at("audio_measured_time"), "5");
    EXPECT_EQ(reports[1].at("session_time"), "55");
    // The report covers the time before the change, so it carries the old context and only the 5 s
    // since the first report, while the session time adds up both.
    EXPECT_EQ(reports[1].at("game_context"), "menu");
}

}  // namespace
}  // namespace quillby::game
