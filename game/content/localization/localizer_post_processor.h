#pragma once

#include <map>
#include <span>
#include <string>

#include "game/content/localization/localizer.h"

namespace quillby::game {

class FTUETutorial;
class GameData;
class StoryData;

// Cuts a full table of texts down to the current release, so that it gives away nothing of the cases to come.
class LocalizerPostProcessor : public Behaviour, public ILocalizationDiffPostProcessor {
public:
    // In playing order.
    using Stories = std::span<const Ref<StoryData>>;
    // For each id, the number of the first story that has it, from 1.
    using FirstAppearances = std::map<std::string, int>;

    void PostProcessDiff(Json& /*strings*/, Callback<> callback) override { callback(); }

    static void RemoveChaptersAndSecrets(Json& strings, const GameData& gameData);
    static void RemoveCharacters(Json& strings, const GameData& gameData, Stories chapters, Stories secretReports);
    static void RemoveLocations(Json& strings, const GameData& gameData, Stories chapters, Stories secretReports);

    static FirstAppearances GetCharacterFirstAppearances(Stories stories);
    static FirstAppearances GetLocationFirstAppearances(Stories stories);
    static void ProcessTutorialCharacters(int storyNumber, Ref<FTUETutorial> tutorial, FirstAppearances& appearances);
};

}  // namespace quillby::game
