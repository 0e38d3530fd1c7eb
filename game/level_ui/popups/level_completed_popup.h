#pragma once

#include "game/flow/level_flow.h"
#include "game/prelude.h"

namespace quillby::game {

// Cheers a won level, shows the coins it brought, and then lets its caller change the scene.
//
// Content: "levelFlow" and "StartSceneChange".
//
// TODO: it shows no other reward than coins: the stars, evidence, tokens and streak, and their flight to the
// counters, come with the story, the live events and the main HUD.
class LevelCompletedPopup : public Popup {
public:
    // Can stand as a level's `ShowLevelCompleted`.
    static void ShowFor(std::shared_ptr<ILevelFlow> levelFlow, meta::MetaGameLevelManager::Results results,
                        Callback<> done);

    void SetContent(ContentTable content) override;
    void Close() override;

protected:
    void OnDisappeared() override;
};

}  // namespace quillby::game
