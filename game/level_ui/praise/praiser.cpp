/*
 * Puts praises on a single stage, guarded by m_isPraising. Each routine waits for the flag to
 * clear, sets it without yielding in between, plays its praise and clears the flag last. Typed
 * praises are instantiated and destroyed, score and audience praises come from a pool and go back
 * to it, and plain text reuses one label that is hidden between uses.
 */
#include "game/level_ui/praise/praiser.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/level_ui/praise/praise.h"

namespace quillby::game {

COMPONENT(Praiser);

Praiser::Praiser() = default;
Praiser::~Praiser() = default;

void Praiser::PraiseConfig::Describe(Fields<PraiseConfig>& fields) {
    FIELD(type);
    fields.Add("template", &PraiseConfig::source);
}

void Praiser::Describe(Fields<Praiser>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_praiseConfigs);
    FIELD(m_scorePraises);
    FIELD(m_boosterComboDuration);
}

void Praiser::OnAwake() {
    GetComponent<Canvas>()->SetCamera(Camera::Main());
    m_label = FindChild("Text")->GetComponent<Text>();
    m_label->SetActive(false);
}

Ref<Praise> Praiser::FindTemplate(PraiseType type) const {
    const auto config = std::ranges::find(m_praiseConfigs, type, &PraiseConfig::type);
    return config != m_praiseConfigs.end() ? config->source : nullptr;
}

// Whoever wakes from it first takes the stage in that same step, so the others go on waiting.
Steps Praiser::CoWaitForStage() {
    co_yield Co::WaitUntil([this] { return !m_isPraising; });
}

Steps Praiser::CoShow(PraiseType type, ContentValue data) {
    co_yield CoWaitForStage();
    const Ref<Praise> source = FindTemplate(type);
    // Leaves before the stage is taken, so a type without a template cannot block the praises
    // after it.
    if (!source) co_return;

    m_isPraising = true;
    m_currentPraiseType = type;
    const Ref<Praise> praise = Instantiate(source, this);
    // The signal only marks the praise as completed. The stage stays taken until the routine below
    // has ended, and the mark stays set until SetIsCompleted clears it.
    praise->PraiseCompleted.Add(this, &Praiser::OnPraiseCompleted);
    FillParent(praise);
    co_yield Co::Wait(RunGameUIRoutine(praise, praise->CoShow(data)));

    Destroy(praise->GetSceneObject());
    m_currentPraiseType = PraiseType::None;
    m_isPraising = false;
}

Steps Praiser::CoShow(std::string text, float delay) {
    co_yield CoWaitForStage();
    m_isPraising = true;
    m_label->SetText(text);
    m_label->GetTransform()->SetLocalScale(0);
    m_label->SetActive(true);

    const Clock* clock = GameTimeManager::GameGridClock();
    co_yield Co::Wait(Tween::Scale(m_label, 1, 0.5f).Ease(Ease::OutBack).Clock(clock));
    // Here `delay` is the time at full size, not a wait beforehand: a delay of 1 gives 0.5 + 1 +
    // 0.3 = 1.8 seconds.
    co_yield Co::Wait(delay);
    co_yield Co::Wait(Tween::Scale(m_label, 0, 0.3f).Ease(Ease::InCubic).Clock(clock));

    m_label->SetActive(false);
    m_isPraising = false;
}

Steps Praiser::CoShowScorePraise(int index) {
    // With three praises an index of 5 becomes 2. With none it becomes -1, and nothing is shown.
    index = std::min(index, static_cast<int>(m_scorePraises.size()) - 1);
    if (index >= 0) co_yield CoShowPooled(m_scorePraises[index]);
}

Steps Praiser::CoShowAudiencePraise(PraiseType type) {
    if (const Ref<Praise> source = FindTemplate(type)) co_yield CoShowPooled(source);
}

Steps Praiser::CoShowPooled(Ref<Praise> source) {
    co_yield CoWaitForStage();
    m_isPraising = true;
    const Ref<Praise> praise = SceneObjectPool::New(source);
    SetUIParent(praise, this, true);
    if (const Ref<Canvas> canvas = praise->GetComponent<Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayer(SortingLayerId::Praises);
    }
    // The data is a float here, so a pooled template must be a praise that takes its hold time as
    // data.
    co_yield Co::Wait(RunGameUIRoutine(praise, praise->CoShow(m_boosterComboDuration)));

    SceneObjectPool::Dispose(praise);
    m_isPraising = false;
}

}  // namespace quillby::game
