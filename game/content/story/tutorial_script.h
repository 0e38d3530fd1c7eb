#pragma once

#include <vector>

#include "shared/config/client/tutorial.h"

namespace quillby::game {

// A lesson's script as the story's records read it: the chapters hand it to the configuration, and the translators'
// tools find the characters that speak in it. The tutorial's asset (`FTUETutorial`) fills it; a record reaches it from
// its `Ref<FTUETutorial>` with `As<ITutorialScript>()`.
class ITutorialScript {
public:
    virtual ~ITutorialScript() = default;

    // The asset's own script, whatever has been loaded.
    virtual Tutorial BuildConfig() const = 0;
    virtual const std::vector<Tutorial::Item>& TutorialItems() const = 0;
};

}  // namespace quillby::game
