#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/content/localization/localization_screenshots.h"
#include "game/flow/game_flow.h"
#include "shared/config/story/chapter.h"
#include "shared/meta/meta_game.h"

namespace quillby::dev {

using namespace korvel;

// The screenshot walk of the story: cases and secret reports, their hotspots, quest intros and outros, level starts
// and ends, items and phase ends, with the stand-ins that let story views run without a live game. Its walk takes no
// pictures yet: which steps to capture for each case is still to be decided.
class StoryLocalizationScreenshotContentProvider : public Behaviour,
                                                   public game::ILocalizationScreenshotContentProvider {
public:
    // Which cases and secret reports, and which kinds of screens, a walk captures.
    struct Settings {
        static void Describe(Fields<Settings>& fields);

        std::string chapterNumbers;
        std::string secretNumbers;
        bool cases = true;
        bool secrets = true;
        bool cutscenes = true;
        bool hotspots = true;
        bool levelStarts = true;
        bool levelCompletes = true;
        bool items = true;
        bool phaseCompletes = true;
    };

    NESTED_ENUMERATION(Steps, CaseEndHotspot = 0, QuestIntro = 1, Hotspots = 2, LevelStart = 3, LevelComplete = 4,
                       Item = 5, QuestOutro = 6, PhaseComplete = 7, CaseEndOutro = 8);
    NESTED_ENUMERATION(StoryType, Case = 0, Secret = 1);

    // A meta-game in which every quest is active and fresh, every location open, and the given quests completed.
    class AllQuestsActiveMetaGame : public meta::MetaGame {
    public:
        AllQuestsActiveMetaGame(meta::OfflineMetaGameState& state, std::shared_ptr<const MasterConfiguration> master,
                                meta::IMetaGameHost& host, meta::MetaGameLogger& logger,
                                IOperationListener* operationListener);

        std::optional<QuestState> GetQuestState(int questId) const override;
        bool HasCompletedQuest(int questId) const override;
        bool IsLocationUnlocked(const std::string&) const override { return true; }
        const Chapter* CurrentChapter() const override;

        bool questsCompleted = false;
        // When set, exactly these are completed.
        std::optional<std::set<int>> specificQuestsCompleted;

    private:
        const ProgressionConfiguration* m_progressionConfig;
    };

    // A game flow that answers the map views' questions and refuses to do anything.
    class DummyGameFlow : public game::IGameFlow {
    public:
        explicit DummyGameFlow(Ref<SceneElement> host) : m_host(host) {}

        Ref<SceneElement> Host() const override { return m_host; }
        Ref<Popup> ShowLevelStartPopup(std::shared_ptr<game::ILevelFlow>, game::LevelEndReason, bool, bool,
                                       game::Analytics::LevelStartPopupOrigin, bool) override;

    private:
        Ref<SceneElement> m_host;
    };

    static void Describe(Fields<StoryLocalizationScreenshotContentProvider>& fields);

    // Replaces the first entry with the item's id, or appends the item.
    static void ReplaceOrAppend(std::vector<Chapter>& chapters, const Chapter& item);
    static void ReplaceOrAppend(std::vector<SecretReport>& reports, const SecretReport& item);

    void SetActive(bool active) override { GetSceneObject()->SetActive(active); }
    korvel::Steps CoIterateLocalizationScreenshotContent(Ref<game::LocalizationScreenshots> screenshots) override;

private:
    Settings m_settings;
};

}  // namespace quillby::dev
