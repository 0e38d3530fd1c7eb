/*
 * Fills the content tags of one phase tab and plays its opening and completion. SetPhase comes
 * first, since it stores the phase that Localize needs to word the name again after a change of
 * language. The two static name methods build localization keys that the phase banner uses as
 * well.
 */
#include "game/story/case/case_phase_view.h"

#include "engine/ui/controls/button.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {
namespace {

constexpr std::string_view UNLOCK_SOUND = "sfx/ui/ui_levelgoal_reached";

// With the id "X" and the leaf "name" the root becomes "COLLECTION/Phases/X/name". The 4 is the
// length of "{id}", which the root must contain.
std::string PhaseKey(std::string_view id, std::string_view leaf) {
    std::string key(CasePhaseView::LOCALIZATION_ROOT);
    key.replace(key.find("{id}"), 4, id);
    return key + std::string(leaf);
}

}  // namespace

COMPONENT(CasePhaseView);

void CasePhaseView::Animations::Describe(Fields<Animations>& fields) {
    FIELD(completed);
}

void CasePhaseView::Describe(Fields<CasePhaseView>& fields) {
    fields.Base<UIView>();
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_unlockFx);
}

std::string CasePhaseView::GetLocalizationPhaseName(quillby::PhaseType type) {
    return PhaseKey(NameOf(type), "name");
}

std::string CasePhaseView::GetLocalizationPhaseResultName(PhaseResultType type) {
    return PhaseKey(NameOf(type), "result");
}

void CasePhaseView::SetPhase(int number, quillby::PhaseType phaseType, int unlockLevelNumber) {
    m_phaseType = phaseType;
    m_unlockLevelNumber = unlockLevelNumber;
    SetTagContent("phaseNumber", int64_t{number});
    SetTagContent("phaseName", GetLocalizationPhaseName(phaseType));
    SetTagContent("unlockLevelNumber", int64_t{unlockLevelNumber});
    // SetPhase may run many times on one tab, but the listener is registered only once.
    if (!m_isLocalizing) EventManager::Register<KorvelEvents::LocalizationChanged>(this, &CasePhaseView::Localize);
    m_isLocalizing = true;
}

void CasePhaseView::Localize() {
    SetTagContent("phaseName", GetLocalizationPhaseName(m_phaseType));
}

void CasePhaseView::SetCompleted(bool isCompleted) {
    SetTagContent("isCompleted", isCompleted);
}

void CasePhaseView::SetLocked(bool isLocked) {
    SetTagContent("isLocked", isLocked);
}

void CasePhaseView::Unlock() {
    SetLocked(false);
    // Inactive children are searched too, so a button that is switched off while the tab is locked
    // is still found.
    if (const Ref<Button> button = GetComponentInChildren<Button>(Inactive::Include)) button->SetInteractable(true);
    TimedFX::Run(GetSceneObject(), m_unlockFx);
    if (const Ref<IAudioWrapper> audio = AudioWrapper::Instance()) audio->PostEvent(UNLOCK_SOUND, this);
}

Routine CasePhaseView::Complete() {
    return RunRoutine(this, CoComplete());
}

Steps CasePhaseView::CoComplete() {
    // Set before the clip is looked for, so a tab without one still ends up completed.
    SetCompleted(true);
    if (!m_animator || !m_animator->HasClip(m_animations.completed)) co_return;
    m_animator->Play(m_animations.completed);
    // Holds its own reference to the animator, so the wait does not reach through the tab.
    co_yield Co::WaitUntil([animator = m_animator] { return !animator || !animator->IsPlaying(); });
}

}  // namespace quillby::game
