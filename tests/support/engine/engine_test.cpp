/*
 * Runs one engine application per test and drives it by hand. Launching builds the application on
 * a fixed step, and from then on time moves when a test steps frames, so waiting, input and
 * listening all come down to feeding something in and stepping. YAML and SVG text is packed in
 * memory and handed over as asset bundles, which last until the next launch. Logged errors gather
 * under a mutex and become test failures at teardown unless a test takes them first.
 */
#include "tests/support/engine/engine_test.h"

#include <chrono>
#include <thread>

#include "engine/assets/asset_bundle.h"
#include "engine/audio/audio.h"
#include "engine/platform/folders.h"
#include "engine/render/graphics.h"
#include "engine/render/texture_levels.h"
#include "engine/scene/frame_time.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "tools/pack/core/art.h"
#include "tools/pack/core/definitions.h"
#include "tools/pack/core/drawing.h"
#include "tools/pack/core/source.h"
#include "tools/pack/core/sources_step.h"

namespace quillby::test {

using namespace engine;

// The listener is declared after the mutex and the list it writes to, so it is built after them
// and destroyed before them.
EngineTest::EngineTest(Content content)
    : m_content(content), m_listener([this](LogLevel level, std::string_view message) {
          const std::scoped_lock lock(m_errorsMutex);
          if (level == LogLevel::Error) m_errors.emplace_back(message);
      }) {
    Launch(DateTime::FromParts({.year = 2026, .month = 3, .day = 4, .hour = 12}));
}

EngineTest::~EngineTest() {
    // Ended before the errors are taken, so that what is logged during shutdown fails the test
    // too.
    EndApplication();
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged error: " << error;
}

Path EngineTest::UseOwnContent() {
    m_contentFolder = m_dataFolder / "content";
    create_directory(m_contentFolder);
    for (const Path& entry : std::filesystem::directory_iterator(Folders::Content())) {
        // These are nearly all of the bytes.
        if (entry.filename() == "builtin" || entry.filename() == "sound" ||
            entry.filename() == TextureLevels::MADE_AHEAD || entry.filename() == Font::MADE_AHEAD) {
            // Linked entries stay shared with the built content; only the copied ones belong to
            // the test.
            create_directory_symlink(entry, m_contentFolder / entry.filename());
        } else {
            copy(entry, m_contentFolder / entry.filename(), std::filesystem::copy_options::recursive);
        }
    }
    Restart();
    return m_contentFolder;
}

void EngineTest::Launch(DateTime time) {
    m_application.emplace(
        ApplicationOptions{.contentFolder = m_content == Content::Built ? m_contentFolder : m_dataFolder / "content",
                           .dataFolder = DataFolder(),
                           .fixedStep = FRAME,
                           .startTime = time});
    // Bundles, templates and the sound output belong to one application, so the records of them
    // start afresh with each launch.
    m_definitions.reset();
    m_isListening = false;
    if (m_content == Content::None) {
        // The fonts are read once per test program, then given to each new application.
        static const std::vector<BundleEntry> FONTS = pack::ReadFonts(SourceFolder() / "content/fonts.yaml");
        AssetBundle::FromEntries("fonts", FONTS);
    }
}

void EngineTest::Restart() {
    // Read before the application ends, so that the next one carries on from the time this one
    // reached.
    const DateTime now = FrameTime::UtcNow();
    EndApplication();
    Launch(now);
}

void EngineTest::EndApplication() {
    // Does nothing if it has already ended, so a fixture may call this before the destructor does.
    m_application.reset();
}

std::vector<std::string> EngineTest::Define(const std::string& yaml) {
    static const Json PRESETS = pack::ReadYaml(SourceFolder() / "content/motions.yaml");
    // Kept between calls, which lets later YAML build on earlier templates.
    if (!m_definitions) m_definitions = std::make_unique<pack::Definitions>(PRESETS);
    const std::vector<std::string> names = m_definitions->Add(pack::ParseYaml(yaml, "test"));
    std::vector<BundleEntry> entries;
    for (const std::string& name : names) entries.push_back(m_definitions->Build(name));
    AssetBundle::FromEntries("test", std::move(entries));
    return names;
}

void EngineTest::AddTemplates(const std::string& yaml) {
    Define(yaml);
}

Ref<SceneObject> EngineTest::Spawn(const std::string& yaml) {
    const std::vector<std::string> names = Define(yaml);
    // If the YAML defines nothing, the index wraps around and at() throws std::out_of_range.
    const std::string& name = names.at(names.size() - 1);
    const Ref<SceneObject> object = Instantiate(name);
    if (object) object->SetName(name);
    return object;
}

void EngineTest::AddArt(const std::string& name, const std::string& svg) {
    AssetBundle::FromEntries(name, pack::PackAtlas("art-" + name, pack::RenderSprites({name + ".svg", svg}, {})));
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) m_application->StepFrame();
}

void EngineTest::Wait(double seconds) {
    // Rounds up to whole frames: 0.02 seconds is 1.2 frames and takes 2 steps. The small
    // subtraction keeps a quotient just above a whole number from costing an extra frame.
    Step(static_cast<int>(std::ceil(seconds / FRAME - 1e-3)));
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, double seconds) {
    const double deadline = FrameTime::Realtime() + seconds;
    // Checked before the first step, so a condition that already holds costs no frame.
    while (!condition()) {
        if (FrameTime::Realtime() >= deadline) return false;
        Step();
    }
    return true;
}

bool EngineTest::StepUntilReal(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    return true;
}

Ref<SceneObject> EngineTest::Find(std::string_view path) {
    const Ref<SceneObject> object = SceneObject::Find(path);
    if (!object) throw std::runtime_error(fmt::format("There is no active object \"{}\"", path));
    return object;
}

void EngineTest::Click(Vec2 point) {
    // With 0 frames there is no move, nor a division by 0: press and release take one step each.
    Drag(point, point, 0);
}

void EngineTest::Drag(Vec2 from, Vec2 to, int frames) {
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, from);
    Step();
    for (int frame = 1; frame <= frames; ++frame) {
        // With 6 frames the moves go from 1/6 of the way to the whole, so the touch is at the end
        // before it is released.
        Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Moved, Lerp(from, to, static_cast<float>(frame) / frames));
        Step();
    }
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, to);
    Step();
}

void EngineTest::Press(Key key) {
    // Down and up get a frame each, so that the press is not over before a frame has seen it.
    for (const bool isDown : {true, false}) {
        Input::FeedKey(key, isDown);
        Step();
    }
}

Vec2 EngineTest::ScreenPositionOf(Ref<SceneElement> element) {
    Canvas::UpdateAll();
    return EventSystem::ScreenPositionOf(element);
}

Color EngineTest::PixelAt(Vec2 point) {
    const Bitmap screen = Graphics::Capture();
    if (!Rect::FromMinMax({}, {screen.Width(), screen.Height()}).Contains(point)) {
        throw std::out_of_range(fmt::format("{} is off the screen", point));
    }
    // Points count up from the bottom and bitmap rows down from the top: at height 600, y = 0
    // reads row 599.
    return screen.At(FloorToInt(point.x), screen.Height() - 1 - FloorToInt(point.y)).ToColor();
}

void EngineTest::SaveScreenshot(const std::filesystem::path& file) {
    WriteFile(file, Graphics::Capture().EncodePng());
}

std::vector<float> EngineTest::Listen(double seconds) {
    if (!std::exchange(m_isListening, true)) Audio::SetOutput(AudioOutput::Memory);
    // Drops what was mixed before, so the result covers just this wait.
    Audio::TakeMix();
    Wait(seconds);
    return Audio::TakeMix();
}

std::vector<std::string> EngineTest::TakeErrors() {
    const std::scoped_lock lock(m_errorsMutex);
    return std::exchange(m_errors, {});
}

}  // namespace quillby::test
