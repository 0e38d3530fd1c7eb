/*
 * Erases entries from a JSON tree of texts in place, by comparing places in the playing order with
 * the release limits in `excelImporter`. Chapters and their secrets are cut by their position in
 * `ChapterOrder()`. Characters and locations are cut by the first story whose quests or tutorials
 * use them, which is worked out from the stories passed in. Chapters and secret reports each have
 * a limit of their own, and the last released story is still inside it. Nothing is kept between
 * calls, and a group that is absent is left at that.
 */
#include "game/content/localization/localizer_post_processor.h"

#include "game/content/data/asset_lists.h"
#include "game/content/data/configuration_data.h"
#include "game/content/game_data.h"
#include "game/content/story/story_data.h"
#include "game/content/story/tutorial_script.h"

namespace quillby::game {
namespace {

using FirstAppearances = LocalizerPostProcessor::FirstAppearances;
using Stories = LocalizerPostProcessor::Stories;

// Takes entries out of one of the parent's groups, and the group too if that empties it.
template <class Predicate>
void Prune(Json& parent, std::string_view groupName, Predicate isUnreleased) {
    Json* group = parent.Find(groupName);
    if (!group || !group->IsObject()) return;
    std::erase_if(group->Members(), [&](const Json::Member& member) { return isUnreleased(member.name); });
    // This also drops a group that was empty from the start. `group` points at what is erased
    // here, so it must not be used afterwards.
    if (group->Members().empty()) parent.Erase(groupName);
}

void RemoveSecrets(Json& chapters, int chapterId) {
    const std::string id = std::to_string(chapterId);
    Json* chapter = Localization::FindGroup(chapters, id);
    if (!chapter) return;
    // Keys carry the chapter id padded to three digits: chapter 7 gives "007_", so items that
    // start with "007_9" go, and tutorials that start with "CUT_007_9" or "CUT_007_Secrets".
    const std::string prefix = fmt::format("{:03}_", chapterId);
    Prune(*chapter, "Items", [&](const std::string& key) { return key.starts_with(prefix + "9"); });
    Prune(*chapter, "Tutorials", [&](const std::string& key) {
        return key.starts_with("CUT_" + prefix + "9") || key.starts_with("CUT_" + prefix + "Secrets");
    });
    // Pruning from the parent also removes a chapter that is left with nothing. It has to come
    // last, because `chapter` may be gone after it.
    Prune(chapters, id, [](const std::string& key) { return key == "Secrets"; });
}

void RemoveUnreleased(Json& strings, std::string_view topName, std::string_view groupName, const GameData& gameData,
                      const FirstAppearances& inChapters, const FirstAppearances& inReports) {
    Json* top = Localization::FindGroup(strings, topName);
    if (!top || !top->Find(groupName)) return;
    const auto appearsBy = [](const FirstAppearances& appearances, const std::string& id, int lastStory) {
        const int* first = FindValue(appearances, id);
        return first && *first <= lastStory;
    };
    // An id stays if either kind of story has reached it. With limits of 5 chapters and 2 reports,
    // one first seen in chapter 6 and report 2 stays, and one first seen in chapter 6 and report 3
    // goes. An id in neither map goes too.
    Prune(*top, groupName, [&](const std::string& id) {
        return !appearsBy(inChapters, id, gameData.excelImporter.currentReleaseMaxChapter) &&
               !appearsBy(inReports, id, gameData.excelImporter.currentReleaseMaxSecretReport);
    });
    if (top->Members().empty()) strings.Erase(topName);
}

// Walks the stories from the first to the last. `note` has to add ids with `emplace`, which leaves
// an existing entry alone, so that the lowest story number is the one that remains.
template <class Note>
FirstAppearances CollectFromQuests(Stories stories, Note note) {
    FirstAppearances appearances;
    for (int number = 1; number <= std::ssize(stories); ++number) {
        for (const Ref<QuestData>& quest : Present(stories[number - 1]->Quests())) note(*quest, number, appearances);
    }
    // A quest may leave an id blank, which would otherwise be listed as an id of its own.
    appearances.erase("");
    return appearances;
}

}  // namespace

COMPONENT(LocalizerPostProcessor);

void LocalizerPostProcessor::RemoveChaptersAndSecrets(Json& strings, const GameData& gameData) {
    Json* chapters = Localization::FindGroup(strings, "CHAPTERS/Chapters");
    if (!chapters) return;
    const std::vector<int>& order = gameData.progressionConfig->ChapterOrder();
    // `position` counts from 0 and the limits count stories, so a limit of 3 keeps positions 0 to
    // 2, whatever ids the chapters there have.
    for (int position = 0; position < std::ssize(order); ++position) {
        if (position >= gameData.excelImporter.currentReleaseMaxChapter)
            chapters->Erase(std::to_string(order[position]));
        // A released chapter can still lose its secrets here. For one that was erased just above,
        // `RemoveSecrets` finds no group and returns.
        if (position >= gameData.excelImporter.currentReleaseMaxSecretReport) RemoveSecrets(*chapters, order[position]);
    }
}

void LocalizerPostProcessor::RemoveCharacters(Json& strings, const GameData& gameData, Stories chapters,
                                              Stories secretReports) {
    RemoveUnreleased(strings, "CHARACTERS", "Characters", gameData, GetCharacterFirstAppearances(chapters),
                     GetCharacterFirstAppearances(secretReports));
}

void LocalizerPostProcessor::RemoveLocations(Json& strings, const GameData& gameData, Stories chapters,
                                             Stories secretReports) {
    RemoveUnreleased(strings, "LOCATIONS", "Locations", gameData, GetLocationFirstAppearances(chapters),
                     GetLocationFirstAppearances(secretReports));
}

FirstAppearances LocalizerPostProcessor::GetCharacterFirstAppearances(Stories stories) {
    return CollectFromQuests(stories, [](const QuestData& quest, int number, FirstAppearances& appearances) {
        appearances.emplace(quest.LevelHostCharacterId(), number);
        appearances.emplace(quest.CharacterId(), number);
        ProcessTutorialCharacters(number, quest.Tutorials().intro, appearances);
        ProcessTutorialCharacters(number, quest.Tutorials().outro, appearances);
    });
}

FirstAppearances LocalizerPostProcessor::GetLocationFirstAppearances(Stories stories) {
    return CollectFromQuests(stories, [](const QuestData& quest, int number, FirstAppearances& appearances) {
        appearances.emplace(quest.LocationId(), number);
        appearances.emplace(quest.CompletedLocationId(), number);
    });
}

void LocalizerPostProcessor::ProcessTutorialCharacters(int storyNumber, Ref<FTUETutorial> tutorial,
                                                       FirstAppearances& appearances) {
    if (!tutorial) return;
    for (const Tutorial::Item& item : tutorial.As<ITutorialScript>()->TutorialItems()) {
        // Items without a character name nobody and are skipped.
        if (!item.character.empty()) appearances.emplace(item.character, storyNumber);
    }
}

}  // namespace quillby::game
