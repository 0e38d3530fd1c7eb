#pragma once

#include "game/prelude.h"

namespace quillby {
struct ChapterPhase;
struct StoryContent;
}  // namespace quillby

namespace quillby::game {

// What every form of the case file offers the map: a board brought into view, its research started, its final item
// revealed. Phases own consecutive runs of a case's boards, in the case's order.
//
// TODO: knows the phases only; bringing a board into view, its research and the reveal of its final item do nothing
// until the case file's pages come.
class BaseCasePopup : public Popup {
public:
    static void Describe(Fields<BaseCasePopup>& fields);

    // The phase that still has a board to combine, else null.
    static const ChapterPhase* GetCurrentPhase(int collectionId);
    static const ChapterPhase* GetCollectionPhase(int collectionId);
    // The board's phase is over: every board of it is combined.
    static bool IsCollectionPhaseCompleted(int collectionId);

    virtual void FocusCollection(int /*collectionId*/, bool /*indicate*/) {}
    virtual Routine StartResearch(int /*collectionId*/) { return {}; }
    virtual Routine FinishCollection(int /*collectionId*/) { return {}; }
    virtual Routine PostFinishCollection() { return {}; }
};

}  // namespace quillby::game
