#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/async_operation.h"
#include "engine/scene/callback.h"

namespace quillby::engine {

class Transform;

enum class LoadSceneMode { Single, Additive };

// A scene on its way in. Its content is read at the start of the next frame, which brings the progress to 0.9;
// it takes the place of the old scenes at the start of a later frame, once activation is allowed.
class SceneLoad final : public AsyncOperation {
public:
    static constexpr float READY_PROGRESS = 0.9f;

    bool IsDone() const override { return m_progress == 1; }
    float Progress() const override { return m_progress; }
    bool AllowActivation() const { return m_allowActivation; }
    void SetAllowActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class World;

    std::string m_name;
    LoadSceneMode m_mode = LoadSceneMode::Single;
    float m_progress = 0;
    bool m_allowActivation = true;
};

// Loads scenes. The scene "world" is the template "world", whose children become the scene's root objects.
class Scenes {
public:
    // At the start of the next frame. An unknown name is a logged error and changes nothing.
    static void Load(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneLoad> LoadAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void Unload(std::string_view name);

    // The scene that new objects go into: the last one loaded singly; empty before the first.
    static std::string ActiveName();
    static bool IsLoaded(std::string_view name);
    // Of all scenes, with the objects that outlive them.
    static std::span<Transform* const> Roots();

    // With the scene's name: after its objects woke and before they start; and after they were destroyed.
    static Signal<const std::string&>& Loaded();
    static Signal<const std::string&>& Unloaded();
};

}  // namespace quillby::engine
