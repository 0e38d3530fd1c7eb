#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/platform/window.h"
#include "tools/pack/commands.h"

namespace quillby::pack {

int ShowTemplate(const Path& contentFolder, const std::string& name, engine::Vec2 windowSize) {
    engine::Application application({.name = "quillby-pack", .contentFolder = contentFolder});
    engine::Window::Open({.title = name, .width = int(windowSize.x), .height = int(windowSize.y)});
    engine::Instantiate(name);
    return application.Run();
}

}  // namespace quillby::pack
