#pragma once

#include <any>

#include "game/prelude.h"

namespace quillby::game {

// The root of one of the game's scenes. It takes the data of the scene change as it wakes, says when it has finished
// loading, and is started once the loading screen has gone. A subclass that overrides `OnAwake` calls this one.
class SceneView : public Behaviour {
public:
    virtual void SceneStart() {}

protected:
    void OnAwake() override;
    // The loading screen stays until this is called.
    virtual void SceneLoaded();

    // Null when the scene was loaded without data. Throws for data of another type.
    template <class T>
    T* GetSceneData() {
        return m_data.has_value() ? &std::any_cast<T&>(m_data) : nullptr;
    }

private:
    std::any m_data;
};

}  // namespace quillby::game
