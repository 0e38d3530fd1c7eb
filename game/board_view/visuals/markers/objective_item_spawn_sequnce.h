#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby::game {

class QuillbySkeletonAnimation;

// How an objective item appears before it flies to the HUD. It is invisible until then.
class ObjectiveItemSpawnSequnce : public Behaviour {
public:
    static void Describe(Fields<ObjectiveItemSpawnSequnce>& fields);

    Steps CoRunSequence();

protected:
    void OnAwake() override;

private:
    std::string m_clip;
    Ref<QuillbySkeletonAnimation> m_animator;
};

}  // namespace quillby::game
