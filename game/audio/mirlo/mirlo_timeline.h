#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math.h"
#include "game/audio/mirlo/song.h"

namespace quillby::game::mirlo {

enum class VisualizationMode { HIDDEN, FULL, SMALL_UP, SMALL_UP_WITH_MARGIN, SMALL_DOWN, SMALL_DOWN_WITH_MARGIN };

// Lays out the developer's picture of the music engine: a band for each song, a row for each layer, and in it the
// activations as bars on a time axis whose middle is now. It measures from the top left of the screen.
class Timeline {
public:
    static constexpr float PIXELS_PER_SECOND = 50;

    struct Box {
        engine::Rect rect;
        engine::Color color;
    };
    struct Label {
        engine::Vec2 position;
        float fontSize;
        std::string text;
    };

    VisualizationMode Mode() const { return m_mode; }
    void ToggleHidden();
    void ShowFull() { Choose(VisualizationMode::FULL); }
    // These alternate between a margin and none.
    void ShowAtTop();
    void ShowAtBottom();

    // It also records the activations' volumes, to draw their past from.
    void Lay(std::span<Song* const> songs, const std::string& layerAdaptation, engine::Vec2 screen);
    std::span<const Box> Boxes() const { return m_boxes; }
    std::span<const Label> Labels() const { return m_labels; }

private:
    // What one pixel's width of an activation looks like.
    struct Column {
        float height = 0;
        float volume = 0;
        int beat = 0;
        bool isSounding = false;
        bool isPast = false;
    };

    void Choose(VisualizationMode mode) { m_mode = m_shownMode = mode; }
    float StartY(float screenHeight) const;
    void AddSeparator(float y);
    void LayRow(const Song& song, const VerticalLayer& layer, float y);
    void LayActivation(const Song& song, Activation& activation, float rowY);
    Column ColumnAt(const Song& song, Activation& activation, float x) const;
    void AddSegment(const Column& column, float left, float right, float y);

    VisualizationMode m_mode = VisualizationMode::FULL;
    VisualizationMode m_shownMode = VisualizationMode::FULL;
    float m_previousHeight = 0;
    float m_width = 0;
    float m_scale = 1;
    std::vector<Box> m_boxes;
    std::vector<Label> m_labels;
};

}  // namespace quillby::game::mirlo
