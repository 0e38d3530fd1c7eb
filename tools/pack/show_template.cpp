/*
 * Runs the engine on a content folder to bring up one template, either live in a window until the
 * application ends or frame by frame into a PNG.
 */
#include "base/log.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_time.h"
#include "tools/pack/commands.h"

namespace quillby::pack {

int ShowTemplate(const Path& contentFolder, const std::string& name, engine::Vec2 windowSize) {
    engine::Application application({.name = "quillby-pack", .contentFolder = contentFolder});
    engine::Window::Open({.title = name, .width = int(windowSize.x), .height = int(windowSize.y)});
    engine::Instantiate(name);
    return application.Run();
}

int CaptureTemplate(const Path& contentFolder, const std::string& name, engine::Vec2 screenSize, float seconds,
                    const Path& file) {
    using namespace engine;
    Application application({.name = "quillby-pack", .contentFolder = contentFolder, .fixedStep = 1.0 / 60});
    Screen::SetSize(int(screenSize.x), int(screenSize.y));
    Instantiate(name);
    const double end = FrameTime::Now() + seconds;
    // Steps at least once, so even with zero seconds there is a frame to capture.
    do {
        application.StepFrame();
    } while (FrameTime::Now() < end);
    WriteFile(file, Graphics::Capture().EncodePng());
    // The picture is written even when errors were logged; they only turn the exit code to 1.
    return Log::ErrorCount() == 0 ? 0 : 1;
}

}  // namespace quillby::pack
