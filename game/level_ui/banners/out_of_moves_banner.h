#pragma once

#include "game/prelude.h"

namespace quillby::engine {
class Animation;
}  // namespace quillby::engine

namespace quillby::game {

// Passes over the board when the last move has been played.
class OutOfMovesBanner : public UIView {
public:
    static void Describe(Fields<OutOfMovesBanner>& fields);

    // Ends when it has passed.
    Routine ShowBanner();

protected:
    virtual Steps CoShow();

private:
    Ref<Animation> m_animator;
    std::string m_appear = "appear";
};

}  // namespace quillby::game
