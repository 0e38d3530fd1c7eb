/*
 * Takes an arrow from the pool, hangs it on a piece of interface, plays its clip once and gives it
 * back. A service keeps the list of arrows now out, and Dispose acts only on an arrow still in it,
 * so the clip's end and an opening popup can both call it and the first one wins.
 */
#include "game/tutorial/hint_arrow.h"

#include "engine/animation/animation.h"
#include "engine/ui/graphic.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/new_quest_indication.h"

namespace quillby::game {
namespace {

struct ActiveArrows {
    std::vector<Ref<HintArrow>> arrows;
};

// Degrees, counterclockwise from the right: Right takes the default of 0, so an unturned arrow is
// taken to point right.
float AngleOf(HintArrow::Direction direction) {
    switch (direction) {
        case HintArrow::Direction::Down: return -90;
        case HintArrow::Direction::Left: return 180;
        case HintArrow::Direction::Up: return 90;
        default: return 0;
    }
}

}  // namespace

COMPONENT(HintArrow);

void HintArrow::Describe(Fields<HintArrow>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_graphicsToHideInitially);
}

Ref<HintArrow> HintArrow::Indicate(Ref<SceneElement> target) {
    const Ref<HintArrow> arrow = SceneObjectPool::New(FTUE::Instance()->HintArrowTemplate());
    const Ref<HintArrowTarget> placement = target->GetComponent<HintArrowTarget>();
    const Ref<RectTransform> rect = RectTransform::Of(arrow);
    rect->SetParent(target, Keep::Local);
    rect->SetLocalScale(1);
    rect->SetAnchoredPosition(placement ? placement->Offset() : Vec2());
    rect->SetLocalAngle(placement ? AngleOf(placement->Direction()) : 0);

    // Listed before its routine starts, since Dispose does nothing for an arrow that is not in the
    // list.
    Service<ActiveArrows>().arrows.push_back(arrow);
    EventManager::Register<KorvelEvents::PopupOpened>(arrow.Get(), &HintArrow::Dispose);
    RunRoutine(arrow, arrow->CoAnimate());
    return arrow;
}

bool HintArrow::IsIndicating() {
    std::vector<Ref<HintArrow>>& arrows = Service<ActiveArrows>().arrows;
    // Entries that have become null go first, or they would count as arrows still showing.
    std::erase(arrows, nullptr);
    return !arrows.empty();
}

Steps HintArrow::CoAnimate() {
    for (const Ref<Graphic>& graphic : m_graphicsToHideInitially) graphic->SetAlpha(0);
    // Looked up once, under the arrow's parent, which is the target: the arrow waits for a pulse
    // already there, not for one that starts later.
    const auto pulse = GetTransform()->Parent()->GetComponentInChildren<NewQuestIndication>();
    while (pulse && pulse->IsActiveSelf()) co_yield {};
    while (!m_animator->IsActiveInHierarchy()) co_yield {};

    m_animator->Play();
    co_yield Co::Wait(m_animator);
    Dispose();
}

void HintArrow::Dispose() {
    if (std::erase(Service<ActiveArrows>().arrows, this) == 0) return;
    m_animator->Stop();
    StopAllRoutines(this);
    EventManager::Unregister<KorvelEvents::PopupOpened>(this);
    SceneObjectPool::Dispose(this);
}

COMPONENT(HintArrowTarget);

void HintArrowTarget::Describe(Fields<HintArrowTarget>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_direction);
    FIELD(m_offset);
}

}  // namespace quillby::game
