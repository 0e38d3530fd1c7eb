/*
 * Runs the music engine's tick and the locked inbox that feeds it. A frame ticks twice, in Update,
 * followed by Direct, and in LateUpdate. A tick advances the clock, schedules the active songs,
 * takes in new ones, drops ended ones and then empties the inbox, so announced events and contexts
 * reach the subclass inside a tick, whichever thread sent them.
 */
#include "game/audio/mirlo/mirlo_core.h"

#include <mutex>

#include "engine/application.h"
#include "game/audio/mirlo/mirlo_overlay.h"

namespace quillby::game {
namespace {

constexpr float SHORTEST_CORE_STEP = 0.001f;

struct Inbox {
    int runNumber = 0;
    std::vector<MirloCore::GameEvent> announcedEvents;
    MirloCore::Contexts contextTimes;
    bool contextTimesUpdated = false;
    double updateTime = 0;  // Of the engine's last step; 0 until it has a base.
};

std::mutex inboxMutex;
Inbox sharedInbox;

// Runs `use` on the inbox under its lock. Every application starts with an empty one.
template <class Use>
auto WithInbox(Use use) {
    // The mutex is not recursive, so `use` must not call Announce, ContextStart or anything else
    // that comes back here.
    const std::scoped_lock lock(inboxMutex);
    // A static can outlive one run of the application, so a changed run number drops what the
    // former run left. The fields not named here take their defaults.
    if (sharedInbox.runNumber != Application::RunNumber()) sharedInbox = {Application::RunNumber()};
    return use(sharedInbox);
}

}  // namespace

void MirloCore::Describe(Fields<MirloCore>& fields) {
    fields.Base<Component>();
    FIELD(m_speedThreshold);
    FIELD(m_volumeThreshold);
    FIELD(m_layerAdaptation);
    FIELD(m_visualizationToggle);
}

void MirloCore::Announce(int announcedEventType, float parameter, std::string text) {
    WithInbox([&](Inbox& inbox) { inbox.announcedEvents.push_back({announcedEventType, parameter, std::move(text)}); });
}

void MirloCore::ContextStart(const std::string& context) {
    WithInbox([&](Inbox& inbox) {
        // A second start replaces the time and adds no second entry, so a single ContextEnd closes
        // the context.
        inbox.contextTimes[context] = static_cast<float>(inbox.updateTime);
        inbox.contextTimesUpdated = true;
    });
}

void MirloCore::ContextEnd(const std::string& context) {
    WithInbox([&](Inbox& inbox) {
        inbox.contextTimes.erase(context);
        inbox.contextTimesUpdated = true;
    });
}

void MirloCore::OnStart() {
    OnFrame(FramePhase::Update).Add(this, [this] {
        if (IsActiveAndEnabled()) Direct(MirloLogicUpdate());
    });
    OnFrame(FramePhase::LateUpdate).Add(this, [this] {
        if (IsActiveAndEnabled()) MirloLogicUpdate();
    });
}

void MirloCore::OnDisabled() {
    PauseVoices(true);
    // Makes the next tick take a new base; otherwise the whole time spent disabled would arrive as
    // one huge step.
    WithInbox([](Inbox& inbox) { inbox.updateTime = 0; });
}

void MirloCore::PauseVoices(bool paused) {
    for (const Song* song : m_activeSongs) {
        for (const auto& activation : song->m_activations) activation->m_voice.SetPaused(paused);
    }
}

float MirloCore::MirloLogicUpdate() {
    UpdateVisualization();
    const float step = AdvanceClock();
    if (step > 0) {
        m_tickedSongs = m_activeSongs;
        for (Song* song : m_tickedSongs) RunScheduler(*song, step);
    }
    // New songs join after the scheduler has run, so they are not moved by a step that began
    // before them. A song activated by a handler below waits until the next tick gets here.
    m_activeSongs.insert(m_activeSongs.end(), m_newActiveSongs.begin(), m_newActiveSongs.end());
    m_newActiveSongs.clear();
    // Drops the pointer only; the song's memory belongs to whoever activated it.
    std::erase_if(m_activeSongs, [](const Song* song) { return song->m_ended; });
    HandlePendingGameEvents();
    return step;
}

float MirloCore::AdvanceClock() {
    return WithInbox([now = Audio::Clock()](Inbox& inbox) {
        if (inbox.updateTime == 0) inbox.updateTime = now;
        // Subtracted as double and narrowed afterwards, so small steps stay precise late in a long
        // run.
        const auto step = static_cast<float>(now - inbox.updateTime);
        // The base is kept, so short steps add up: ticks 0.0006 s and 0.0012 s after it give 0 and
        // then 0.0012.
        if (step < SHORTEST_CORE_STEP) return 0.0f;
        inbox.updateTime = now;
        return step;
    });
}

// Takes everything out under the lock and handles it outside, so handlers may announce more, which
// waits for the next tick. Contexts go first, so that events are judged against the current ones.
void MirloCore::HandlePendingGameEvents() {
    std::vector<GameEvent> events;
    std::optional<Contexts> contexts;
    WithInbox([&](Inbox& inbox) {
        events.swap(inbox.announcedEvents);
        if (std::exchange(inbox.contextTimesUpdated, false)) contexts = inbox.contextTimes;
    });
    if (contexts) HandleUpdatedContexts(*contexts);
    for (const GameEvent& event : events) HandleGameEvent(event);
}

void MirloCore::UpdateVisualization() {
    // Clears the request as it is read, so one toggle acts in one tick. The first creates the
    // overlay, later ones show or hide it.
    if (!std::exchange(m_visualizationToggle, false)) return;
    if (m_overlay) {
        m_overlay->SetActive(!m_overlay->IsActiveSelf());
    } else {
        m_overlay = MirloOverlay::Create(this);
    }
}

COMPONENT(MirloContext);

void MirloContext::Describe(Fields<MirloContext>& fields) {
    fields.Base<Component>();
    FIELD(m_context);
}

void MirloContext::OnEnabled() {
    if (!Application::IsQuitting()) MirloCore::ContextStart(m_context);
}

void MirloContext::OnDisabled() {
    if (!Application::IsQuitting()) MirloCore::ContextEnd(m_context);
}

}  // namespace quillby::game
