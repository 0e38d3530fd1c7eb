/*
 * Gathers the result of a spreadsheet import in plain structs that own their data. The texts sit
 * apart from the master configuration, in maps with one entry per key, and small records hold the
 * texts of one entry. Each struct declares a Describe that lists its fields, so the whole import
 * can be handled as one nested record.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/master_configuration.h"

namespace quillby {

// An id as an authoring tool holds it.
struct ElementId {
    std::string name;
    std::string id;
    std::string editorGuid;

    // Yields the id alone, so two elements with the same id but different names or GUIDs give the
    // same text. The reference lasts only as long as this object.
    const std::string& ToString() const { return id; }

    static void Describe(Fields<ElementId>& fields);
};

// The texts of something that has only a name.
struct NameLocalization {
    std::string name;

    static void Describe(Fields<NameLocalization>& fields);
};

using LocationLocalization = NameLocalization;
using IAPLocalization = NameLocalization;
using ChapterLocalization = NameLocalization;
using ChapterPhaseLocalization = NameLocalization;
using ChapterPhaseResultLocalization = NameLocalization;

struct ConsumableLocalization {
    std::string name;
    std::string description;
    std::string fixerQuestDescription;
    std::string fixerQuestCompletion;

    static void Describe(Fields<ConsumableLocalization>& fields);
};

struct QuestLocalization {
    std::string name;
    std::string hotspot;
    std::string description;
    std::string completion;

    static void Describe(Fields<QuestLocalization>& fields);
};

struct CollectionItemLocalization {
    std::string name;
    std::string description;
    std::string relationToVictim;
    std::string reactions;

    static void Describe(Fields<CollectionItemLocalization>& fields);
};

// Age and weight are text like the rest, so they can carry units or words and cannot be used as
// numbers without parsing.
struct CharacterLocalization {
    std::string name;
    std::string age;
    std::string weight;
    std::string eyeColor;
    std::string baseCharacterId;

    static void Describe(Fields<CharacterLocalization>& fields);
};

struct CollectionTypeLocalization {
    std::string finalItemName;
    std::string finalItemHeader;

    static void Describe(Fields<CollectionTypeLocalization>& fields);
};

struct CollectionItemTypeLocalization {
    std::string itemTypeName;
    std::string itemTypeHeader;

    static void Describe(Fields<CollectionItemTypeLocalization>& fields);
};

struct FixerLocalization {
    std::string name;
    std::string description;

    static void Describe(Fields<FixerLocalization>& fields);
};

// The weekday defaults to 0, so a record that was never filled in cannot be told by it from one
// that holds 0.
struct DailyLoginHeadlineLocalization {
    int weekday = 0;
    std::string headline;

    static void Describe(Fields<DailyLoginHeadlineLocalization>& fields);
};

// What an import of the authoring spreadsheets yields: the master configuration, its texts and its pictures' names.
struct ExcelImportData {
    // Each kind of thing has its own map, so a quest and a collection item may share a number
    // without one replacing the other.
    struct Localization {
        std::map<std::string, ConsumableLocalization> consumables;
        std::map<std::string, LocationLocalization> locations;
        std::map<int, QuestLocalization> quests;
        std::map<int, CollectionItemLocalization> collectionItems;
        std::map<std::string, CharacterLocalization> characters;
        std::map<std::string, IAPLocalization> hardIaps;
        std::map<std::string, IAPLocalization> softIaps;
        std::map<int, ChapterLocalization> chapters;
        std::map<PhaseType, ChapterPhaseLocalization> chapterPhases;
        std::map<PhaseResultType, ChapterPhaseResultLocalization> chapterPhaseResults;
        std::map<CollectionType, CollectionTypeLocalization> collectionTypes;
        std::map<CollectionItemType, CollectionItemTypeLocalization> collectionItemTypes;
        // Tags have only a name, so they borrow the phase record, which is an alias of
        // NameLocalization.
        std::map<CollectionItemTag, ChapterPhaseLocalization> collectionTags;
        std::map<std::string, FixerLocalization> fixers;
        std::map<int, ChapterLocalization> secretReports;
        std::map<std::string, DailyLoginHeadlineLocalization> dailyLoginHeadlines;

        static void Describe(Fields<Localization>& fields);
    };

    MasterConfiguration masterConfig;
    Localization localization;
    std::map<std::string, std::string> idToBundleMapping;
    std::map<std::string, std::string> collectionItemSprites;
    std::map<std::string, std::string> collectionItemIconTemplateTypes;
    std::map<std::string, std::string> evidenceVisuals;
    // A list, not a map: it keeps its order and does not rule out repeated entries, unlike the
    // consumable texts in Localization, of which there is one per key.
    std::vector<ConsumableConfig> consumables;
    std::vector<int> abTestChapters;

    static void Describe(Fields<ExcelImportData>& fields);
};

}  // namespace quillby
