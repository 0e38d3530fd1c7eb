#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "game/prelude.h"
#include "game/widgets/timed_fx.h"
#include "shared/config/story/collection.h"

namespace quillby::game {

// One tab of a case page's list of phases: its number and name, the level at which it opens, and whether it is done,
// shut or chosen. It also owns the wording of phase names and results, which the phase banner shares.
//
//     tab->SetPhase(2, PhaseType::CrimeScene, 14);
//     co_yield Co::Wait(tab->Complete());
class CasePhaseView : public UIView {
public:
    static constexpr std::string_view LOCALIZATION_ROOT = "COLLECTION/Phases/{id}/";

    // The tab's clips, by name.
    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string completed = "completed";
    };

    static void Describe(Fields<CasePhaseView>& fields);

    static std::string GetLocalizationPhaseName(PhaseType type);
    static std::string GetLocalizationPhaseResultName(PhaseResultType type);

    quillby::PhaseType PhaseType() const { return m_phaseType; }
    int UnlockLevelNumber() const { return m_unlockLevelNumber; }

    void SetPhase(int number, quillby::PhaseType phaseType, int unlockLevelNumber);
    void Localize();
    void SetCompleted(bool isCompleted);
    void SetLocked(bool isLocked);
    // Opens the tab with its sound and sparkle.
    void Unlock();
    // Ends once the tab's completion has played; the tab shows completed from its first step.
    Routine Complete();

private:
    Steps CoComplete();

    Ref<Animation> m_animator;
    Animations m_animations;
    std::vector<TimedFX> m_unlockFx;
    quillby::PhaseType m_phaseType = quillby::PhaseType::None;
    int m_unlockLevelNumber = 0;
    bool m_isLocalizing = false;
};

}  // namespace quillby::game
