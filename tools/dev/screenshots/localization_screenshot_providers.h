#pragma once

#include <string>
#include <vector>

#include "game/content/localization/localization_screenshots.h"

namespace quillby::game {
class FTUE;
struct FTUEConfig;
}  // namespace quillby::game

// What the screenshot tool walks through: every popup in each of its states, views made from templates with their
// variants, and each step of every tutorial. Each hands the tool one named screen at a time.
namespace quillby::dev {

using namespace korvel;

// Every popup template of the content, those that the host lists first.
std::vector<Ref<Popup>> PopupTemplates();

// Shows each popup template that knows its states, lets it walk them, and closes it again.
class PopupLocalizationScreenshotContentProvider : public Behaviour,
                                                   public game::ILocalizationScreenshotContentProvider {
public:
    void SetActive(bool active) override { GetSceneObject()->SetActive(active); }
    Steps CoIterateLocalizationScreenshotContent(Ref<game::LocalizationScreenshots> screenshots) override;
};

// Makes a view of each template below itself and takes one screenshot of it, or one of each variant of its content.
class UILocalizationScreenshotContentProvider : public Behaviour, public game::ILocalizationScreenshotContentProvider {
public:
    struct Content {
        static void Describe(Fields<Content>& fields);

        std::string key;
        std::string value;
    };
    struct Variant {
        static void Describe(Fields<Variant>& fields);

        std::string name;
        std::string subDir;
        std::vector<Content> content;
    };
    struct Config {
        static void Describe(Fields<Config>& fields);

        Ref<SceneObject> template_;
        std::string subDir;
        std::vector<Variant> variants;
    };

    static void Describe(Fields<UILocalizationScreenshotContentProvider>& fields);

    void SetActive(bool active) override { GetSceneObject()->SetActive(active); }
    Steps CoIterateLocalizationScreenshotContent(Ref<game::LocalizationScreenshots> screenshots) override;

    std::vector<Config> m_configs;
};

// Shows every step of every tutorial of the catalogue on its own, once for each tutorial.
class TutorialLocalizationScreenshotContentProvider : public Behaviour,
                                                      public game::ILocalizationScreenshotContentProvider {
public:
    void SetActive(bool active) override { GetSceneObject()->SetActive(active); }
    Steps CoIterateLocalizationScreenshotContent(Ref<game::LocalizationScreenshots> screenshots) override;

    // "Tutorials/Intro_03".
    static std::string ScreenName(std::string_view tutorial, int item);

private:
    Steps CoShowItem(const game::FTUEConfig& config, int item);

    Ref<game::FTUE> m_ftue;
};

}  // namespace quillby::dev
