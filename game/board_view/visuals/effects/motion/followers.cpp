/*
 * Small behaviours that copy a position each frame, either from a sprite's size to their own
 * transform or from their transform to a material.
 */
#include "game/board_view/visuals/effects/motion/followers.h"

namespace quillby::game {

COMPONENT(FollowTheString);
COMPONENT(PosSender);
COMPONENT(WorlPosSender);

void FollowTheString::Describe(Fields<FollowTheString>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_string);
}

void FollowTheString::OnUpdate() {
    // Only y changes: a sprite 3 high puts the object at -3, and x and z stay as they were.
    GetTransform()->SetLocalPosition(GetTransform()->LocalPosition().WithY(-m_string->Size().y));
}

void PosSender::Describe(Fields<PosSender>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_mat);
}

void PosSender::Send(std::string_view xName, std::string_view yName) {
    const Vec3 position = GetTransform()->Position();
    m_mat->SetFloat(xName, position.x);
    m_mat->SetFloat(yName, position.y);
}

}  // namespace quillby::game
