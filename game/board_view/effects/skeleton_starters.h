#pragma once

#include <string>

#include "game/prelude.h"

// Small helpers for an effect that is a skeleton. Without one on their object they do nothing.
namespace quillby::game {

class AutoSkinSkeleton : public Behaviour {
public:
    void SetSkin(std::string_view skin);
};

// Starts the clip afresh each time the object comes out of its pool.
class SetSkeletonAnimationOnEnable : public Behaviour {
public:
    static void Describe(Fields<SetSkeletonAnimationOnEnable>& fields);

protected:
    void OnEnabled() override;

private:
    std::string m_animation;
    bool m_loop = false;
};

}  // namespace quillby::game
