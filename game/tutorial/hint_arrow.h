#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// Points at a piece of interface once, and goes away; sooner if a popup opens.
class HintArrow : public UIView {
public:
    NESTED_ENUMERATION(Direction, Right, Down, Left, Up);

    static void Describe(Fields<HintArrow>& fields);

    static Ref<HintArrow> Indicate(Ref<SceneElement> target);
    static bool IsIndicating();

    void Dispose();

private:
    Steps CoAnimate();

    Ref<Animation> m_animator;
    std::vector<Ref<Graphic>> m_graphicsToHideInitially;
};

// Says which way, and where, an arrow points at its object.
class HintArrowTarget : public Behaviour {
public:
    static void Describe(Fields<HintArrowTarget>& fields);

    HintArrow::Direction Direction() const { return m_direction; }
    Vec2 Offset() const { return m_offset; }

private:
    HintArrow::Direction m_direction = HintArrow::Direction::Right;
    Vec2 m_offset;
};

}  // namespace quillby::game
