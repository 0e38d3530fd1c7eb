#pragma once

#include <set>
#include <vector>

#include "game/board_view/playback_links.h"
#include "game/level/actions/game_action.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class IBoosterView;
class LightningBoosterView;

// What one booster does in one step of a chain: its hits are the children.
class BoosterStepAction final : public GameActionWithId {
public:
    BoosterStepAction(int id, int step) : GameActionWithId(id), step(step) {}

    int step;
    bool applyForce = true;
    std::set<int> ignoredForcePoints;  // The hits of a step push each cell once between them.
};

class BoosterHitAction final : public GameAction {
public:
    BoosterHitAction(int id, BoosterType type, Point position, bool directHit)
        : m_id(id), m_type(type), m_position(position), m_directHit(directHit) {}

    BoosterType Type() const { return m_type; }
    Point Position() const { return m_position; }
    bool IsDirectHit() const { return m_directHit; }
    // For a lightning booster's view to play.
    LightningHit ToLightningHit();

private:
    Routine Play() override;
    void PushNeighbours() const;
    Steps CoRunChildrenLater();

    int m_id;
    BoosterType m_type;
    Point m_position;
    bool m_directHit;
};

// Marks a step whose booster is not spent yet.
class BoosterWillActivateAgainAction final : public GameActionWithId {
    using GameActionWithId::GameActionWithId;
};

// Boosters that go off together or set each other off. The rules report the chain step by step; it is regrouped
// booster by booster, and each keeps its own time.
class BoosterChainAction final : public GameAction {
public:
    explicit BoosterChainAction(BoosterCombinations combination) : m_combination(combination) {}

private:
    struct BoosterSteps {
        int ActivationStep() const { return steps.front()->step; }

        int id = 0;
        std::vector<BoosterStepAction*> steps;
        bool willActivateAgain = false;
    };

    Routine Play() override { return Start(CoRunSteps()); }
    std::vector<BoosterSteps> ExtractStepsByBooster();
    Steps CoRunSteps();
    Steps CoRunBoosterSteps(BoosterSteps booster);
    Yield WhileBlockingSteps(int id) const;
    Routine Activate(IBoosterView& view, const BoosterSteps& booster) const;
    Steps CoRunBasicBooster(BoosterSteps booster);

    void PreLoadLightning(Ref<LightningBoosterView> view, const BoosterSteps& booster) const;
    Routine RunLightningBooster(LightningBoosterView& view, const BoosterSteps& booster);
    Steps CoRunLightningBoosterStep(BoosterStepAction* step, int stepsToWait);

    BoosterCombinations m_combination;
};

}  // namespace quillby::game
