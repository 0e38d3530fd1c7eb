#pragma once

#include <string>
#include <vector>

#include "tools/panels/panel.h"

namespace quillby::game {
class GameStateManager;
}

namespace quillby::panels {

class InputRunner;

// The developer's panel inside a level: names it, shows and sets its seed, wins or loses it at once, starts and stops
// the bot with the chosen way of buying, and shows the dynamic tuner. The game's clock stands still while it is open,
// and the tutorial keeps out of the way.
class LevelCheatsPopup : public Panel {
public:
    static constexpr std::string_view OWNER = "LevelCheatsPopup";

    // Null outside a level.
    static Ref<LevelCheatsPopup> Show();

    const std::string& Tag(std::string_view name) const;
    std::string& SeedInput() { return m_seedInput; }
    const std::vector<std::string>& TobbinConfigurations() const { return m_tobbinNames; }
    int SelectedTobbinConfiguration() const { return m_tobbinIndex; }
    const std::string& DynamicTunerInfo() const { return m_dynamicTunerInfo; }

    void Win();
    void Lose();
    void SetSeed();
    void ToggleTobbin();
    void ToggleRuntimeAnalysisLogging();
    void ToggleDynamicTuner();
    void TobbinConfigChanged(int index);
    // The pasted log is replayed in this level, and the panel closes.
    void ReplayInputLog();
    void PrintInputLog();
    Ref<InputRunner> Runner() const { return m_inputRunner; }

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void Draw() override;
    void SetContent();
    std::string TunerText() const;
    static game::GameStateManager& Session();

    std::string m_title, m_levelPath, m_seed, m_tobbinLabel;
    std::string m_seedInput;
    std::vector<std::string> m_tobbinNames;
    int m_tobbinIndex = 0;
    std::string m_dynamicTunerInfo;
    bool m_showsDynamicTuner = false;
    bool m_hasPaused = false;
    Ref<InputRunner> m_inputRunner;
};

}  // namespace quillby::panels
