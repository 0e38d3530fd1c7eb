/*
 * Keeps the count of pieces still wanted and its label in step. A target sets the count, arrivals
 * lower it, and the routines watch it until it has run out or their use has ended.
 */
#include "game/board_view/visuals/common/consumer_counter.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/content/data/catalogs.h"

namespace quillby::game {

void ConsumerCounter::Describe(Fields<ConsumerCounter>& fields) {
    FIELD(m_iconRenderer);
    FIELD(m_hpCounter);
    FIELD(m_objectiveSprites);
    FIELD(m_tweenTarget);
}

void ConsumerCounter::ResetCounter() {
    m_piecesWanted = 0;
    m_hpCounter->SetText("");
}

Steps ConsumerCounter::CoShowTarget(Reusable::Use use, ObjectiveType type, int target) {
    if (m_piecesWanted > 0) co_yield CoWaitUntilServed(use);
    // The wait also ends when the use does, so the use is tested again before icon, count and
    // label are changed.
    if (!use) co_return;
    m_iconRenderer->SetSprite(m_objectiveSprites->GetSprite(type));
    m_piecesWanted = target;
    m_hpCounter->SetText(std::to_string(target));
}

bool ConsumerCounter::CountArrival(int objectiveValue) {
    // Can go below zero: 2 wanted less an arrival worth 3 leaves -1, which counts as served.
    m_piecesWanted -= objectiveValue;
    const bool isServed = m_piecesWanted < 1;
    m_hpCounter->SetText(isServed ? "" : std::to_string(m_piecesWanted));
    return isServed;
}

Steps ConsumerCounter::CoWaitUntilServed(Reusable::Use use) const {
    co_yield Co::WaitUntil([this, use] { return !use || m_piecesWanted < 1; });
    co_yield {};
}

}  // namespace quillby::game
