#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "shared/config/board/game_random.h"
#include "shared/rules/bot/tobbin_configuration.h"
#include "shared/rules/bot/tobbin_event_handler.h"
#include "shared/rules/commands.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

class MoveScorer;

// The automated player. It is greedy: it scores every available move on a trial swap and plays the best, through the
// same commands as a person. Its choices draw from a generator of its own, so a level replays without it.
//
//     Tobbin bot(behaviour.configuration, behaviour, seed);
//     bot.Init(gamelogic);
//     while (!bot.IsDone()) bot.Step(true);
class Tobbin {
public:
    using BehaviourConfig = TobbinBehaviourConfig;

    using IEventHandler = ITobbinEventHandler;

    Tobbin(const TobbinConfiguration& config, BehaviourConfig behaviour, int seed);
    ~Tobbin();

    void Init(Gamelogic& gamelogic);
    // Queues one command on an idle board; without a move left, that is a purchase. With `runGamelogicSteps` the
    // level is then stepped until it is idle again.
    void Step(bool runGamelogicSteps = false);
    bool IsDone() const;

    const TobbinConfiguration& Config() const { return m_config; }
    const BehaviourConfig& Behaviour() const { return m_behaviour; }
    const std::vector<std::shared_ptr<CommandInput>>& Inputs() const { return m_inputs; }
    int StepsSinceLastObjectiveCollected() const { return m_stepsSinceLastObjectiveCollected; }
    void SetFollowForcedMoves(bool follow) { m_followForcedMoves = follow; }
    void SetEventHandler(IEventHandler* eventHandler) { m_eventHandler = eventHandler; }

private:
    struct Action {
        int score = 0;
        PowerUpType powerUp = PowerUpType::None;
        const Cell* from = nullptr;  // The same as `to` for a tap.
        const Cell* to = nullptr;
    };

    Action ChooseAction();
    std::optional<Action> GetForcedAction() const;
    std::vector<Action> GetMoveActions();
    std::shared_ptr<CommandInput> CommandFor(const Action& action) const;
    void RunCommand(const std::shared_ptr<CommandInput>& input);

    TobbinConfiguration m_config;
    BehaviourConfig m_behaviour;
    GameRandom m_random;
    bool m_followForcedMoves = false;
    IEventHandler* m_eventHandler = nullptr;

    Gamelogic* m_gamelogic = nullptr;
    std::unique_ptr<MatchFinder> m_matchFinder;
    std::unique_ptr<MoveFinder> m_moveFinder;
    std::unique_ptr<MoveScorer> m_scorer;

    std::optional<int> m_previousHash;
    int m_stepsSinceLastObjectiveCollected = 0;
    std::vector<std::shared_ptr<CommandInput>> m_inputs;
};

}  // namespace quillby::rules
