#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/animation/tween.h"
#include "game/prelude.h"
#include "shared/config/client/tutorial.h"

namespace quillby {
struct Chapter;
struct Quest;
struct SecretReport;
}  // namespace quillby

namespace quillby::korvel {
class BlurRawImage;
}

namespace quillby::game {

class LocationData;

// The stage of the story's cutscenes: the picture of the location on stage, blurred behind the lines of a scene and
// plain behind a title card, over the map with its HUD put away. It follows the script from place to place, and keeps
// the blurred picture ready for the level-start popup and the levels played there.
//
// Each caller holds a lock while it uses the stage; only the first decides whether the picture fades in, and the
// stage fades out when the last lock goes:
//
//     co_yield Co::Wait(stage->PlayQuestCutscene(CutsceneType::QuestIntro, quest, true, showHud, hasFTUE, this));
//     co_yield Co::Wait(stage->Hide(this, showHud));
class CutsceneHandler : public SingletonBehaviour<CutsceneHandler> {
public:
    CutsceneHandler();
    ~CutsceneHandler() override;

    static constexpr float BACKGROUND_FADE_DURATION = 0.3f;

    enum class CutsceneType { QuestIntro = 0, QuestOutro = 1 };
    enum class CharacterSide { Automatic = 0, Left = 1, Right = 2 };

    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<RawImage> normalBackground;
        Ref<RawImage> blurredBackground;
        Ref<BlurRawImage> textureBlurring;
    };

    static void Describe(Fields<CutsceneHandler>& fields);

    // The quest's host, else the player's part in its scripts, else the player.
    static std::string GetPlayerCharacterId(const Quest* quest);
    static std::string GetPlayerCharacterId(const Quest& quest) { return GetPlayerCharacterId(&quest); }
    static bool IsBlockingFullScreen();

    // None when there is nothing to wait for; hasFTUE tells whether the quest had a script to play.
    Routine PlayQuestCutscene(CutsceneType type, const Quest& quest, bool fadeBackground, bool showHud, bool& hasFTUE,
                              const void* lockObject);
    // Releases the lock; the last one fades the stage out and shows or hides the HUD. None while others hold it.
    TweenHandle Hide(const void* lockObject, bool showHud);
    void ShowBlurredBackground(const void* lockObject);
    Routine PlayCaseEnd(const Chapter& chapter);
    Routine PlayCaseTransition(const Chapter& chapter);
    Routine PlaySecretReportEnd(const SecretReport& secretReport);
    Routine PlaySingleLineOfDialogue(const std::string& characterId, const std::string& dialogueKey,
                                     bool fadeBackground, CharacterSide side, const void* lockObject);
    void CancelFadeBackground();
    // Puts up at once the picture that one line stands over, for its screenshot: the plain one behind a title card,
    // the blurred one behind any other line.
    void ScreenshotTutorialItemShown(const Tutorial::Item& item, const void* lockObject);

    void SetLocation(Ref<LocationData> location);
    Ref<LocationData> Location() const { return m_location; }
    // Calls back once the location's blurred picture is ready.
    void PreLoad(const std::string& locationId, Callback<> callback);

    bool IsBlurringReady() const;
    bool IsFadingBackground() const { return m_isFadingBackground; }
    // While one of the stage's own cutscenes plays, and it follows the script's locations.
    bool IsStaging() const { return !m_tutorialItemShownLocks.empty(); }
    const std::string& BackgroundCacheId() const { return m_backgroundCacheId; }
    Ref<RawImage> NormalBackground() const { return m_objectLinks.normalBackground; }
    Ref<RawImage> BlurredBackground() const { return m_objectLinks.blurredBackground; }

protected:
    void OnAwake() override;

private:
    Steps CoQuestCutscene(CutsceneType type, int questId, bool hasScript, std::string playerCharacter,
                          Ref<LocationData> before, const void* lockObject);
    Steps CoHandleFadeBackground(CutsceneType type, int questId, Ref<LocationData> before, const void* lockObject);
    Steps CoFadeBackground(const void* lockObject, std::optional<std::string> firstLocation);
    Steps CoCaseEnd(int chapterId, bool isSecretReport);
    Steps CoCaseTransition(int chapterId, int startingQuestId);
    Steps CoSingleLine(Tutorial script, bool fadeBackground, const void* lockObject);
    Steps CoChangeLocation(Tutorial::Item item, Callback<> callback);
    void StageCaseEnd(bool opensWithTitleCard);

    void StageTitleCard(const void* lockObject, const Tutorial::Item& first);
    void FadeToNormalBackground(const void* lockObject, const std::optional<std::string>& firstLocation);
    void FadeToUnblurredBackground();
    void SetBlockingFullScreen(const void* lockObject, bool isFullScreen);
    void SetLocationById(const std::string& locationId);
    void GiveWorldItsBackground(Ref<LocationData> location);
    void PreCutscene(const void* lockObject);
    void PostCutscene(const void* lockObject);
    void TutorialItemShown(const Tutorial::Item& item);
    void TutorialLocationChanged(const Tutorial::Item& item, Callback<> callback);
    void SceneChanged();
    void PutAway();
    TweenHandle FadeImage(Ref<RawImage> image, float from, float to, Ease ease);

    ObjectLinks m_objectLinks;

    Ref<LocationData> m_location;
    Ref<Sprite> m_picture;  // the location's picture when it was staged
    std::string m_backgroundCacheId;
    bool m_fadeBackground = false;
    bool m_isShowingTitleCard = false;
    bool m_skippedDuringTitleCard = false;
    bool m_showHud = true;
    std::set<const void*> m_locks;
    std::set<const void*> m_fullScreenBlockers;
    std::set<const void*> m_tutorialItemShownLocks;
    const void* m_stagingLock = nullptr;
    Ref<RawImage> m_crossFadeBackground;
    bool m_isFadingBackground = false;
};

}  // namespace quillby::game
