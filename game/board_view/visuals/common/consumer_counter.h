#pragma once

#include <algorithm>

#include "game/board_view/reusable.h"
#include "game/board_view/visuals/common/visuals_interfaces.h"

namespace quillby::game {

class ObjectiveSprites;

// What a consumer shows of the pieces that it still wants: an icon of their kind and their number. It counts them as
// they arrive, not as the rules take them, so a new target and the consumer's own collection both wait for the count
// to run out. A visual that eats pieces derives from it beside its drawing base.
class ConsumerCounter : public IConsumerVisuals {
public:
    static void Describe(Fields<ConsumerCounter>& fields);

    Ref<Transform> TweenTarget() const override { return m_tweenTarget; }
    int PiecesWanted() const override { return std::max(m_piecesWanted, 0); }

protected:
    // At each use: nothing is wanted yet.
    void ResetCounter();
    // Once the last target has been served, unless the use ends first.
    Steps CoShowTarget(Reusable::Use use, ObjectiveType type, int target);
    // Tells whether that was the last piece wanted.
    bool CountArrival(int objectiveValue);
    // And a frame more, in which the others who wait for that can see it.
    Steps CoWaitUntilServed(Reusable::Use use) const;

    Ref<SpriteRenderer> m_iconRenderer;
    Ref<Text> m_hpCounter;
    Ref<ObjectiveSprites> m_objectiveSprites;
    Ref<Transform> m_tweenTarget;

private:
    int m_piecesWanted = 0;
};

}  // namespace quillby::game
