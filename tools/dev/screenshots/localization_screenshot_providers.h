#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/content/localization/localization_screenshots.h"
#include "shared/config/client/tutorial.h"

namespace quillby::game {
class FTUE;
class ILevelFlow;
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

// Shows every step of every tutorial of the catalogue on its own, once for each tutorial, over the screen where the
// player meets it: a level's lesson over that level's board, one of a level's start over its start popup on the map,
// and any other over the screen at hand.
class TutorialLocalizationScreenshotContentProvider : public Behaviour,
                                                      public game::ILocalizationScreenshotContentProvider {
public:
    // Where a tutorial is shown: `level` is the saga level, counted from 1, whose board or start popup it is shown
    // over; 0 for the screen at hand.
    struct Stage {
        enum class Kind { AtHand, LevelStart, Level };

        Kind kind = Kind::AtHand;
        int level = 0;

        bool operator==(const Stage&) const = default;
    };

    void SetActive(bool active) override { GetSceneObject()->SetActive(active); }
    Steps CoIterateLocalizationScreenshotContent(Ref<game::LocalizationScreenshots> screenshots) override;
    // The same for some tutorials of the catalogue only.
    Steps CoIterate(std::vector<game::FTUEConfig> configs, Ref<game::LocalizationScreenshots> screenshots);

    // The level's HUD as the player sees it over the board of their next level.
    Steps CoLevelHud(Ref<game::LocalizationScreenshots> screenshots);
    // Every kind of line and every style of a cutscene, each on its own over the blurred screen at hand.
    Steps CoIterateLines(Ref<game::LocalizationScreenshots> screenshots);

    // "Tutorials/Intro_03".
    static std::string ScreenName(std::string_view tutorial, int item);
    // "Lines/Kind_RadioLeft", "Lines/Style_Night": the name of a line of the cheats' `EveryKindOfLine`.
    static std::string LineName(const Tutorial::Item& line);
    // A level's lessons belong to the saga level of their tag; a tag that no level has is shown where the player is.
    static Stage StageOf(const game::FTUEConfig& config);

private:
    Steps CoShowItem(const game::FTUEConfig& config, int item);
    Steps CoShowLine(Tutorial script, std::shared_ptr<game::FTUEConfig> config);
    Steps CoSetStage(Stage stage);
    Steps CoReachMap();
    // The level is the saga level that the flow plays, for the log.
    Steps CoReachLevel(std::shared_ptr<game::ILevelFlow> flow, int level);

    Ref<game::FTUE> m_ftue;
    std::optional<Stage> m_stage;
};

}  // namespace quillby::dev
