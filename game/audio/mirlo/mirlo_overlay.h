#pragma once

#include <vector>

#include "engine/ui/graphic.h"
#include "game/audio/mirlo/mirlo_timeline.h"
#include "game/prelude.h"

namespace quillby::game {

class MirloCore;

// Draws the music engine's timeline over the game, with the buttons that move and hide it. It changes nothing in the
// music.
class MirloOverlay : public Graphic {
public:
    static Ref<MirloOverlay> Create(Ref<MirloCore> core);

    void Draw(DrawList& list) override;

private:
    Ref<SceneObject> AddButton(std::string caption, Rect fromTopRight, void (mirlo::Timeline::*action)());
    void Refresh();

    Ref<MirloCore> m_core;
    mirlo::Timeline m_timeline;
    std::vector<Ref<SceneObject>> m_modeButtons;
    std::vector<Ref<Text>> m_labels;
};

}  // namespace quillby::game
