/*
 * Gives a developer control of the running level through an ImGui window and through public
 * methods that do the same without it. Opening pauses the game's clock and hides the tutorial, and
 * destroying the panel undoes both. The texts are composed once at the start and kept in members,
 * which the window and the tag lookup read. Changes to the level itself go to the scene's state
 * manager, looked up afresh on each call, while replaying and printing logs go through an input
 * runner added to the same scene object.
 */
#include "tools/panels/level_cheats_popup.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <charconv>
#include <filesystem>

#include "game/backend/player.h"
#include "game/common/game_time_manager.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/tutorial/ftue.h"
#include "shared/board/spawning/dynamic_tuner.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/bot/tobbin_configuration.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "tools/panels/input_runner.h"

namespace quillby::panels {
namespace {

using game::GameTimeManager;
using game::Player;

}  // namespace

COMPONENT(LevelCheatsPopup);

// The rules must exist as well as the scene, because the texts made at the start dereference them
// without a check.
Ref<LevelCheatsPopup> LevelCheatsPopup::Show() {
    const Ref<game::GameScene> scene = game::GameScene::Instance();
    if (!scene || !scene->GameStateManager() || !scene->GameStateManager()->Gamelogic()) return nullptr;
    return Open<LevelCheatsPopup>("LevelCheatsPopup");
}

// Dereferences the scene unchecked, so it may be called only in a level; Draw makes sure of that
// before its first use.
game::GameStateManager& LevelCheatsPopup::Session() {
    return *game::GameScene::Instance()->GameStateManager();
}

void LevelCheatsPopup::OnAwake() {
    Panel::OnAwake();
    // A panel left disabled by the base class has changed nothing in the game, and the unset flag
    // keeps its destruction from undoing a pause it never made.
    if (!IsEnabled()) return;
    GameTimeManager::GameClock()->SetPaused(true);
    m_hasPaused = true;
    game::FTUE::Hide(std::string(OWNER));
    for (const rules::TobbinBehaviourConfig& config : Player::Instance()->TobbinConfigurations()) {
        m_tobbinNames.push_back(config.name);
    }
    const int stored = Player::Instance()->Data().localData.tobbinIndex;
    // The stored index may come from a longer list: with three names, 7 becomes 2. The inner max
    // keeps the upper bound at 0 for an empty list, since clamp needs its bounds in order.
    m_tobbinIndex = std::clamp(stored, 0, std::max(int(m_tobbinNames.size()) - 1, 0));
    m_inputRunner = GetSceneObject()->AddComponent<InputRunner>();
}

void LevelCheatsPopup::OnStart() {
    Panel::OnStart();
    SetContent();
}

void LevelCheatsPopup::OnDestroyed() {
    if (m_hasPaused) {
        // The clock's manager may already be gone when the panel is destroyed, and then there is
        // nothing to resume.
        if (GameTimeManager::ExistingInstance()) GameTimeManager::GameClock()->SetPaused(false);
        game::FTUE::Restore(std::string(OWNER));
    }
    Panel::OnDestroyed();
}

void LevelCheatsPopup::SetContent() {
    const std::string& name = Session().Gamelogic()->LevelConfiguration().name;
    // The title drops folders and extension: "a/b/level12.json" is shown as "level12", while the
    // path line keeps the whole name.
    m_title = "Level: " + std::filesystem::path(name).stem().string();
    m_levelPath = "Path: " + name;
    m_seed = fmt::format("Current seed: {}", Session().RandomSeed());
    m_seedInput = std::to_string(Session().RandomSeed());
    m_tobbinLabel = Session().IsTobbinEnabled() ? "STOP TOBBIN" : "START TOBBIN";
    m_dynamicTunerInfo = TunerText();
}

const std::string& LevelCheatsPopup::Tag(std::string_view name) const {
    // The result is a reference, so an unknown name needs an empty string that outlives the call.
    static const std::string none;
    if (name == "title") return m_title;
    if (name == "levelPath") return m_levelPath;
    if (name == "seed") return m_seed;
    if (name == "tobbinLabel") return m_tobbinLabel;
    return none;
}

// The text is a snapshot taken when the panel starts: later changes to the weights show only after
// it is reopened.
std::string LevelCheatsPopup::TunerText() const {
    const rules::Gamelogic& logic = *Session().Gamelogic();
    const DynamicTunerConfiguration settings =
        logic.CoreConfiguration().dynamicTuner.value_or(DynamicTunerConfiguration{});
    std::string text;
    const auto line = [&text](const std::string& content) { text += content + "\n"; };
    line(fmt::format("Enabled: {}", settings.rules.empty() ? "False" : "True"));
    line("");
    line(fmt::format("Total failures: {}", Player::Instance()->MetaGame()->State().currentLevelFailures));
    line(fmt::format("DecrementStep: {}", settings.decrementStep));
    line("");
    if (const auto& stats = logic.GameStats().dynamicTunerStats) {
        // The stored total counts steps, so it is multiplied by the step's size: 3 steps of 5 are
        // shown as 15.
        line(fmt::format("Total decrement: {}", stats->totalDecrement * settings.decrementStep));
        line("");
        const rules::DynamicTuner& tuner = logic.GridControl().DynamicTuner();
        for (const auto& [group, weight] : tuner.OriginalWeights()) {
            // Each group is listed with its original weight and then its tuned one; a group
            // without a tuned weight shows 0.
            const int* tuned = tuner.TunedWeights().Find(group);
            line(fmt::format("{:<35} {:<7} {:<7}", fmt::format("{} {}", NameOf(group->type), NameOf(group->group)),
                             weight, tuned ? *tuned : 0));
        }
    } else {
        line("Not active");
    }
    line("");
    for (std::size_t i = 0; i < settings.rules.size(); ++i) {
        const DynamicTunerRule& rule = settings.rules[i];
        const Range range = rule.levelRange.value_or(Range{});
        line(fmt::format("Rule #{}", i + 1));
        line(fmt::format("Threshold: {}, Level range: {} - {}", rule.threshold, range.min, range.max));
        line(fmt::format("Primary: {}, Secondary: {}", rule.primaryDecrement, rule.secondaryDecrement));
    }
    return text;
}

void LevelCheatsPopup::Win() {
    Session().CheatWin();
    Close();
}

void LevelCheatsPopup::Lose() {
    Session().CheatLose();
    Close();
}

void LevelCheatsPopup::SetSeed() {
    int seed = 0;
    const char* end = m_seedInput.data() + m_seedInput.size();
    // The whole text has to be one int: "-12" passes, while an empty field, "12a" or a number too
    // large for int throws before the level's seed is touched.
    const auto [last, error] = std::from_chars(m_seedInput.data(), end, seed);
    if (error != std::errc() || last != end) throw std::invalid_argument("Not a seed: " + m_seedInput);
    Session().CheatSetSeed(seed);
    m_seed = fmt::format("Current seed: {}", seed);
}

void LevelCheatsPopup::ToggleTobbin() {
    Session().SetTobbinEnabled(!Session().IsTobbinEnabled());
    // The label follows what the session reports after the call, not what was asked of it.
    m_tobbinLabel = Session().IsTobbinEnabled() ? "STOP TOBBIN" : "START TOBBIN";
}

void LevelCheatsPopup::ToggleRuntimeAnalysisLogging() {
    Session().SetRuntimeAnalysisLogEnabled(!Session().IsRuntimeAnalysisLogEnabled());
}

void LevelCheatsPopup::ToggleDynamicTuner() {
    m_showsDynamicTuner = !m_showsDynamicTuner;
}

void LevelCheatsPopup::TobbinConfigChanged(int index) {
    m_tobbinIndex = index;
    // Kept in the player's local data, from which OnAwake takes the selection the next time the
    // panel opens.
    Player::Instance()->Data().localData.tobbinIndex = index;
}

void LevelCheatsPopup::ReplayInputLog() {
    if (!m_inputRunner) return;
    // A log that cannot be replayed throws here, so the panel stays open with the pasted text
    // still in it.
    m_inputRunner->Run();
    Close();
}

void LevelCheatsPopup::PrintInputLog() {
    if (m_inputRunner) m_inputRunner->Print();
}

void LevelCheatsPopup::Draw() {
    // The level may end while the panel is up; this has to come before the first call of Session,
    // which needs the scene.
    if (!game::GameScene::Instance()) return Close();
    const bool isOpen = BeginWindow(m_title.empty() ? "Level" : m_title);
    ImGui::TextUnformatted(m_levelPath.c_str());
    ImGui::TextUnformatted(m_seed.c_str());
    ImGui::SetNextItemWidth(160);
    ImGui::InputText("##seed", &m_seedInput, ImGuiInputTextFlags_CharsDecimal);
    ImGui::SameLine();
    if (ImGui::Button("Set seed")) SetSeed();
    if (ImGui::Button("Win")) Win();
    ImGui::SameLine();
    if (ImGui::Button("Lose")) Lose();
    // Without names there is nothing the index could point at, so the list is left out and the
    // button stands alone.
    if (!m_tobbinNames.empty()) {
        ImGui::SetNextItemWidth(260);
        if (ImGui::BeginCombo("##tobbin", m_tobbinNames[m_tobbinIndex].c_str())) {
            for (int i = 0; i < int(m_tobbinNames.size()); ++i) {
                if (ImGui::Selectable(m_tobbinNames[i].c_str(), i == m_tobbinIndex)) TobbinConfigChanged(i);
            }
            ImGui::EndCombo();
        }
        ImGui::SameLine();
    }
    if (ImGui::Button(m_tobbinLabel.c_str())) ToggleTobbin();
    // The checkbox flips this local copy only; the session changes through the toggle, and the
    // next frame reads its state again.
    bool isLogging = Session().IsRuntimeAnalysisLogEnabled();
    if (ImGui::Checkbox("Runtime analysis log", &isLogging)) ToggleRuntimeAnalysisLogging();
    if (ImGui::Button(m_showsDynamicTuner ? "Hide the tuner" : "Dynamic tuner")) ToggleDynamicTuner();
    if (m_showsDynamicTuner) ImGui::TextUnformatted(m_dynamicTunerInfo.c_str());
    if (m_inputRunner) {
        ImGui::Separator();
        ImGui::TextUnformatted("Input log");
        ImGui::InputTextMultiline("##inputLog", &m_inputRunner->inputJson, ImVec2(360, 80));
        if (ImGui::Button("Replay the log")) ReplayInputLog();
        ImGui::SameLine();
        if (ImGui::Button("Print the input log")) PrintInputLog();
    }
    ImGui::End();
    if (!isOpen) Close();
}

}  // namespace quillby::panels
