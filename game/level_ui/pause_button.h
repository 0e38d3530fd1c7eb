#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Pauses the level for as long as there is something to play, and leaves when it has ended.
class PauseButton : public Behaviour {
public:
    static void Describe(Fields<PauseButton>& fields);

    void Clicked();

protected:
    void OnAwake() override;

private:
    void SetInteractable(bool interactable);
};

}  // namespace quillby::game
