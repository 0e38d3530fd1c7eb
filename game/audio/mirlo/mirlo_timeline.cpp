/*
 * Turns the active songs into coloured boxes and labels, rebuilt from nothing by each Lay that is
 * not hidden. Lay goes down the page song by song and layer by layer, and LayActivation scans an
 * activation pixel by pixel through ColumnAt, joining columns that look alike into one box. The
 * middle of the width is the present, with the past to the left and predictions to the right. Past
 * volumes come from samples that earlier calls stored in the activation, so the history depends on
 * Lay being called regularly.
 */
#include "game/audio/mirlo/mirlo_timeline.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/audio/mirlo/mirlo_audio_event_automator.h"

namespace quillby::game::mirlo {
namespace {

using engine::Color;
using enum VisualizationMode;

constexpr float HEADER_HEIGHT = 50;
constexpr float ROW_HEIGHT = 100;
constexpr float BAR_HEIGHT = 0.6f * ROW_HEIGHT;
constexpr float LANE_STEP = 0.39f * ROW_HEIGHT / 5;
constexpr float SIDE_MARGIN = 10;
constexpr float EDGE_MARGIN = 25;
constexpr float MARK_WIDTH = 2;
constexpr float HEIGHT_WHILE_HIDDEN = 200;
constexpr float SAMPLES_PER_SECOND = 10;
constexpr float VISIBLE_CHANGE = 0.02f;
// Negative, so that AddSegment can tell silence met during play, drawn black, from a predicted
// volume of 0, drawn dark red.
constexpr float SILENCE_MARK = -0.5f;

float PredictedLayerVolume(const MusicItem& item, float secondsAhead) {
    return item.m_verticalLayer ? item.m_verticalLayer->m_volume.GetPredictedValue(secondsAhead) : 1;
}

}  // namespace

void Timeline::ToggleHidden() {
    m_mode = m_mode == HIDDEN ? m_shownMode : HIDDEN;
    // Lay measures no height while hidden, so this figure places the first layout at the bottom
    // after the timeline returns.
    if (m_mode == HIDDEN) m_previousHeight = HEIGHT_WHILE_HIDDEN;
}

// Pressing again while the margin is shown drops it, and a further press brings it back.
void Timeline::ShowAtTop() {
    Choose(m_mode == SMALL_UP_WITH_MARGIN ? SMALL_UP : SMALL_UP_WITH_MARGIN);
}

void Timeline::ShowAtBottom() {
    Choose(m_mode == SMALL_DOWN_WITH_MARGIN ? SMALL_DOWN : SMALL_DOWN_WITH_MARGIN);
}

// The bottom modes need the height before the rows are laid, so they use that of the previous
// layout, and a change in height moves the top one call later. On a screen of 1080, a height of
// 200 with the margin starts at 855.
float Timeline::StartY(float screenHeight) const {
    if (m_mode == SMALL_DOWN) return screenHeight - m_previousHeight;
    if (m_mode == SMALL_DOWN_WITH_MARGIN) return screenHeight - EDGE_MARGIN - m_previousHeight;
    return m_mode == SMALL_UP_WITH_MARGIN ? EDGE_MARGIN : 0;
}

void Timeline::Lay(std::span<Song* const> songs, const std::string& layerAdaptation, engine::Vec2 screen) {
    m_boxes.clear();
    m_labels.clear();
    if (m_mode == HIDDEN) return;
    m_width = screen.x;
    m_scale = m_mode == FULL ? 1 : 0.5f;

    const float top = StartY(screen.y);
    float y = top;
    for (const Song* song : songs) {
        const std::string adaptation = layerAdaptation.empty() ? "" : fmt::format(" ({})", layerAdaptation);
        m_labels.push_back({{SIDE_MARGIN, y}, 28 * m_scale, song->m_name + adaptation});
        y += HEADER_HEIGHT * m_scale;
        AddSeparator(y);
        for (const VerticalLayer& layer : song->m_verticalLayers) {
            if (layer.m_activationCounter == 0) continue;
            LayRow(*song, layer, y);
            y += ROW_HEIGHT * m_scale;
        }
    }
    m_previousHeight = y - top;
}

// The line lies just above y: at full scale, y = 50 gives a box from 46 to 50.
void Timeline::AddSeparator(float y) {
    const float thickness = 4 * m_scale;
    m_boxes.push_back({{SIDE_MARGIN, y - thickness, m_width - 2 * SIDE_MARGIN, thickness}, Color::GRAY});
}

void Timeline::LayRow(const Song& song, const VerticalLayer& layer, float y) {
    AddSeparator(y + ROW_HEIGHT * m_scale);
    m_labels.push_back({{SIDE_MARGIN, y}, 24 * m_scale, layer.m_verticalLayerName});
    m_boxes.push_back({{m_width / 2, y, MARK_WIDTH, ROW_HEIGHT * m_scale}, Color::BLACK});
    for (const auto& activation : song.m_activations) {
        if (activation->m_item->m_verticalLayer == &layer) LayActivation(song, *activation, y);
    }
}

void Timeline::LayActivation(const Song& song, Activation& activation, float rowY) {
    const MusicItem& item = *activation.m_item;
    // Four lanes keep overlapping activations apart. At full scale they start 7.8 to 31.2 below
    // the row's top, so a bar of 60 ends at 91.2 at the latest, within the row of 100.
    const float y = rowY + LANE_STEP * m_scale * static_cast<float>(activation.m_serialNumber % 4 + 1);
    const float length = activation.TimeFromHead(song) + activation.TimeToTailEnd(song);
    activation.m_volumeVisualizationSamples.resize(engine::CeilToInt(length * SAMPLES_PER_SECOND),
                                                   activation.m_volume.m_used_value);

    const float right = m_width - SIDE_MARGIN;
    float left = SIDE_MARGIN;
    Column segment = ColumnAt(song, activation, left);
    for (float x = left + 1; x <= right; ++x) {
        const Column column = ColumnAt(song, activation, x);
        // The comparison is with the segment's first column and not the neighbour, so a slow fade
        // still splits: from 1.0, a volume of 0.99 joins and 0.97 starts a new box. The last
        // column always closes the segment.
        const bool looksAlike = column.height == segment.height && column.beat == segment.beat &&
                                column.isPast == segment.isPast &&
                                std::abs(column.volume - segment.volume) <= VISIBLE_CHANGE;
        if (looksAlike && x + 1 <= right) continue;
        AddSegment(segment, left, x, y);
        if (column.beat != segment.beat) {
            const int beatsPerBar = item.GetBeatsPerBar(song);
            // With four beats to the bar, beats 0, 4 and 8 get a full line and the others half of
            // one.
            const bool startsBar = beatsPerBar <= 0 || column.beat % beatsPerBar == 0;
            m_boxes.push_back({{x - MARK_WIDTH, y, MARK_WIDTH, column.height * (startsBar ? 1 : 0.5f)}, Color::BLACK});
        }
        segment = column;
        left = x;
    }

    std::string_view name = activation.m_audioEvent;
    if (name.starts_with(MirloAudioEventAutomator::EVENT_PREFIX))
        name.remove_prefix(MirloAudioEventAutomator::EVENT_PREFIX.size());
    const float bodyStart = m_width / 2 - activation.m_currentTime * PIXELS_PER_SECOND;
    // The name moves with the start of the body but stops at x = 30, so it stays readable once
    // that start has left the screen.
    m_labels.push_back({{std::max(bodyStart + 20, 30.0f), y},
                        24 * m_scale,
                        fmt::format("{}:{}", item.m_horizontalIndex, name.empty() ? "?" : name)});
}

Timeline::Column Timeline::ColumnAt(const Song& song, Activation& activation, float x) const {
    const MusicItem& item = *activation.m_item;
    const float ahead = (x - m_width / 2) / PIXELS_PER_SECOND;
    const float time = activation.m_currentTime + ahead;
    const float fromHead = activation.TimeFromHead(song) + ahead;
    Column column{.isPast = ahead < 0};
    // Rounding down puts the time just before the body in beat -1 rather than in beat 0.
    if (song.m_tempo > 0) column.beat = engine::FloorToInt(time / song.GetBeatLength(1));
    if (fromHead < 0) return column;

    if (ahead >= activation.TimeToTailEnd(song)) {
        // A tail still to come in a song that is not closing leaves a thin strip behind it, which
        // shows the layer's predicted volume.
        if (activation.TimeToTailEnd(song) <= 0 || song.m_closing) return column;
        column.height = 0.1f * BAR_HEIGHT * m_scale;
        column.volume = PredictedLayerVolume(item, ahead);
        return column;
    }

    column.isSounding = true;
    // At full scale the head is 18 high, the body 60 and the tail 15.
    column.height = BAR_HEIGHT * m_scale * (time < 0 ? 0.3f : ahead < activation.TimeToTailStart(song) ? 1 : 0.25f);
    std::vector<float>& samples = activation.m_volumeVisualizationSamples;
    // A sample exists here, because a column between head and tail end means a positive length,
    // which LayActivation rounded up. At 2.37 seconds from the head the index is 23.
    float& sample = samples[std::min(static_cast<size_t>(fromHead * SAMPLES_PER_SECOND), samples.size() - 1)];
    // From a tenth of a second ahead the prediction is stored, and nearer than that the volume in
    // use replaces it. Columns in the past only read, so they keep what was last written.
    if (ahead >= 1 / SAMPLES_PER_SECOND) {
        sample = activation.m_volume.GetPredictedValue(ahead) * PredictedLayerVolume(item, ahead);
    } else if (ahead >= 0) {
        sample = activation.m_volume.m_used_value > 0 ? activation.m_volume.m_used_value : SILENCE_MARK;
    }
    column.volume = sample;
    return column;
}

// Sounding parts run from red to yellow as the volume rises, with the past more opaque than the
// future; the strip after the tail is grey.
void Timeline::AddSegment(const Column& column, float left, float right, float y) {
    if (column.height <= 0) return;
    const float volume = column.volume;
    Color color{volume, volume, volume, 0.5f};
    if (column.isSounding) {
        color = volume < 0 ? Color::BLACK : Color{volume > 0 ? 1 : 0.5f, volume, 0};
        color.a = column.isPast ? 0.5f : 0.25f;
    }
    m_boxes.push_back({{left, y, right - left, column.height}, color});
}

}  // namespace quillby::game::mirlo
