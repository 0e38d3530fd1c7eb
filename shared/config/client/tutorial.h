/*
 * Defines the data of tutorials and cutscenes: a script of steps, the trigger that says where and
 * when it starts, and the enumerations that both use. A trigger owns its script as an optional,
 * and the script owns its steps in order. The small template tests sort a step by its kind, one of
 * them by number range, so the numbering of the templates matters. CleanUp is meant for a filled
 * record, as it decides from the placement what to keep.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"

namespace quillby {

// None is -1 because 0 is a real step, so a test against zero does not tell whether a step is set.
ENUMERATION(FTUEStep, None = -1, SplashPressPlay = 0, StartLevelClicked = 1, LevelLoaded = 2, LevelCompleted = 3,
            LevelCompleteClicked = 4);
// The devices, from RadioLeft to DeskPhoneRight, must stay in one unbroken run, because
// IsRadioTemplate tests for the range. A device numbered after 28 would need a new upper end
// there.
ENUMERATION(FTUETemplate, None = 0, Character = 1, Tutorial = 2, Choice = 3, CharacterRight = 4, TitleCard = 5,
            SecretsTitleCard = 6, Case0Intro = 7, Case0FlashbackTransition = 8, RadioLeft = 9, RadioRight = 10,
            RadioMiddle = 11, LaptopLeft = 12, LaptopRight = 13, LaptopMiddle = 14, PoliceRadioLeft = 15,
            PoliceRadioRight = 16, CamcorderLeft = 17, CamcorderMiddle = 18, CamcorderRight = 19, TelephoneLeft = 20,
            TelephoneMiddle = 21, TelephoneRight = 22, MegaphoneLeft = 23, MegaphoneMiddle = 24, MegaphoneRight = 25,
            DeskPhoneLeft = 26, DeskPhoneMiddle = 27, DeskPhoneRight = 28);
// The devices come in another order than in FTUETemplate, so no cast or fixed offset leads from
// one to the other: TelephoneLeft is 20 there and 18 here, but TelephoneRight is 22 there and 16
// here.
ENUMERATION(CutsceneStyle, None = 0, Darkness = 1, Flashback = 2, Silhouette = 3, Night = 4, RadioLeft = 5,
            RadioMiddle = 6, RadioRight = 7, LaptopLeft = 8, LaptopMiddle = 9, LaptopRight = 10, PoliceRadioLeft = 11,
            PoliceRadioRight = 12, CamcorderLeft = 13, CamcorderMiddle = 14, CamcorderRight = 15, TelephoneRight = 16,
            TelephoneMiddle = 17, TelephoneLeft = 18, MegaphoneRight = 19, MegaphoneMiddle = 20, MegaphoneLeft = 21,
            DeskPhoneRight = 22, DeskPhoneMiddle = 23, DeskPhoneLeft = 24);
ENUMERATION(CharacterExpression, Neutral = 0, Happy = 1, Surprised = 2, Sad = 3, Angry = 4, Suspicious = 5, Excited = 6,
            Eureka = 7, Sheepish = 8, Sarcastic = 9, BrightSmile = 10, Embarrassed = 11, Afraid = 12, Worried = 13,
            Thoughtful = 14);
ENUMERATION(CloseTrigger, Tap = 0, Gameplay = 1, SceneChange = 2, PopupOpened = 3, PopupClosed = 4, Action = 5,
            SceneStarted = 6, EndOfAppear = 7);
ENUMERATION(IndicationTarget, None = 0, MovesBar = 1, LevelButton = 2, IndicationTarget = 3, Action = 4,
            LevelObjectives = 5, IngameLeftBar = 6, MetaCollectible = 7, ActionAndStarBar = 8);
ENUMERATION(UIAction, None = 0, EnterLevel = 1, ClosePopup = 2, ActivateHammer = 3, Pause = 4, ActivateSledgehammer = 5,
            ActivateGlove = 6, ActivateRocketBomb = 7, ActivateDisco = 8, ActivateDoublePlane = 9, PlayButton = 10,
            QuestHotspot = 11);
ENUMERATION(FTUEAlignment, Middle = 0, Top = 1, Bottom = 2, TopHalf = 3, BottomHalf = 4);
ENUMERATION(FTUEInfoGraphic, None = 0);

// The two values, 1 and 4, are compared one by one, since a range would take in Tutorial and
// Choice between them.
constexpr bool IsCharacterTemplate(FTUETemplate tutorialTemplate) {
    return tutorialTemplate == FTUETemplate::Character || tutorialTemplate == FTUETemplate::CharacterRight;
}

// A device through which someone speaks: a radio, a laptop, a telephone...
constexpr bool IsRadioTemplate(FTUETemplate tutorialTemplate) {
    // Both ends belong to the range, 9 to 28: TelephoneMiddle, 21, is inside, and
    // Case0FlashbackTransition, 8, is not.
    return tutorialTemplate >= FTUETemplate::RadioLeft && tutorialTemplate <= FTUETemplate::DeskPhoneRight;
}

// Only 5 and 6 count; Case0Intro, which follows as 7, does not.
constexpr bool IsTitleCard(FTUETemplate tutorialTemplate) {
    return tutorialTemplate == FTUETemplate::TitleCard || tutorialTemplate == FTUETemplate::SecretsTitleCard;
}

// The script of a tutorial or a cutscene.
struct Tutorial {
    // The choices that a choice step offers.
    static constexpr int OPTION_COUNT = 2;

    // One step: a line of speech, a choice, a pointer at a button or a title card.
    struct Item {
        FTUETemplate tutorialTemplate = FTUETemplate::None;
        std::string text;
        // The type does not tie the length to OPTION_COUNT, so check the size before indexing.
        std::vector<std::string> choices;
        CloseTrigger closeTrigger = CloseTrigger::Tap;
        IndicationTarget indicationTarget = IndicationTarget::None;
        bool pauseGame = false;
        bool resetHighlights = false;
        UIAction forcedAction = UIAction::None;
        bool autoAction = false;
        std::string character;
        CharacterExpression expression = CharacterExpression::Neutral;
        CutsceneStyle style = CutsceneStyle::None;
        // CleanUp empties this and iconCharacter when they are blank, after which empty() is
        // enough to tell whether one is set. It leaves character alone.
        std::string location;
        std::string iconCharacter;
        int iconItem = 0;
        // The default is Bottom, 2, and not the enumeration's zero value, Middle.
        FTUEAlignment alignment = FTUEAlignment::Bottom;
        FTUEInfoGraphic infoGraphic = FTUEInfoGraphic::None;

        // Empties names that hold only blanks.
        void CleanUp();

        static void Describe(Fields<Item>& fields);
    };

    std::string name;
    bool isOptionalForAnalytics = false;
    bool alwaysShow = false;
    bool isSkippable = false;
    // None means that closing the tutorial names no step.
    FTUEStep onCloseStepToTrigger = FTUEStep::None;
    std::vector<Item> items;

    static void Describe(Fields<Tutorial>& fields);
};

// Where and when a tutorial starts.
struct FTUETrigger {
    // Level and LevelStart are separate placements, and only Level can pass IsAfterMoveInLevel.
    NESTED_ENUMERATION(Placement, None = 0, Level = 1, QuestPhaseIntro = 2, QuestPhaseOutro = 3, Manual = 4,
                       CaseEndIntro = 5, CaseEndOutro = 6, LevelStart = 7, MetaCollectible = 8, SecretsEndIntro = 9,
                       SecretsEndOutro = 10, CaseTransition = 11);
    NESTED_ENUMERATION(ManualTriggerCondition, None = 0, GameStart = 1, StarSystemQuest = 2, StarSystemPlay = 3);
    NESTED_ENUMERATION(LevelEvent, AfterMove = 0);

    std::string id;
    Placement placement = Placement::None;
    int quest = 0;
    int chapter = 0;
    std::string levelPath;
    // Kept by CleanUp only when the placement is MetaCollectible.
    std::string metaCollectible;
    // An absent tag is not the same as an empty one, so test the optional before the text.
    std::optional<std::string> levelTag;
    ManualTriggerCondition manualCondition = ManualTriggerCondition::None;
    int grid = 0;
    int move = 0;
    LevelEvent levelEvent = LevelEvent::AfterMove;
    int funnelIndex = 0;
    int order = 0;
    // Can be absent from the start or after CleanUp has dropped one without steps, so test it
    // before use.
    std::optional<Tutorial> tutorial;

    // AfterMove is the only level event and the default, so for now the placement decides the
    // result; the second test starts to matter once another event is added.
    bool IsAfterMoveInLevel() const { return placement == Placement::Level && levelEvent == LevelEvent::AfterMove; }
    // Drops what has no meaning for the placement, and a tutorial without steps.
    void CleanUp();

    static void Describe(Fields<FTUETrigger>& fields);
};

// The step defaults to SplashPressPlay and not to None, so an entry left at its defaults names a
// real step.
struct FTUEStepIndex {
    FTUEStep step = FTUEStep::SplashPressPlay;
    int index = 0;
    std::string locationId;
    int level = 0;

    static void Describe(Fields<FTUEStepIndex>& fields);
};

}  // namespace quillby
