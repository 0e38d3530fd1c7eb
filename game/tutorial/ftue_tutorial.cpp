#include "game/tutorial/ftue_tutorial.h"

#include "game/services/analytics/analytics.h"
#include "game/tutorial/ftue.h"

namespace quillby::game {

ASSET(FTUETutorial);

void FTUETutorial::Describe(Fields<FTUETutorial>& fields) {
    FIELD(m_version);
    FIELD(m_script);
}

void FTUETutorial::Load(Tutorial tutorial) {
    if (!tutorial.name.empty()) SetName(tutorial.name);
    m_updatedTutorial = std::move(tutorial);
}

Tutorial FTUETutorial::BuildConfig() const {
    Tutorial config = m_script;
    config.name = Name();
    for (Tutorial::Item& item : config.items) item.CleanUp();
    return config;
}

void FTUETutorial::SetIndicationsVisible(bool visible) {
    for (const Ref<SceneObject>& indicator : m_indicators) {
        if (indicator) indicator->SetActive(visible);
    }
}

Steps FTUETutorial::CoShow(Ref<FTUE> ftue, Callback<const Tutorial::Item&> onTutorialItemShown) {
    Log::Info("Showing tutorial: {}", Name());
    // A copy, since the server's script can be loaded anew at any time.
    const std::vector<Tutorial::Item> items = TutorialItems();
    for (const Tutorial::Item& item : items) {
        m_closeTrigger = item.closeTrigger;
        while (FTUE::IsHidden()) co_yield {};

        ftue->SetBlockInput(true);
        ftue->SetPausingGame(item.pauseGame);
        onTutorialItemShown(item);
        ftue->SetStyle(item.style);
        co_yield {};

        if (item.resetHighlights) FTUE::ResetHighlightSystem();
        ftue->SetPausingGame(false);
        if (ftue->IsSkipping()) break;
    }

    ftue->SetStyle(CutsceneStyle::None);
    m_closeTrigger.reset();
    if (OnCloseStepToTrigger() != FTUEStep::None) Analytics::Instance()->LogFTUEStep(OnCloseStepToTrigger());
}

}  // namespace quillby::game
