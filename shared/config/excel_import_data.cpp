/*
 * Lists the fields of each record in the import data for the record code. The lists nest: the one
 * for the whole import includes the localization, whose maps hold the small text records described
 * before it. A member that is added to a struct has to be added to its list as well, since a list
 * holds just what is written here.
 */
#include "shared/config/excel_import_data.h"

namespace quillby {

void ElementId::Describe(Fields<ElementId>& fields) {
    FIELD(name);
    FIELD(id);
    FIELD(editorGuid);
}

// One list serves locations, products, chapters, phases and phase results alike, because their
// types are aliases of this one; a field added for one appears in all of them.
void NameLocalization::Describe(Fields<NameLocalization>& fields) {
    FIELD(name);
}

void ConsumableLocalization::Describe(Fields<ConsumableLocalization>& fields) {
    FIELD(name);
    FIELD(description);
    FIELD(fixerQuestDescription);
    FIELD(fixerQuestCompletion);
}

void QuestLocalization::Describe(Fields<QuestLocalization>& fields) {
    FIELD(name);
    FIELD(hotspot);
    FIELD(description);
    FIELD(completion);
}

void CollectionItemLocalization::Describe(Fields<CollectionItemLocalization>& fields) {
    FIELD(name);
    FIELD(description);
    FIELD(relationToVictim);
    FIELD(reactions);
}

void CharacterLocalization::Describe(Fields<CharacterLocalization>& fields) {
    FIELD(name);
    FIELD(age);
    FIELD(weight);
    FIELD(eyeColor);
    FIELD(baseCharacterId);
}

void CollectionTypeLocalization::Describe(Fields<CollectionTypeLocalization>& fields) {
    FIELD(finalItemName);
    FIELD(finalItemHeader);
}

void CollectionItemTypeLocalization::Describe(Fields<CollectionItemTypeLocalization>& fields) {
    FIELD(itemTypeName);
    FIELD(itemTypeHeader);
}

void FixerLocalization::Describe(Fields<FixerLocalization>& fields) {
    FIELD(name);
    FIELD(description);
}

void DailyLoginHeadlineLocalization::Describe(Fields<DailyLoginHeadlineLocalization>& fields) {
    FIELD(weekday);
    FIELD(headline);
}

// Fields<Localization> needs no qualifier, since the parameters are looked up in the scope of the
// nested struct.
void ExcelImportData::Localization::Describe(Fields<Localization>& fields) {
    FIELD(consumables);
    FIELD(locations);
    FIELD(quests);
    FIELD(collectionItems);
    FIELD(characters);
    FIELD(hardIaps);
    FIELD(softIaps);
    FIELD(chapters);
    FIELD(chapterPhases);
    FIELD(chapterPhaseResults);
    FIELD(collectionTypes);
    FIELD(collectionItemTypes);
    FIELD(collectionTags);
    FIELD(fixers);
    FIELD(secretReports);
    FIELD(dailyLoginHeadlines);
}

void ExcelImportData::Describe(Fields<ExcelImportData>& fields) {
    FIELD(masterConfig);
    FIELD(localization);
    FIELD(idToBundleMapping);
    FIELD(collectionItemSprites);
    FIELD(collectionItemIconTemplateTypes);
    FIELD(evidenceVisuals);
    FIELD(consumables);
    FIELD(abTestChapters);
}

}  // namespace quillby
