#pragma once

#include "game/level/game_state_manager.h"
#include "game/level/level_entry_data.h"

namespace quillby::game {

// The session of a level that was entered from the map. It starts the level from its entry data, and owns the ways
// out of it: running out of moves, giving up, leaving, and the win.
class LevelStateManager final : public GameStateManager {
public:
    using Data = LevelEntryData;

    void SetData(Data data) { m_data = std::move(data); }
    const Data& SessionData() const { return m_data; }
    const quillby::SessionConfiguration& SessionConfiguration() const { return m_data.entryResponse.sessionConfig; }
    int ProgressOnStart() const { return m_progressOnStart; }
    int ProgressIncrease() const;

    void Init() override;
    void ExitLevel() override;
    void LevelFailedGiveUp();

    // A replayed level has been won.
    Signal<> OnRunInputsEnded;

protected:
    void OnDestroyed() override;

    void OutOfMoves() override;
    void LevelCompleted() override;
    void LevelExited() override;
    void ReturnToMap() override;
    void LogLevelSummary() override;

private:
    void StartLevel();
    void LevelLoad();
    void LevelWillBeCompleted();
    std::string CustomPopupTag() const;
    Steps CoOutOfMoves();
    void ShowOutOfMovesPopup();
    void AnnounceLoss() const;
    void RecordResults();
    Steps CoShowLevelEnd();
    void EndReplay();
    void CheckScoreMismatch() const;
    Steps CoExitScene();

    Data m_data;
    int m_progressOnStart = -1;
    bool m_isEnding = false;
};

}  // namespace quillby::game
