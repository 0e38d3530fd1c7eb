#pragma once

#include <optional>
#include <vector>

#include "engine/assets/asset.h"
#include "game/prelude.h"
#include "shared/config/client/tutorial.h"

namespace quillby::game {

class FTUE;

// The script of a tutorial or a cutscene. Its name is what marks it as shown. The server's copy, once loaded, takes
// the place of the steps and flags that it was built with.
class FTUETutorial : public Asset {
public:
    static void Describe(Fields<FTUETutorial>& fields);

    void Load(Tutorial tutorial);
    // The asset's own script, whatever has been loaded.
    Tutorial BuildConfig() const;

    int Version() const { return m_version; }
    bool IsOptionalForAnalytics() const { return Script().isOptionalForAnalytics; }
    bool AlwaysShow() const { return Script().alwaysShow; }
    bool IsSkippable() const { return Script().isSkippable; }
    FTUEStep OnCloseStepToTrigger() const { return Script().onCloseStepToTrigger; }
    const std::vector<Tutorial::Item>& TutorialItems() const { return Script().items; }

    // Of the step that is open.
    bool IsBlocking() const { return m_closeTrigger.has_value(); }
    bool IsWaitingForSceneStart() const { return m_closeTrigger == quillby::CloseTrigger::SceneStarted; }
    std::optional<quillby::CloseTrigger> CloseTrigger() const { return m_closeTrigger; }
    void SetIndicationsVisible(bool visible);

    // TODO: speech bubbles, pointers and the waits for the player come with the tutorial's screens; until then every
    // step passes unseen in a frame.
    Steps CoShow(Ref<FTUE> ftue, Callback<const Tutorial::Item&> onTutorialItemShown);

private:
    const Tutorial& Script() const { return m_updatedTutorial ? *m_updatedTutorial : m_script; }

    int m_version = 1;
    Tutorial m_script;
    std::optional<Tutorial> m_updatedTutorial;
    std::optional<quillby::CloseTrigger> m_closeTrigger;
    std::vector<Ref<SceneObject>> m_indicators;
};

}  // namespace quillby::game
