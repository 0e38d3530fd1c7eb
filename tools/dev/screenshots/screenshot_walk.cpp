#include "tools/dev/screenshots/screenshot_walk.h"

#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/backend/login/player_login_system.h"
#include "tools/dev/screenshots/localization_screenshot_providers.h"
#include "tools/dev/screenshots/story_localization_screenshot_content_provider.h"

namespace quillby::dev {
namespace {

// The views that walk their own states, shown on their own. The level's HUD is filled only in a level, and is taken
// there after the lessons.
constexpr std::string_view UI_TEMPLATES[] = {"OutOfMovesBanner",    "EventObjectivesBanner", "SecretsProgressBar",
                                             "CaseFinalItem",       "RewardItemTooltip",     "EliteAvatarsTooltip",
                                             "LongTermItemTooltip", "ZudezIzadItemTooltip"};

bool IsPlainSegment(std::string_view segment) {
    return !segment.empty() && segment != "." && segment != "..";
}

}  // namespace

COMPONENT(ScreenshotWalk);

void ScreenshotWalk::Start(Path folder) {
    const Ref<ScreenshotWalk> walk = SceneObject::Create("ScreenshotWalk")->AddComponent<ScreenshotWalk>();
    KeepAcrossScenes(walk);
    walk->m_folder = std::move(folder);
    RunRoutine(walk, walk->CoWalk());
}

Path ScreenshotWalk::FileFor(const Path& folder, std::string_view screenName) {
    Path file = folder;
    std::string segment;
    const auto flush = [&] {
        if (IsPlainSegment(segment)) file /= segment;
        segment.clear();
    };
    for (const char c : screenName) {
        if (c == '/' || c == '\\') {
            flush();
        } else {
            segment += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ? c : '_';
        }
    }
    flush();
    if (file == folder) file /= "unnamed";
    return file.replace_extension(file.extension().string() + ".png");
}

Routine ScreenshotWalk::TakeScreenshot(const game::LocalizedScreen& screen, Callback<> onLocaleChange, bool) {
    ++m_asked;
    return RunRoutine(this, CoCapture(screen.name, std::move(onLocaleChange)));
}

Steps ScreenshotWalk::CoCapture(std::string name, Callback<> onLocaleChange) {
    // English is the one locale of the walk, so it changes once.
    onLocaleChange();
    co_yield {};
    Path file = FileFor(m_folder, name);
    // A screen shown twice keeps both pictures.
    for (int copy = 2; exists(file); ++copy) file = FileFor(m_folder, fmt::format("{}_{}", name, copy));
    create_directories(file.parent_path());
    WriteFile(file, Graphics::Capture().EncodePng());
    ++m_written;
    Log::Info("Screenshot {}", file.string());
}

Steps ScreenshotWalk::CoWalk() {
    co_yield Co::WaitUntil(game::PlayerLoginSystem::HasFinished);
    co_yield Co::Wait(1.0f);
    // A canvas over the screen, and each provider over all of it, so that a view made from a template stretches
    // over the screen as it does in the game.
    const Ref<SceneObject> root = SceneObject::Create<RectTransform>("Screenshots");
    root->AddComponent<Canvas>();
    const auto part = [&root](std::string name) {
        const Ref<SceneObject> object = SceneObject::Create<RectTransform>(std::move(name), root);
        RectTransform::Of(object)->FillParent();
        return object;
    };

    const auto run = [&](Ref<game::ILocalizationScreenshotContentProvider> provider) {
        provider->SetActive(true);
        return RunRoutine(this, provider->CoIterateLocalizationScreenshotContent(this));
    };
    co_yield Co::Wait(run(part("Popups")->AddComponent<PopupLocalizationScreenshotContentProvider>()));

    // A view shown on its own stands on the night's plain blue, clear of the title screen that the walk runs over.
    const Ref<SceneObject> viewsPart = part("Views");
    const Ref<Image> backdrop = viewsPart->AddComponent<Image>();
    backdrop->SetColor(Color::Hex(0x141833));
    backdrop->SetRaycastTarget(false);
    const Ref<UILocalizationScreenshotContentProvider> views =
        viewsPart->AddComponent<UILocalizationScreenshotContentProvider>();
    for (const std::string_view name : UI_TEMPLATES) {
        if (const Ref<SceneObject> view = Assets::Load<SceneObject>(name))
            views->m_configs.push_back({.template_ = view});
    }
    co_yield Co::Wait(run(views));
    backdrop->SetEnabled(false);
    const Ref<TutorialLocalizationScreenshotContentProvider> tutorials =
        part("Tutorials")->AddComponent<TutorialLocalizationScreenshotContentProvider>();
    co_yield Co::Wait(run(tutorials));
    co_yield Co::Wait(RunRoutine(this, tutorials->CoLevelHud(this)));
    co_yield Co::Wait(RunRoutine(this, tutorials->CoIterateLines(this)));
    co_yield Co::Wait(run(part("Story")->AddComponent<StoryLocalizationScreenshotContentProvider>()));

    fmt::print("{} screenshots in {}\n", m_written, m_folder.string());
    // A picture that could not be saved fails the walk; the log tells which, and why.
    Application::Quit(m_written == m_asked ? 0 : 1);
}

}  // namespace quillby::dev
