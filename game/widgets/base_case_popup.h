#pragma once

#include "game/prelude.h"

namespace quillby {
struct ChapterPhase;
struct StoryContent;
}  // namespace quillby

namespace quillby::game {

// What every form of the case file offers the map once it is open: a board brought into view, its research started,
// its final item revealed, and what follows a reveal (the reward box, the end of a phase). Callers hold one of these
// and need not know which form the game flow opened.
//
//     const Ref<BaseCasePopup> popup = gameFlow->ShowCollectionPopup(true, content).As<BaseCasePopup>();
//     popup->FocusCollection(id, false);
//     co_yield Co::WaitOrContinue(popup->StartResearch(id));
//
// Phases own consecutive runs of a case's boards, in the case's order; boards past the last run belong to no phase.
class BaseCasePopup : public Popup {
public:
    static void Describe(Fields<BaseCasePopup>& fields);

    // The case or secret report that holds the board, else null.
    static const StoryContent* FindStoryContent(int collectionId);
    // The phase that owns the board, else null.
    static const ChapterPhase* GetCollectionPhase(int collectionId);
    // The first phase of the board's case that still has a board to combine, else null.
    static const ChapterPhase* GetCurrentPhase(int collectionId);
    // The case has moved past the board's phase. Phases compare as records, not by value.
    static bool IsCollectionPhaseCompleted(int collectionId);

    virtual void FocusCollection(int collectionId, bool indicate) = 0;
    virtual Routine FinishCollection(int collectionId) = 0;
    virtual Routine StartResearch(int collectionId) = 0;
    virtual Routine PostFinishCollection() = 0;
    // Its tabs: the cases and the secret reports.
    virtual void ShowCases() = 0;
    virtual void ShowSecrets() = 0;
};

}  // namespace quillby::game
