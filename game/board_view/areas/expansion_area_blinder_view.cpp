/*
 * Shows one blind, sized to its part of the area, and on the main blind also a cord with an
 * objective counter. The owner calls SetExtents and SetMain first, because InitObjectives does
 * nothing on a blind that is not main. Changes of the counter's value then start a swing, until
 * CoReveal unsubscribes, rolls the blind up and hides its renderers. The view does not destroy
 * itself at the end.
 */
#include "game/board_view/areas/expansion_area_blinder_view.h"

#include "engine/render/sprite_renderer.h"
#include "game/board_view/board_time.h"
#include "game/board_view/effects/board_fx.h"
#include "game/board_view/visuals/common/renderer_set.h"
#include "game/content/data/catalogs.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {

namespace {

void SetHeight(SpriteRenderer& renderer, float height) {
    // The roll-up can overshoot with an elastic ease, which would otherwise give a negative
    // height.
    renderer.SetSize(renderer.Size().WithY(std::max(height, 0.0f)));
}

}  // namespace

COMPONENT(ExpansionAreaBlinderView);

void ExpansionAreaBlinderView::Describe(Fields<ExpansionAreaBlinderView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_blinders);
    FIELD(m_objectiveContainer);
    FIELD(m_blinderPuller);
    FIELD(m_objectiveItem);
    FIELD(m_sizeFactorX);
    FIELD(m_sizeFactorY);
    FIELD(m_sizeOffsetX);
    FIELD(m_sizeOffsetY);
    FIELD(m_pullerOffsetY);
    FIELD(m_disappearDuration);
    FIELD(m_blinderTweenType);
    FIELD(m_pullerEndHeightScale);
    FIELD(m_blinderEndHeight);
    FIELD(m_disappearFx);
}

// The blind and its cord both hang from their tops.
void ExpansionAreaBlinderView::SetExtents(float width, float height, int widthInCells) {
    m_widthInCells = widthInCells;
    // With the default factors and offsets, a width of 4 and a height of 5 give a size of 3.1 by
    // 3.5. The blind is then placed at 1.75, and the cord is 1.75 - 1.3 = 0.45 long.
    const Vec2 size(m_sizeFactorX * (m_sizeOffsetX + width), m_sizeFactorY * (m_sizeOffsetY + height));
    Transform& blind = *m_blinders->GetTransform();
    blind.SetLocalPosition(blind.LocalPosition().WithY(size.y / 2));
    m_blinders->SetSize(size);
    SetHeight(*m_blinderPuller, size.y / 2 + m_pullerOffsetY);
}

bool ExpansionAreaBlinderView::IsMain() const {
    // The container's active flag is the only record of being main, so switching it elsewhere
    // would change how the blind behaves.
    return m_objectiveContainer->IsActiveSelf();
}

void ExpansionAreaBlinderView::SetMain(bool isMain) {
    m_blinderPuller->SetEnabled(isMain);
    m_objectiveContainer->SetActive(isMain);
}

void ExpansionAreaBlinderView::InitObjectives(std::span<const Objective> objectives, Ref<ObjectiveSprites> sprites) {
    if (objectives.empty() || !IsMain()) return;
    if (objectives.size() > 1) Log::Warning("GEA Has multiple objectives, which is not supported in blinder visuals.");
    const Objective& objective = objectives.front();
    m_objectiveItem->SetIcon(sprites->GetSprite(objective.type));
    m_objectiveItem->SetStatus({{.target = objective.target}, objective.type});
    // Subscribed after the first status is set, so a notice raised during that call starts no
    // swing.
    m_objectiveItem->OnValueChanged.Add(this, &ExpansionAreaBlinderView::OnHudObjectiveValue);
}

void ExpansionAreaBlinderView::SetSorting(const SortingSettings& sorting, int orderOffset) {
    const RendererSet parts(*this);
    parts.SetSortingLayer(sorting.layer);
    parts.SetSortingOrder(sorting.order + orderOffset);
}

void ExpansionAreaBlinderView::OnHudObjectiveValue(int64_t value) {
    // A value that arrives during a swing does not restart it. A value of 12 adds 2 to the base
    // amplitude of 10.
    if (m_swingCo.IsFinished()) m_swingCo = RunRoutine(this, CoAttenuation(static_cast<float>(value) / 6));
}

Steps ExpansionAreaBlinderView::CoAttenuation(float amplitudeRatio) {
    constexpr float DURATION = 3;
    constexpr float DAMPING = 2;
    constexpr float ANGULAR_SPEED = 10;

    // A sine that dies away. The tween runs from 0 to 3 in 3 seconds, so its value is the time
    // itself. By the end the damping factor is exp(-6), about 0.0025, so the last angle is almost
    // zero and no reset is needed.
    const auto swing = [this, amplitude = 10 + amplitudeRatio](float time) {
        const float angle = amplitude * std::exp(-DAMPING * time) * std::sin(ANGULAR_SPEED * time);
        m_blinderPuller->GetTransform()->SetLocalAngle(angle);
        m_objectiveContainer->GetTransform()->SetLocalAngle(3 * angle);
    };
    co_yield Co::Wait(Tween::Value(this, 0, DURATION, DURATION, swing).Clock(GridClock()));
}

Steps ExpansionAreaBlinderView::CoReveal() {
    // New values must not start another swing while the blind rolls up.
    m_objectiveItem->OnValueChanged.RemoveAll(this);
    // The starting sizes are kept because the roll computes each frame from them and not from the
    // sizes it has already changed.
    const float blindHeight = m_blinders->Size().y;
    const float cordLength = m_blinderPuller->Size().y;
    const Vec3 counterPosition = m_objectiveContainer->GetTransform()->LocalPosition();
    const auto roll = [=, this](float t) {
        // A cord of length 2 and an end scale of 1.5 make this reach 1, so the cord grows to 3 and
        // the counter moves down by 1 with it. A scale of 1 leaves both where they are.
        const float pulled = cordLength * (m_pullerEndHeightScale - 1) * t;
        SetHeight(*m_blinders, LerpUnclamped(blindHeight, m_blinderEndHeight, t));
        SetHeight(*m_blinderPuller, cordLength + pulled);
        m_objectiveContainer->GetTransform()->SetLocalPosition(counterPosition + Vec3::DOWN * pulled);
    };
    co_yield Co::Wait(Tween::Value(this, 0, 1, m_disappearDuration, roll).Ease(m_blinderTweenType).Clock(GridClock()));
    SpawnParticles();
    RendererSet(*this).SetVisible(false);
}

// A burst above each column.
void ExpansionAreaBlinderView::SpawnParticles() const {
    for (int column = 0; column < m_widthInCells; ++column) {
        // Columns are spread evenly around the blind's centre: four of them give -0.375, -0.125,
        // 0.125 and 0.375 of the width. Rolling up changes the height alone, so the width still
        // holds here.
        const float share = (static_cast<float>(column) + 0.5f) / static_cast<float>(m_widthInCells) - 0.5f;
        EmitFx(m_disappearFx, m_blinders->GetTransform()->TransformPoint(Vec3::RIGHT * (share * m_blinders->Size().x)));
    }
}

}  // namespace quillby::game
