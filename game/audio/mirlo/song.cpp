/*
 * Moves the engine's changing values along in time and ties a song's items to their parts and
 * layers. Until UpdateReferences has run, an item has no layer, and its volume and speed getters
 * return their fallback. Item lengths scale with the song's tempo, which feeds both an
 * Activation's clock, fixed when it is constructed, and the song's prediction length.
 */
#include "game/audio/mirlo/song.h"

#include <algorithm>
#include <cmath>

namespace quillby::game::mirlo {
namespace {

constexpr float LINGER_SECONDS = 5;

}  // namespace

void ChangingParameter::UpdateWithTime(float dt) {
    float step = std::min(dt, m_maximumTimeStep);
    if (m_startDelaySeconds > 0) {
        // The delay uses up the step first. With 0.04 s of delay left, a step of 0.1 s leaves 0.06
        // s for the transition.
        const float waited = std::min(step, m_startDelaySeconds);
        m_startDelaySeconds -= waited;
        step -= waited;
    }
    if ((step <= 0 && m_transition_seconds > 0) || m_current_value == m_target_value) return;
    const bool arrives = m_transition_seconds <= 0 || step >= m_transition_seconds;
    // The fraction is of the time still left, which keeps the motion linear: from 1 to 0 over 1 s
    // in steps of 0.1 s, the value reaches 0.9, then 0.1 / 0.9 of the way on, 0.8.
    m_current_value =
        arrives ? m_target_value : std::lerp(m_current_value, m_target_value, step / m_transition_seconds);
    m_transition_seconds = std::max(m_transition_seconds - step, 0.0f);
}

void ChangingParameter::SetTransition(float newTarget, float transitionSeconds, float startDelaySeconds) {
    const bool isSooner = transitionSeconds + startDelaySeconds < m_transition_seconds + m_startDelaySeconds;
    if (newTarget == m_target_value && !isSooner) return;
    m_target_value = newTarget;
    m_transition_seconds = transitionSeconds;
    m_startDelaySeconds = startDelaySeconds;
    if (transitionSeconds <= 0) m_current_value = newTarget;
}

float ChangingParameter::GetPredictedValue(float secondsAhead) const {
    // Coming first, this also keeps a zero divisor out of the last line.
    if (m_transition_seconds <= secondsAhead) return m_target_value;
    if (secondsAhead <= 0) return m_current_value;
    return std::lerp(m_current_value, m_target_value, secondsAhead / m_transition_seconds);
}

float MusicItem::GetAdjustedLengthFactor(const Song& song) const {
    // An item made at 120 beats a minute gets factor 2 in a song at 60, so it lasts twice as long.
    return m_reference_tempo > 0 && song.m_tempo > 0 ? m_reference_tempo / song.m_tempo : 1;
}

int MusicItem::GetBeatsPerBar(const Song& song) const {
    return m_beats_per_bar_override != 0 ? m_beats_per_bar_override : song.m_beats_per_bar;
}

float MusicItem::GetCurrentVerticalLayerVolume(float fallback) const {
    return m_verticalLayer ? m_verticalLayer->m_volume.m_current_value : fallback;
}

float MusicItem::GetCurrentVerticalLayerSpeed(float fallback) const {
    return m_verticalLayer ? m_verticalLayer->m_speed.m_current_value : fallback;
}

// With a head of 2 s and a delay of 1 s the clock starts at -3; a body of 8 s and a tail of 2 s
// put death at 15.
Activation::Activation(const Song& song, std::string audioEventName, float delayToHead, const MusicItem& item,
                       int layerSerialNumber, float activationItemVolume)
    : m_item(&item),
      m_serialNumber(layerSerialNumber),
      m_audioEvent(std::move(audioEventName)),
      m_currentTime(-item.GetHeadLengthAdjusted(song) - delayToHead),
      m_deathTime(item.GetBodyLengthAdjusted(song) + item.GetTailLengthAdjusted(song) + LINGER_SECONDS),
      m_volume(activationItemVolume) {}

void Song::UpdateReferences() {
    for (HorizontalPart& part : m_horizontalParts) part.m_items.clear();
    for (VerticalLayer& layer : m_verticalLayers) layer.m_items.clear();

    float longestHead = 0;
    int index = 0;
    for (MusicItem& item : m_items) {
        item.m_itemIndex = index++;
        longestHead = std::max(longestHead, item.GetHeadLengthAdjusted(*this));

        // An index of 3 with one part present adds parts 1 to 3. Growing a deque at its end leaves
        // its elements in place, so pointers handed out earlier stay valid.
        while (std::ssize(m_horizontalParts) <= item.m_horizontalIndex) {
            m_horizontalParts.push_back({static_cast<int>(m_horizontalParts.size())});
        }
        item.m_horizontalPart = item.m_horizontalIndex < 0 ? nullptr : &m_horizontalParts[item.m_horizontalIndex];
        if (item.m_horizontalPart) item.m_horizontalPart->m_items.push_back(&item);

        const auto layer =
            std::ranges::find(m_verticalLayers, item.m_verticalLayerName, &VerticalLayer::m_verticalLayerName);
        item.m_verticalLayer = layer != m_verticalLayers.end() ? &*layer : &m_verticalLayers.emplace_back();
        item.m_verticalLayer->m_verticalLayerName = item.m_verticalLayerName;
        item.m_verticalLayer->m_items.push_back(&item);
    }
    m_predictionLength = longestHead + m_predictionLengthAddition;
}

}  // namespace quillby::game::mirlo
