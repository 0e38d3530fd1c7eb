#pragma once

#include <string>

#include "framework/runtime/clock.h"
#include "framework/runtime/singleton.h"
#include "framework/runtime/steps.h"

namespace quillby::game {

using namespace korvel;

// The game's clocks. "Game" runs under "Default" and is what the pause screens stop; under it "GameGrid" paces the
// board, and "GameUI" the interface and the fly-ins of a level. The getters give null while the application is ending.
class GameTimeManager : public SingletonBehaviour<GameTimeManager> {
public:
    NESTED_ENUMERATION(Group, None, Game, GameGrid, GameUI, Default);

    static Clock* GetClock(Group group);
    static Clock* DefaultClock() { return GetClock(Group::Default); }
    static Clock* GameClock() { return GetClock(Group::Game); }
    static Clock* GameGridClock() { return GetClock(Group::GameGrid); }
    static Clock* GameUIClock() { return GetClock(Group::GameUI); }

    // Sets every clock running at normal speed.
    static void Reset();

protected:
    void OnAwake() override;

private:
    Clock* m_gameClock = nullptr;
    Clock* m_gameGridClock = nullptr;
    Clock* m_gameUIClock = nullptr;
};

// `RunRoutine` on each of the clocks; the network's is "Default".
Routine RunGameRoutine(Ref<SceneElement> host, Steps steps, std::string id = {});
Routine RunGameGridRoutine(Ref<SceneElement> host, Steps steps, std::string id = {});
Routine RunGameUIRoutine(Ref<SceneElement> host, Steps steps, std::string id = {});
Routine RunNetworkRoutine(Ref<SceneElement> host, Steps steps, std::string id = {});

}  // namespace quillby::game
