/*
 * Lists the fields of tutorials and their triggers for the record system, and tidies loaded ones.
 * The two CleanUp methods work apart: the trigger's does not call the one of the steps.
 */
#include "shared/config/client/tutorial.h"

#include "base/text.h"

namespace quillby {

void Tutorial::Item::Describe(Fields<Item>& fields) {
    FIELD(tutorialTemplate);
    FIELD(text);
    FIELD(choices);
    FIELD(closeTrigger);
    FIELD(indicationTarget);
    FIELD(pauseGame);
    FIELD(resetHighlights);
    FIELD(forcedAction);
    FIELD(autoAction);
    FIELD(character);
    FIELD(expression);
    FIELD(style);
    FIELD(location);
    FIELD(iconCharacter);
    FIELD(iconItem);
    FIELD(alignment);
    FIELD(infoGraphic);
}

void Tutorial::Describe(Fields<Tutorial>& fields) {
    FIELD(name);
    FIELD(isOptionalForAnalytics);
    FIELD(alwaysShow);
    FIELD(isSkippable);
    FIELD(onCloseStepToTrigger);
    FIELD(items);
}

void FTUETrigger::Describe(Fields<FTUETrigger>& fields) {
    FIELD(id);
    FIELD(placement);
    FIELD(quest);
    FIELD(chapter);
    FIELD(levelPath);
    FIELD(metaCollectible);
    FIELD(levelTag);
    FIELD(manualCondition);
    FIELD(grid);
    FIELD(move);
    FIELD(levelEvent);
    FIELD(funnelIndex);
    FIELD(order);
    FIELD(tutorial);
}

void FTUEStepIndex::Describe(Fields<FTUEStepIndex>& fields) {
    FIELD(step);
    FIELD(index);
    FIELD(locationId);
    FIELD(level);
}

// Trim serves only for the test, so a name with other characters keeps its outer blanks: "  "
// becomes empty, while " Office " stays as it is.
void Tutorial::Item::CleanUp() {
    if (Trim(location).empty()) location.clear();
    if (Trim(iconCharacter).empty()) iconCharacter.clear();
}

void FTUETrigger::CleanUp() {
    // Grid and move count only for a trigger that fires after a move. One placed at LevelStart
    // with grid 1 and move 3 ends up with 0 and 0.
    if (!IsAfterMoveInLevel()) grid = move = 0;
    if (placement != Placement::MetaCollectible) metaCollectible.clear();
    // After this, a tutorial that is present has at least one step. The optional is tested first
    // because an absent one must not be dereferenced.
    if (tutorial && tutorial->items.empty()) tutorial.reset();
}

}  // namespace quillby
