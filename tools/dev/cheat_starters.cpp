#include "tools/dev/cheat_starters.h"

#include "tools/dev/automation_hud.h"
#include "tools/dev/performance_benchmark.h"
#include "tools/panels/cheats_popup.h"

namespace quillby::dev {

// Started from the panel, the run waits for its configuration to be chosen and keeps the game going at its end; the
// benchmark plays its usual levels and seeds.
void OfferToolsToCheats() {
    panels::CheatsPopup::SetStarters({.automationHud = [] { TobbinAutomationHUD::Start({}); },
                                      .performanceBenchmark = [] { PerformanceBenchmarkRunner::Start({}); }});
}

}  // namespace quillby::dev
