#pragma once

#include "game/board_view/views/element_view.h"

namespace quillby::game {

// One cell of a conveyor belt. All the cells of one material share a copy of it, whose picture scrolls as a belt moves.
class ConveyorView : public ElementView {
public:
    static void Describe(Fields<ConveyorView>& fields);

    void Init(Ref<game::GridView> gridView) override;
    Routine Animate(float duration, Ease ease);

private:
    Steps CoAnimate(float duration, Ease ease);

    Ref<Renderer> m_beltRenderer;
    float m_beltSpeed = 1;  // Picture widths a move.
    Ref<Material> m_sharedMaterial;

    Ref<Material> m_material;
};

}  // namespace quillby::game
