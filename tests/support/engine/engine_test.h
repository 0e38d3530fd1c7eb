#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "base/log.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "tests/support/folders.h"

namespace quillby::pack {
class Definitions;
}

namespace quillby::engine {

template <Blendable T>
void PrintTo(const T& value, std::ostream* stream) {
    *stream << ToString(value);
}

}  // namespace quillby::engine

namespace quillby::test {

// Gives each test an application of its own, on a fixed clock and with an empty data folder, and fails the test on
// any logged error that it has not taken.
class EngineTest : public testing::Test {
public:
    static constexpr float FRAME = 1.0f / 60;

protected:
    enum class Content {
        // Only the fonts, and what the test adds.
        None,
        // The game's. The test program must say add_dependencies(program content).
        Built,
    };

    explicit EngineTest(Content content = Content::None);
    ~EngineTest() override;

    // Quits, and launches again with the same data folder, at the time it quit. What the test added is gone.
    void Restart();
    // Restarts on a copy of the built content, which the test may then change, and gives its folder.
    std::filesystem::path UseOwnContent();
    // For a fixture whose own members must outlive the application.
    void EndApplication();
    const std::filesystem::path& DataFolder() const { return m_dataFolder.Path(); }

    // Templates and assets in the form of docs/content.md. They may build on those added before.
    void AddTemplates(const std::string& yaml);
    // Adds the templates and instantiates the last.
    engine::Ref<engine::SceneObject> Spawn(const std::string& yaml);
    // Sprites named "<name>/<id>".
    void AddArt(const std::string& name, const std::string& svg);

    void Step(int frames = 1);
    void Wait(double seconds);
    // Steps until the condition holds, and tells whether it did in time.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double seconds = 30);
    // The same while other threads work: it gives them real time, and the limit is in real seconds.
    [[nodiscard]] bool StepUntilReal(const std::function<bool()>& condition, double seconds = 20);

    // The active object of that name or path. Throws if there is none.
    static engine::Ref<engine::SceneObject> Find(std::string_view path);
    template <class T>
    static engine::Ref<T> Find(std::string_view path) {
        return Find(path)->GetComponent<T>();
    }

    // Real input, which reaches whatever lies on top. Points are pixels from the lower left.
    void Click(engine::Vec2 point);
    void Click(engine::Ref<engine::SceneElement> element) { Click(ScreenPositionOf(element)); }
    void Click(std::string_view path) { Click(Find(path)); }
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 6);
    void Drag(std::string_view from, std::string_view to) {
        Drag(ScreenPositionOf(Find(from)), ScreenPositionOf(Find(to)));
    }
    void Press(engine::Key key);
    static engine::Vec2 ScreenPositionOf(engine::Ref<engine::SceneElement> element);

    // These draw the screen as it is now, off screen. For many pixels of one frame use Graphics::Capture.
    static engine::Color PixelAt(engine::Vec2 point);
    static engine::Color PixelAt(std::string_view path) { return PixelAt(ScreenPositionOf(Find(path))); }
    static void SaveScreenshot(const std::filesystem::path& file);

    // Steps for that long and gives what was heard: left and right samples in turn. From the first call on, sound is
    // mixed, so call it once before playing what is to be heard from its start.
    std::vector<float> Listen(double seconds = 0);

    // The errors logged so far, which then no longer fail the test.
    std::vector<std::string> TakeErrors();

private:
    void Launch(DateTime time);
    std::vector<std::string> Define(const std::string& yaml);

    Content m_content;
    std::filesystem::path m_contentFolder;  // Empty for the built one.
    bool m_isListening = false;
    TemporaryFolder m_dataFolder;
    std::mutex m_errorsMutex;
    std::vector<std::string> m_errors;
    LogListener m_listener;
    std::unique_ptr<pack::Definitions> m_definitions;
    std::optional<engine::Application> m_application;
};

}  // namespace quillby::test
