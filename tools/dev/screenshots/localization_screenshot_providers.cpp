#include "tools/dev/screenshots/localization_screenshot_providers.h"

#include "engine/animation/animation.h"
#include "engine/animation/tween.h"
#include "engine/ui/layout/layout.h"
#include "framework/runtime/animation_extensions.h"
#include "game/popups/screenshot_content.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/ftue_tutorial.h"

namespace quillby::dev {
namespace {

using game::IPopupScreenshotContentProvider;
using game::IUIScreenshotContentProvider;
using game::LocalizationScreenshots;

constexpr std::string_view TEMPLATE_KIND = "Template";
constexpr int MAX_APPEAR_FRAMES = 180;

// Holds a popup still in the state it was shown in, so that the picture shows that and nothing moves meanwhile.
void Freeze(Ref<Popup> popup) {
    for (const Ref<Animation>& animation : popup->GetComponentsInChildren<Animation>(Inactive::Include)) {
        // Stopped where it stands, a clip that fades the popup in would leave it half seen: a popup's appearance is
        // its animator's first clip, and is over before the popup says it has appeared.
        AnimationExtensions::Skip(animation);
        if (animation.As<Animator>()) {
            animation->SetEnabled(false);
        } else {
            animation->Stop();
        }
    }
    StopAllRoutines(popup);
    Tween::CancelAll();
}

std::string Folder(const std::string& subDir) {
    return subDir.empty() ? "" : subDir + "/";
}

}  // namespace

// Every popup template of the content, those that the host lists first.
std::vector<Ref<Popup>> PopupTemplates() {
    std::vector<Ref<Popup>> templates = PopupHost::Instance()->Templates();
    for (const std::string& name : Assets::Names({}, TEMPLATE_KIND)) {
        const Ref<SceneObject> root = Assets::Load<SceneObject>(name);
        const Ref<Popup> popup = root ? root->GetComponent<Popup>() : nullptr;
        if (popup && std::ranges::find(templates, popup) == templates.end()) templates.push_back(popup);
    }
    return templates;
}

COMPONENT(PopupLocalizationScreenshotContentProvider);
COMPONENT(UILocalizationScreenshotContentProvider);
COMPONENT(TutorialLocalizationScreenshotContentProvider);

Steps PopupLocalizationScreenshotContentProvider::CoIterateLocalizationScreenshotContent(
    Ref<LocalizationScreenshots> screenshots) {
    for (const Ref<Popup>& popupTemplate : PopupTemplates()) {
        const Ref<IPopupScreenshotContentProvider> provider =
            popupTemplate->GetComponent<IPopupScreenshotContentProvider>();
        if (!provider) continue;
        const Ref<Popup> popup = PopupHost::Show(popupTemplate->CustomTag(), popupTemplate,
                                                 provider->DefaultLocalizationScreenshotContent());
        if (!popup) continue;
        // Frozen in the middle of appearing, a popup would show nothing, or show through. A looping tween would
        // never end, so the wait has a bound.
        int frames = 0;
        co_yield Co::WaitUntil([popup, &frames] {
            return !popup || ++frames > MAX_APPEAR_FRAMES || (!popup->IsAppearing() && !Tween::IsTweening(popup));
        });
        if (!popup) continue;
        Freeze(popup);
        co_yield {};
        Freeze(popup);
        if (const auto shown = popup->GetComponent<IPopupScreenshotContentProvider>()) {
            co_yield Co::Wait(RunRoutine(this, shown->CoIterateLocalizationScreenshotContent(screenshots)));
        }
        PopupHost::CloseAll();
        co_yield {};
    }
}

void UILocalizationScreenshotContentProvider::Content::Describe(Fields<Content>& fields) {
    FIELD(key);
    FIELD(value);
}

void UILocalizationScreenshotContentProvider::Variant::Describe(Fields<Variant>& fields) {
    FIELD(name);
    FIELD(subDir);
    FIELD(content);
}

void UILocalizationScreenshotContentProvider::Config::Describe(Fields<Config>& fields) {
    fields.Add("template", &Config::template_);
    FIELD(subDir);
    FIELD(variants);
}

void UILocalizationScreenshotContentProvider::Describe(Fields<UILocalizationScreenshotContentProvider>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_configs);
}

Steps UILocalizationScreenshotContentProvider::CoIterateLocalizationScreenshotContent(
    Ref<LocalizationScreenshots> screenshots) {
    for (const Config& config : m_configs) {
        if (!config.template_) continue;
        const Ref<SceneObject> instance = Instantiate(config.template_, this);
        const Ref<SceneElement> rectangle = instance;
        const std::string baseName = config.template_->Name();
        const Callback<> refresh{this, [rectangle] { Layout::Rebuild(rectangle); }};
        for (const Ref<Animation>& animation : instance->GetComponentsInChildren<Animation>(Inactive::Include)) {
            if (!animation.As<Animator>()) animation->Stop();
        }
        if (config.variants.empty()) {
            if (const auto own = instance->GetComponent<IUIScreenshotContentProvider>()) {
                co_yield Co::Wait(RunRoutine(this, own->CoIterateLocalizationScreenshotContent(screenshots)));
            } else {
                Layout::Rebuild(rectangle);
                co_yield game::TakeScreenshotOf(this, screenshots, "UI/" + Folder(config.subDir) + baseName, refresh);
            }
        } else {
            const Ref<UIView> view = instance->GetOrAddComponent<UIView>();
            for (const Variant& variant : config.variants) {
                for (const Content& entry : variant.content) view->SetTagContent(entry.key, entry.value);
                // A variant's own folder counts only under a folder of the configuration.
                const std::string folder = config.subDir.empty() ? "" : Folder(variant.subDir);
                const std::string name = "UI/" + folder + baseName + (variant.name.empty() ? "" : "/" + variant.name);
                Layout::Rebuild(rectangle);
                co_yield game::TakeScreenshotOf(this, screenshots, name, refresh);
            }
        }
        Destroy(instance);
    }
}

std::string TutorialLocalizationScreenshotContentProvider::ScreenName(std::string_view tutorial, int item) {
    return fmt::format("Tutorials/{0}_{1:02}", tutorial, item);
}

Steps TutorialLocalizationScreenshotContentProvider::CoIterateLocalizationScreenshotContent(
    Ref<LocalizationScreenshots> screenshots) {
    m_ftue = game::FTUE::Instance();
    m_ftue->GetTransform()->SetParent(GetTransform(), Keep::World);
    m_ftue->GetTransform()->SetLocalScale({1, 1, 1});
    m_ftue->Clear();
    std::vector<Ref<game::FTUETutorial>> captured;
    const Ref<SceneElement> director = m_ftue;
    const Callback<> refresh{this, [director] { Layout::Rebuild(director); }};
    for (const game::FTUEConfig& config : m_ftue->Data()->Configs()) {
        if (!config.tutorial || std::ranges::find(captured, config.tutorial) != captured.end()) continue;
        captured.push_back(config.tutorial);
        for (int i = 0; i < int(config.tutorial->TutorialItems().size()); ++i) {
            co_yield CoShowItem(config, i);
            co_yield game::TakeScreenshotOf(this, screenshots, ScreenName(config.tutorial->Name(), i), refresh);
            m_ftue->Clear();
        }
    }
}

Steps TutorialLocalizationScreenshotContentProvider::CoShowItem(const game::FTUEConfig& config, int item) {
    const Ref<game::FTUETutorial> single = CreateAsset<game::FTUETutorial>();
    Tutorial script = config.tutorial->BuildConfig();
    script.items = {config.tutorial->TutorialItems()[std::size_t(item)]};
    script.alwaysShow = true;
    single->Load(std::move(script));
    const Routine show =
        RunRoutine(this, single->CoShow(m_ftue, std::make_shared<game::FTUEConfig>(config), false, {}));
    co_yield {};
    co_yield {};
    for (const Ref<Animation>& animation : m_ftue->GetComponentsInChildren<Animation>(Inactive::Include)) {
        AnimationExtensions::Skip(animation);
    }
    StopRoutine(this, show);
}

}  // namespace quillby::dev
