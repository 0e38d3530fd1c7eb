#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/story/quest.h"

namespace quillby {

ENUMERATION(PhaseType, None = 0, Intro = 1, CrimeScene = 2, Suspects = 3, Investigation = 4, Conclusion = 5,
            SecretPart1 = 6, SecretPart2 = 7, SecretPart3 = 8, SecretPart4 = 9, Witnesses = 999);
ENUMERATION(PhaseResultType, None = 0, Suspects = 1, Evidence = 2, SuspectProfile = 3, CaseClosed = 4, NewCase = 5,
            PersonsOfInterest = 6, NewContact = 7, SecretReportProfile = 8, Plan = 9);
ENUMERATION(CollectionType, None = 0, Intro = 1, CrimeScene = 2, Suspects = 3, Investigation = 4, Conclusion = 5,
            Victim = 6, Suspect = 7, SuspectProfile = 8, Evidence = 9, Mugshot = 10, Plan = 11, Witnesses = 12,
            Friend = 13, VictimID = 14, SecretReportProfile = 15);
ENUMERATION(CollectionItemType, None = 0, Intro = 1, CrimeScene = 2, Suspects = 3, Investigation = 4, Conclusion = 5,
            Clue = 6, Response = 7, Confession = 8, Item = 9, SecretReportSecret = 10);
ENUMERATION(CollectionItemTag, None = 0, MurderWeapon = 1, Killer = 2, Victim = 3, KeyEvidence = 4, Motive = 5,
            Alibi = 6, Suspect = 7, Arrested = 8, Witness = 9);

// A piece of evidence.
struct CollectionItem {
    int id = 0;
    int questId = 0;  // The quest that reveals it.
    int level = 0;    // The running level at which it is won.
    CollectionItemTag tag = CollectionItemTag::None;
    std::string characterId;
    MusicMood musicMood = MusicMood::None;
    CollectionItemType itemType = CollectionItemType::None;
    std::optional<std::vector<std::string>> arrests;  // When present, these are arrested instead of the killer.

    static void Describe(Fields<CollectionItem>& fields);
};

// An evidence board.
struct Collection {
    int id = 0;
    std::string asset;
    std::string location;
    std::vector<CollectionItem> items;
    std::vector<int> keyEvidenceItems;
    CollectionType type = CollectionType::None;
    CollectionItemType itemType = CollectionItemType::None;
    PhaseType phase = PhaseType::None;
    int phaseIndex = -1;  // Negative when the collection belongs to no phase.
    MusicMood musicMood = MusicMood::None;
    PhaseResultType phaseResultType = PhaseResultType::None;

    // The last item of a collection that belongs to a phase, else null.
    const CollectionItem* FinalItem() const;
    bool IsFinalItem(int itemId) const;
    bool IsQuestWithinCollection(int questId) const;

    static void Describe(Fields<Collection>& fields);
};

}  // namespace quillby
