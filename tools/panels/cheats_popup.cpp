/*
 * Draws the cheats window and turns its fields, lists and buttons into changes of the player's
 * state. Show opens it once the login is done; OnStart copies the state into m_objectLinks, the
 * texts and indices that the widgets edit. Draw goes through the sections each frame and calls the
 * matching method when an edit ends or a button is pressed. Those methods parse the text, change
 * the state or a service, and rebuild lists or info texts where needed. On closing, progress is
 * compared with the values kept at opening, to decide whether the map is loaded again.
 */
#include "tools/panels/cheats_popup.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "framework/data/build_info.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/firebase_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/social/facebook_manager.h"
#include "game/common/developer_hooks.h"
#include "game/content/asset_update_system.h"
#include "game/content/content_database.h"
#include "game/content/file_cache.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/story_data.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/level/game_scene.h"
#include "game/popups/daily_login_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/device_services.h"
#include "game/services/game_events.h"
#include "game/services/local_notification_manager.h"
#include "game/shop/ads.h"
#include "game/shop/offer_system.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/widgets/spinner_popup.h"
#include "shared/config/levels/level_id.h"
#include "shared/config/story/chapter.h"
#include "shared/config/story/collection.h"
#include "shared/config/story/quest.h"
#include "shared/meta/events/double_token_event.h"
#include "shared/meta/events/secrets_event.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/events/zudez_izad_event.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/steps/login_bonuses.h"
#include "tools/panels/cheats_level_select_popup.h"
#include "tools/panels/debug_popups.h"
#include "tools/panels/fps_counter.h"
#include "tools/panels/rich_text.h"

namespace quillby::panels {
namespace {

// Plays the sample script on the cutscene stage: the blurred background is shown under the given
// lock, and hidden under the same one once the script has stopped running. The lock serves as a
// token, so the pointer has to be the same in both calls.
Steps CoShowEveryKindOfLine(const void* lock) {
    const Ref<game::CutsceneHandler> stage = game::CutsceneHandler::Instance();
    stage->ShowBlurredBackground(lock);
    game::FTUE::ShowDynamic(CheatsPopup::EveryKindOfLine());
    co_yield Co::WaitUntil([] { return !game::FTUE::IsRunning(); });
    stage->Hide(lock, true);
}

using game::Player;

// The colours of false and true values in the info texts, and of the others.
constexpr std::string_view RED = "<color=#990000>";
constexpr std::string_view GREEN = "<color=#009900>";
constexpr std::string_view BLUE = "<color=#000099>";
// Appended to a login bonus text when its configuration is switched off.
constexpr std::string_view DISABLED = "<color=#DD0000> Disabled </color>";

// Strict: anything but a whole number stops the action before it changes anything.
template <class T>
T Parse(const std::string& text) {
    // from_chars skips no spaces and takes no plus sign. "12a" is read up to the "a", so last
    // differs from end and the text is refused; a number too large for T comes back as an error. A
    // leading minus is accepted for signed types.
    T value{};
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || text.empty()) throw RefusedValue("Not a number: " + text);
    return value;
}

// Sets the mark that keeps the panel's own changes of its lists and fields from running their handlers, and clears it
// as it goes.
class HeldInit {
public:
    // The mark is set for the lifetime of this object. The destructor writes false rather than the
    // earlier value, so two of them on one mark must not overlap: the inner one would lift the
    // mark too soon.
    explicit HeldInit(bool& isInit) : m_isInit(isInit) { m_isInit = true; }
    // A copy would clear the mark a second time, at a moment of its own.
    HeldInit(const HeldInit&) = delete;
    HeldInit& operator=(const HeldInit&) = delete;
    ~HeldInit() { m_isInit = false; }

private:
    bool& m_isInit;
};

// For handlers that pass over a bad text quietly or show their own message. Where Parse is called
// directly, the refusal goes on to the caller instead.
template <class T>
std::optional<T> TryParse(const std::string& text) {
    try {
        return Parse<T>(text);
    } catch (const RefusedValue&) {
        return std::nullopt;
    }
}

// Dereferences without a check; Show opens the panel only when this object exists and its player
// is initialized.
meta::MetaGame& Meta() {
    return *Player::Instance()->MetaGame();
}

game::PlayerData& Data() {
    return Player::Instance()->Data();
}

const ProgressionConfiguration& LevelProgression() {
    return Meta().Progression();
}

std::string Amount(const std::string& type) {
    return std::to_string(Meta().GetConsumables(type));
}

bool IsInWorld() {
    return game::WorldMap::IsCurrentScene();
}

// A field that acts once its edit ends, as a text field's end of edit does.
bool Field(const char* label, std::string& text) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(140);
    // The label is drawn apart, so the input gets a hidden id made from it. Two fields with the
    // same label in one ImGui id scope would share that id.
    const std::string id = fmt::format("##{}", label);
    ImGui::InputText(id.c_str(), &text);
    // True in the one frame in which the input loses focus after a change, so a handler does not
    // run at each keystroke. It asks about the last item drawn and has to follow the InputText
    // directly.
    return ImGui::IsItemDeactivatedAfterEdit();
}

// Draws a labelled list and writes the picked index into selected. The result is true only when
// another entry than the current one was picked, so picking the same entry again runs no handler.
bool Choice(const char* label, int& selected, const std::vector<std::string>& options) {
    bool isChanged = false;
    // An index outside the list, as with an empty list, shows an empty text rather than reading
    // past the options.
    const char* shown = selected >= 0 && selected < int(options.size()) ? options[selected].c_str() : "";
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label);
    ImGui::SameLine(90);
    ImGui::SetNextItemWidth(520);
    const std::string id = fmt::format("##{}", label);
    if (ImGui::BeginCombo(id.c_str(), shown)) {
        for (int i = 0; i < int(options.size()); ++i) {
            if (ImGui::Selectable(options[i].c_str(), i == selected)) {
                // Compared before the index is overwritten; in the other order this would always
                // be false.
                isChanged = i != selected;
                selected = i;
            }
        }
        // ImGui wants EndCombo only after a BeginCombo that returned true.
        ImGui::EndCombo();
    }
    return isChanged;
}

// The checkbox writes the new state into value first, so the action gets the state after the
// click. The action is a member of CheatsPopup, passed as a pointer and called on the popup given.
void Toggle(const char* label, bool& value, void (CheatsPopup::*action)(bool), CheatsPopup& popup) {
    if (ImGui::Checkbox(label, &value)) (popup.*action)(value);
}

// Draws a text with colour marks, line by line.
void RichText(std::string_view text) {
    for (const RichRun& run : SplitRichText(text)) {
        // A run that continues a line is placed right after the one before, with no gap, so a
        // change of colour in the middle of a line leaves no hole.
        if (!run.startsLine) ImGui::SameLine(0, 0);
        ImVec4 colour = ImGui::GetStyleColorVec4(ImGuiCol_Text);
        if (run.colour) {
            // The marks are chosen for a light page; on the dark panel each is lifted towards white.
            const auto lift = [rgb = *run.colour](int shift) {
                // Maps a channel from 0..255 to 0.45..1. For #990000 the red is 153 / 255 = 0.6,
                // which gives 0.45 + 0.33 = 0.78, and green and blue become 0.45.
                return 0.45f + 0.55f * float((rgb >> shift) & 0xFF) / 255;
            };
            colour = {lift(16), lift(8), lift(0), 1};
        }
        ImGui::PushStyleColor(ImGuiCol_Text, colour);
        // Both ends are passed, so the run needs no closing zero, and a percent sign in the text
        // is drawn as it is.
        ImGui::TextUnformatted(run.text.data(), run.text.data() + run.text.size());
        ImGui::PopStyleColor();
    }
}

// The order is shared with the arrays of timer fields in ShowTimers, TemporaryBoosterTimerModified
// and DrawPlayer, which are matched with this one by index. A group added or moved here has to be
// added or moved in those too.
constexpr TemporaryEffectGroup BOOSTER_GROUPS[] = {
    TemporaryEffectGroup::DiscoballRegeneration, TemporaryEffectGroup::RocketBombRegeneration,
    TemporaryEffectGroup::PaperplaneRegeneration, TemporaryEffectGroup::BombRegeneration,
    TemporaryEffectGroup::RocketRandomRegeneration};

// Rounded to the nearest second, and 0 for a moment that has passed. An end 0.4 seconds away also
// gives 0.
int SecondsUntil(const DateTime& end) {
    return std::max(0, int(std::lround((end - Meta().Now()).TotalSeconds())));
}

// Built on the rounded seconds, so an effect in its last half second can already count as ended.
bool IsRunning(TemporaryEffectGroup group) {
    return SecondsUntil(Meta().Inventory().GetTemporaryEffectEndTime(group)) > 0;
}

// Keeps the group's first effect and sets it to end that many seconds from now; the group's others go.
void StretchEffect(TemporaryEffectGroup group, int seconds) {
    std::vector<TemporaryEffectState>& states = Meta().State().temporaryEffects;
    bool isKept = false;
    std::erase_if(states, [&](TemporaryEffectState& state) {
        if (!state.HasEffect(group)) return false;
        // The exchange returns the old mark: false for the first state with this effect, which is
        // kept, and true for those after it, which are erased.
        if (std::exchange(isKept, true)) return true;
        // A duration counts from the start time, so the seconds already gone are added. An effect
        // that began 100 seconds ago and should last another 30 gets a duration of 130.
        state.duration = seconds + int((Meta().Now() - state.startTime).TotalSeconds());
        return false;
    });
}

// One line of an event's fields, each "label value |".
class EventLine {
public:
    // Starts the line with the event's class name, without its namespaces: "a::b::SecretsEvent"
    // becomes "SecretsEvent".
    explicit EventLine(const meta::MetaGameEvent& event) {
        const std::string name = typeid(event).name();
        int status = 0;
        // __cxa_demangle allocates its result with malloc, so it is released with free and not
        // with delete. The pointer is null when the name can't be read, and free accepts that.
        const std::unique_ptr<char, decltype(&std::free)> readable(
            abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
        // When demangling fails, the raw type name is shown instead.
        const std::string full = status == 0 ? readable.get() : name;
        // rfind gives the last colon, and the name begins one after it. A name without a colon is
        // taken whole.
        m_text = full.substr(full.rfind(':') == std::string::npos ? 0 : full.rfind(':') + 1);
    }

    // The type of the value picks its form at compile time: a bool is green or red, a DateTime is
    // moved by the clock's UTC offset, and anything else goes to fmt in blue. It returns the line
    // itself so that calls can be chained, and fields appear in the order of the calls.
    EventLine& Add(std::string_view label, const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>) {
            fmt::format_to(std::back_inserter(m_text), "{}{}{}</color> |", label, value ? GREEN : RED,
                           value ? "True" : "False");
        } else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, DateTime>) {
            fmt::format_to(std::back_inserter(m_text), "{}{}{}</color> |", label, BLUE,
                           (value + SystemClock().UtcOffset()).ToString());
        } else {
            fmt::format_to(std::back_inserter(m_text), "{}{}{}</color> |", label, BLUE, value);
        }
        return *this;
    }
    EventLine& Scheduled(const meta::ScheduledEvent& event) {
        return Add(" Id: ", event.Id()).Add(" Running: ", event.IsRunning()).Add(" Joined: ", event.IsJoined());
    }
    EventLine& Times(const meta::ScheduledEvent& event) {
        return Add(" Starts: ", event.StartTime()).Add(" Ends: ", event.EndTime());
    }

    // The closing line break lets several events of one kind be joined into one text, each on its
    // own line.
    std::string Text() const { return m_text + "\n"; }

private:
    std::string m_text;
};

// A negative value stands for none yet and shows as a dash; zero is shown as a number.
std::string OrDash(int value) {
    return value < 0 ? "-" : std::to_string(value);
}

}  // namespace

COMPONENT(CheatsPopup);

// Opens the panel, or returns null with a warning before the login has finished. The check matters
// because the helpers above dereference the MetaGame, and SetContent reads the player's state as
// soon as the panel starts.
Ref<CheatsPopup> CheatsPopup::Show() {
    const Ref<meta::MetaGame> meta = Player::Instance()->MetaGame();
    if (!game::PlayerLoginSystem::HasFinished() || !meta || !meta->IsPlayerInitialized()) {
        quillby::Log::Warning("The cheats open once the player has logged in");
        return nullptr;
    }
    return Open<CheatsPopup>("CheatsPopup");
}

void CheatsPopup::OnStart() {
    Panel::OnStart();
    // The hooks are read once, when the panel starts. DrawTools leaves out the button of an empty
    // one.
    m_tobbinAutomationHudTemplate = game::DeveloperHooks::Get().startAutomation;
    m_performanceBenchmarkRunner = game::DeveloperHooks::Get().startPerformanceBenchmark;
    SetContent();
}

// Fills the panel from the player's current state: the fields, the switches, the lists and the
// info texts. It also records the starting progress that CloseAndRefresh compares against, so it
// has to run before anything in the panel can change that progress.
void CheatsPopup::SetContent() {
    meta::MetaGame& meta = Meta();
    const BuildInfo& build = *BuildInfo::Get();
    const MasterConfiguration& config = meta.MasterConfig();
    const std::string& server = Player::Instance()->ServerSharedCodeRevision();
    m_versionTags = {
        {"buildVersion", build.Version()},
        {"configVersion", fmt::format("{}  <size=25>({})</size>", config.version, config.timestamp)},
        {"abGroup", config.abGroup.empty() ? "Default" : config.abGroup},
        {"serverVersion", server.empty() ? "???" : server},
        {"buildInfo", fmt::format("{} @{}", build.branch, build.commitShort)},
        {"excelImportTimestamp", config.excelImportTimestamp},
        {"hasUpdatedMasterConfig", "False"},
    };
    m_objectLinks.cashInput = Amount(ConsumableType::Coins);
    m_objectLinks.livesInput = Amount(ConsumableType::Energy);
    m_objectLinks.xpInput = Amount(ConsumableType::XP);
    m_objectLinks.starsInput = Amount(ConsumableType::Stars);
    m_objectLinks.xpLevelInput = std::to_string(meta.XPLevel());
    m_objectLinks.secretsLevelInput = std::to_string(meta.Cheats().GetSecretsLevel());
    m_objectLinks.winStreakLevelInput = std::to_string(meta.Cheats().GetWinStreakStartLevel());
    const meta::OfflineMetaGameState& state = meta.State();
    m_objectLinks.tunerLevelFailsInput = std::to_string(state.currentLevelFailures);
    m_objectLinks.tunerFailsTodayInput = std::to_string(state.newDayCurrentLevelFailures);
    m_objectLinks.tunerMinutesSincePurchaseInput =
        std::to_string(std::llround((meta.Now() - state.lastPurchaseTime).TotalSeconds() / 60));
    m_objectLinks.tunerNewDayStartAfterFail = state.isNewDayStartAfterLevelFail;
    const game::DebugData& debug = Data().debug;
    m_objectLinks.debugAnalyticsToggle = debug.debugAnalytics;
    // The switch says what is on, while the stored flag says what is disabled, so the value is
    // inverted here and again in ToggleCaching.
    m_objectLinks.cachingToggle = !debug.disableCaching;
    m_objectLinks.shortSessionTimersToggle = debug.shortSessionRestartTimers;
    m_objectLinks.useMarketingAvatarsToggle = debug.useMarketingAvatars;
    m_objectLinks.validateOperationsToggle = game::ClientOperationManager::Instance()->IsValidationCheatEnabled();
    m_objectLinks.corruptSaveFileToggle = Data().runtime.cheatCorruptSaveFile;
    m_objectLinks.disableLevelDownloadsToggle = debug.disableLevelDownloads;
    m_objectLinks.disableChapterDownloadsToggle = debug.disableChapterDownloads;
    m_objectLinks.disableAllAssetDownloadsToggle = debug.disableAllAssetDownloads;
    m_objectLinks.syncDelayToggle = debug.delaySync;
    m_objectLinks.forceEnableFirebase = game::FirebaseManager::ForceEnable();
    m_objectLinks.worldViewElements = IsInWorld();

    // The consumables offered in the "Other" list. Coins, XP, energy and stars have fields of
    // their own; moves and entries without a type are left out.
    m_otherConsumables.clear();
    for (const ConsumableConfig& consumable : meta.MasterConfig().economyConfig.consumables) {
        const std::string& type = consumable.type;
        if (type != ConsumableType::Coins && type != ConsumableType::XP && type != ConsumableType::Moves &&
            type != ConsumableType::Energy && type != ConsumableType::Stars && !type.empty()) {
            m_otherConsumables.push_back(type);
        }
    }
    // Loads the amount for the entry the list starts on. It needs m_otherConsumables to be filled,
    // and does nothing when that list is empty.
    OtherConsumableSelected();
    ShowTimers();
    BuildChapterList();
    BuildSecretReportList();
    RefreshSyncText();
    RefreshEventTexts();
    RefreshLoginTexts();
    BuildAdPlacementList();

    // What the player had when the panel opened. CloseAndRefresh compares with these values to see
    // what was changed.
    m_initialGameState = meta.GameState();
    m_initialChapterProgress = Player::Instance()->ChapterProgress();
    m_initialStoryProgress = meta.StoryProgress();
    m_initialSecretReportProgress = meta.SecretReportProgress();
    m_initialSecretsProgress = state.secrets.progress;
    // From here on the handlers that check this mark react to edits. The energy, booster, level
    // and secrets level handlers return early while it is set.
    m_isInit = false;
    if (m_initialGameState == meta::GameState::Secrets) {
        // In the Secrets mode the section moves up by one place, but not above the top. The new
        // position is used by Sections at each draw.
        m_objectLinks.secretsRoot = std::max(m_objectLinks.secretsRoot - 1, 0);
    }
    if (const Ref<game::Ads> ads = game::Ads::ExistingInstance()) {
        // The list is built again whenever a placement changes its state, so an open panel shows
        // the change without being reopened.
        ads->OnAdPlacementStateChanged.Add({this, [this](Ref<game::AdPlacement>) { BuildAdPlacementList(); }});
    }
}

// Gives the sections in drawing order. The five fixed ones keep their order and Secrets is put in
// at secretsRoot, held within 0..5: a value of 0 puts it first, 2 puts it between Story and
// Events, and 5 or more puts it last.
std::vector<CheatsPopup::Section> CheatsPopup::Sections() const {
    std::vector<Section> sections = {Section::Player, Section::Story, Section::Events, Section::Flags, Section::Tools};
    sections.insert(sections.begin() + std::clamp(m_objectLinks.secretsRoot, 0, int(sections.size())),
                    Section::Secrets);
    return sections;
}

// Each placement with its state: green when an advert is ready, red when it failed, yellow otherwise.
void CheatsPopup::BuildAdPlacementList() {
    // Cleared before the check below, so the list is empty when there is no advert service, and
    // DrawEvents then leaves out its heading.
    m_adPlacementStateItems.clear();
    const Ref<game::Ads> ads = game::Ads::ExistingInstance();
    if (!ads) return;
    for (const Ref<game::AdPlacement>& placement : ads->Placements()) {
        if (!placement) continue;
        const game::Ads::State state = placement->GetState();
        const char* colour = state == game::Ads::State::Ready    ? "009900"
                             : state == game::Ads::State::Failed ? "DD0000"
                                                                 : "999900";
        m_adPlacementStateItems.push_back(
            fmt::format("{}: <color=#{}>{}</color>", placement->Name(), colour, NameOf(state)));
    }
}

void CheatsPopup::ShowTimers() {
    meta::MetaGame& meta = Meta();
    // A running regeneration effect comes first. Without one the field shows the time to the next
    // energy while the ordinary timer runs, and 0 when neither does. EnergyTimerModified tells the
    // same cases apart in the same order.
    const int energySeconds =
        IsRunning(TemporaryEffectGroup::EnergyRegeneration)
            ? SecondsUntil(meta.Inventory().GetTemporaryEffectEndTime(TemporaryEffectGroup::EnergyRegeneration))
            : (meta.State().isEnergyTimerRunning ? SecondsUntil(meta.NextEnergyTime()) : 0);
    m_objectLinks.livesTimerInput = std::to_string(energySeconds);
    std::string* fields[] = {&m_objectLinks.discoballTimerInput, &m_objectLinks.rocketBombTimerInput,
                             &m_objectLinks.paperplaneTimerInput, &m_objectLinks.bombTimerInput,
                             &m_objectLinks.rocketRandomTimerInput};
    for (std::size_t i = 0; i < std::size(BOOSTER_GROUPS); ++i) {
        *fields[i] = std::to_string(SecondsUntil(meta.Inventory().GetTemporaryEffectEndTime(BOOSTER_GROUPS[i])));
    }
}

// The chapters in playing order with the running numbers of their levels, and one entry past them all.
void CheatsPopup::BuildChapterList() {
    m_chapters.clear();
    // Counts the levels of the chapters listed so far. With chapters of 10 and 15 levels, the
    // ranges read 1-10 and 11-25.
    int sum = 0;
    for (const int id : LevelProgression().chapterOrder) {
        if (!LevelProgression().FindChapter(id, false)) continue;
        const int end = LevelProgression().GetChapterEndProgress(id);
        const std::string name = game::Localizer::Localize(game::ChapterData::GetLocalizationName(id));
        m_chapters.push_back(fmt::format("[{}] {}-{}. {}", id, sum + 1, sum + end, name));
        sum += end;
    }
    m_chapters.push_back("[End of Content]");
    // Chapter progress counts from 1 and the list from 0. Progress beyond the last chapter selects
    // the end entry.
    m_objectLinks.chaptersDropdown =
        std::clamp(Player::Instance()->ChapterProgress() - 1, 0, int(m_chapters.size()) - 1);
    BuildLevelList();
}

void CheatsPopup::BuildLevelList() {
    m_chapterLevels.clear();
    // The last entry is the end of the content and has no levels. The list stays empty, and
    // NextLevel takes that as its sign to stop.
    if (m_objectLinks.chaptersDropdown == int(m_chapters.size()) - 1) return;
    const int number = m_objectLinks.chaptersDropdown + 1;
    const int id = LevelProgression().GetChapterId(number);
    // The number of the chapter's first level, counted over the whole story. The helper below
    // raises it by one with each level added.
    int running = LevelProgression().GetRunningLevelNumber(number, 0) + 1;
    // Each level with the quest that plays it and the evidence that the quest gives.
    const auto add = [this, &running](std::string marks) {
        // The level id is zero-based, one less than the number shown. A level without a name shows
        // its number in place of one.
        const std::optional<std::string> name =
            game::FileCache::Instance()->GetLevelName(LevelId::Make(1, running - 1));
        m_chapterLevels.push_back(fmt::format("[{}] {}{}", running, marks, name.value_or(std::to_string(running))));
        ++running;
    };
    const Chapter* chapter = LevelProgression().FindChapter(id);
    if (chapter && chapter->IsLoaded()) {
        const std::span<const Quest> quests = chapter->Quests();
        // The position counts from 0, so the first quest of a chapter is marked Q0. A quest with
        // three levels gives three entries with the same marks.
        for (std::size_t position = 0; position < quests.size(); ++position) {
            const Quest& quest = quests[position];
            std::string marks = fmt::format("Q{}. ", position);
            if (!quest.RewardItems().empty())
                marks += fmt::format("i{}. ", StoryId::NumberFromId(quest.RewardItems()[0]));
            for (int level = 0; level < quest.LevelCount(); ++level) add(marks);
        }
    } else {
        // Without its quests at hand the chapter still has its levels.
        for (int level = 0; level < LevelProgression().GetChapterEndProgress(id); ++level) add("");
    }
    // The selection follows the player's level in the chapter, held within the list. An empty list
    // gives 0.
    m_objectLinks.levelsDropdown = std::clamp(Meta().LevelProgress(), 0, std::max(int(m_chapterLevels.size()) - 1, 0));
    m_objectLinks.levelInput = std::to_string(Meta().CurrentLevelNumber());
}

// The reports in their order with the running numbers of their levels. Chapters before the first report share one
// entry.
void CheatsPopup::BuildSecretReportList() {
    m_secretReports.clear();
    // Runs in step with m_secretReports: the id at an index belongs to the text at that index.
    // Both are cleared and filled together.
    m_secretReportIds.clear();
    int sum = 0;
    bool isSeen = false;
    for (const int id : LevelProgression().SecretReportOrder()) {
        if (LevelProgression().FindSecretReport(id, false)) {
            const int end = LevelProgression().GetSecretReportEndProgress(id);
            const std::string name = game::Localizer::Localize(game::SecretReportData::GetLocalizationName(id));
            m_secretReports.push_back(fmt::format("[{}] {}-{}. {}", id, sum + 1, sum + end, name));
            m_secretReportIds.push_back(id);
            sum += end;
            isSeen = true;
        } else if (!isSeen) {
            m_secretReports.push_back("[No secret in this case]");
            // The id 0 marks an entry without a report, which BuildSecretsLevelList leaves alone.
            m_secretReportIds.push_back(0);
        }
    }
    // Report progress counts from 1 and the list from 0. With no reports the selection is 0.
    m_objectLinks.secretReportsDropdown =
        std::clamp(Meta().SecretReportProgress() - 1, 0, std::max(int(m_secretReports.size()) - 1, 0));
    BuildSecretsLevelList();
}

void CheatsPopup::BuildSecretsLevelList() {
    const int selected = m_objectLinks.secretReportsDropdown;
    if (selected < 0 || selected >= int(m_secretReportIds.size()) || m_secretReportIds[selected] == 0) return;
    const SecretReport* report = LevelProgression().FindSecretReport(m_secretReportIds[selected]);
    if (!report || !report->IsLoaded()) return;
    m_secretReportLevels.clear();
    // Each level with the phase that its quest's evidence belongs to, the quest, and how far into the quest it is.
    const auto phaseOf = [report](const Quest& quest) {
        if (quest.RewardItems().empty()) return 0;
        for (const Collection& collection : report->Collections()) {
            const int item = quest.RewardItems()[0];
            if (std::ranges::any_of(collection.items, [item](const CollectionItem& held) { return held.id == item; }))
                return collection.phaseIndex + 1;
        }
        return 0;
    };
    for (const Quest& quest : report->Quests()) {
        for (int level = 0; level < quest.LevelCount(); ++level) {
            // The first number counts through the whole report and the last pair within the quest.
            // If three levels are listed already, the first level of quest 17 with two levels in
            // phase 2 reads "[4] P2 Q17 0/2".
            m_secretReportLevels.push_back(fmt::format("[{}] P{} Q{} {}/{}", m_secretReportLevels.size() + 1,
                                                       phaseOf(quest), quest.id, level, quest.LevelCount()));
        }
    }
    m_objectLinks.secretReportLevelsDropdown =
        std::clamp(Meta().SecretsLevelProgress(), 0, std::max(int(m_secretReportLevels.size()) - 1, 0));
}

void CheatsPopup::CoinAmountModified() {
    // Parse runs before SetConsumables is called, so a refused text leaves the amount as it was.
    // The energy, XP and star fields work the same way.
    Meta().Cheats().SetConsumables(ConsumableType::Coins, Parse<int64_t>(m_objectLinks.cashInput));
}

void CheatsPopup::EnergyAmountModified() {
    Meta().Cheats().SetConsumables(ConsumableType::Energy, Parse<int64_t>(m_objectLinks.livesInput));
}

void CheatsPopup::XPAmountModified() {
    Meta().Cheats().SetConsumables(ConsumableType::XP, Parse<int64_t>(m_objectLinks.xpInput));
}

void CheatsPopup::StarAmountModified() {
    Meta().Cheats().SetConsumables(ConsumableType::Stars, Parse<int64_t>(m_objectLinks.starsInput));
}

void CheatsPopup::XPLevelModified() {
    Meta().State().xpLevel = Parse<int>(m_objectLinks.xpLevelInput);
}

void CheatsPopup::OtherConsumableSelected() {
    const int selected = m_objectLinks.otherConsumableDropdown;
    // Also covers the empty list, where even index 0 is out of range.
    if (selected < 0 || selected >= int(m_otherConsumables.size())) return;
    m_objectLinks.otherConsumableInput = Amount(m_otherConsumables[selected]);
}

void CheatsPopup::OtherConsumableAmountModified() {
    const int selected = m_objectLinks.otherConsumableDropdown;
    const int64_t amount = Parse<int64_t>(m_objectLinks.otherConsumableInput);
    if (selected < 0 || selected >= int(m_otherConsumables.size())) return;
    Meta().Cheats().SetConsumables(m_otherConsumables[selected], amount);
}

// Every field is read before anything changes, so a bad one leaves the player as they were.
void CheatsPopup::SetPlayerState() {
    const auto energy = Parse<int>(m_objectLinks.livesInput);
    const auto coins = Parse<int64_t>(m_objectLinks.cashInput);
    const auto xp = Parse<int64_t>(m_objectLinks.xpInput);
    const auto xpLevel = Parse<int>(m_objectLinks.xpLevelInput);
    // Covers energy, coins, XP and the XP level. The stars have a field of their own and are not
    // among the amounts passed.
    RunRoutine(this, CoSetPlayerState(
                         {{ConsumableType::Coins, coins}, {ConsumableType::Energy, energy}, {ConsumableType::XP, xp}},
                         xpLevel));
}

// One amount after the other, each only when it differs.
Steps CheatsPopup::CoSetPlayerState(std::vector<std::pair<std::string, int64_t>> amounts, int xpLevel) {
    // The amounts are taken by value because a coroutine keeps such parameters in its own frame,
    // where they outlive the call in SetPlayerState that made them.
    const Ref<Popup> spinner = PopupHost::Show<game::SpinnerPopup>("Updating inventory...");
    Meta().State().xpLevel = xpLevel;
    for (const auto& [type, amount] : amounts) {
        if (Meta().GetConsumables(type) != amount) Meta().Cheats().SetConsumables(type, amount);
    }
    if (spinner) spinner->Close();
    // Nothing is awaited here, so this statement is what makes the function a coroutine that can
    // return Steps.
    co_return;
}

void CheatsPopup::RefillEnergy() {
    Meta().Cheats().RefillEnergy();
    // Reads the amount back, since the cheat decides how much a full refill is.
    m_objectLinks.livesInput = Amount(ConsumableType::Energy);
}

// Sets when the next energy comes. A running regeneration effect is stretched or cut to the
// seconds typed; otherwise the ordinary timer is moved. When neither runs there is nothing to
// move, and the number has no effect.
void CheatsPopup::EnergyTimerModified() {
    if (m_isInit) return;
    const int seconds = Parse<int>(m_objectLinks.livesTimerInput);
    if (IsRunning(TemporaryEffectGroup::EnergyRegeneration)) {
        StretchEffect(TemporaryEffectGroup::EnergyRegeneration, seconds);
    } else if (Meta().State().isEnergyTimerRunning) {
        const int regeneration = Meta().MasterConfig().economyConfig.energyRegenSeconds;
        // Places the last spending so that one regeneration period counted from it ends in the
        // given seconds. With a period of 1800 and 60 typed, it lies 1740 seconds in the past.
        Meta().State().lastEnergySpent = Meta().Now() + TimeSpan::FromSeconds(seconds - regeneration);
    }
}

void CheatsPopup::TemporaryBoosterTimerModified(int booster) {
    if (m_isInit) return;
    // The index points into the arrays below, so one out of range is replaced by 0, the first
    // group, after a warning.
    if (booster < 0 || booster >= int(std::size(BOOSTER_GROUPS))) {
        quillby::Log::Warning("Unknown booster type: {}", booster);
        booster = 0;
    }
    std::string* fields[] = {&m_objectLinks.discoballTimerInput, &m_objectLinks.rocketBombTimerInput,
                             &m_objectLinks.paperplaneTimerInput, &m_objectLinks.bombTimerInput,
                             &m_objectLinks.rocketRandomTimerInput};
    const int seconds = Parse<int>(*fields[booster]);
    const TemporaryEffectGroup group = BOOSTER_GROUPS[booster];
    // A running effect is changed in place. Adding another state for the same group would leave
    // two of them with different ends.
    if (IsRunning(group)) return StretchEffect(group, seconds);
    Meta().State().temporaryEffects.push_back({.source = "Debug",
                                               .effects = {{.group = group, .amount = 0}},
                                               .startTime = Meta().Now(),
                                               .duration = seconds});
    Meta().Host().TemporaryEffectsUpdated();
}

// Used after a jump in the story. It forgets the shown tutorials and quests, so that they appear
// again for the new place, and moves the last visited location to that of the first active quest,
// or clears it when there is no such quest or no configuration for it.
void CheatsPopup::ResetAfterProgressChange() {
    ResetTutorialsWithoutPrompt();
    ResetQuestShownStates();
    const std::optional<QuestState> quest = Meta().FirstActiveQuest();
    const Quest* config = quest ? LevelProgression().TryFindQuest(quest->id) : nullptr;
    Data().localData.lastVisitedLocation = config ? config->locationId : "";
}

// Applies the entry chosen in the chapter list. The list counts from 0 and chapter progress from
// 1, so the end entry stands for one more than the number of chapters listed.
void CheatsPopup::SelectChapter() {
    const int chapter = m_objectLinks.chaptersDropdown + 1;
    // The resets run only on a real change; picking the chapter the player is in keeps the
    // tutorials seen.
    if (Player::Instance()->ChapterProgress() != chapter) {
        Meta().Cheats().SetChapterProgress(chapter);
        ResetAfterProgressChange();
    }
    // Comes after the progress is set, because it reads the player's chapter level to choose the
    // selected entry.
    BuildLevelList();
}

// Applies the entry chosen in the level list. NextLevel and PreviousLevel also call it after
// moving the selection, so that a step and a pick go the same way.
void CheatsPopup::LevelChanged() {
    if (m_isInit) return;
    if (Meta().LevelProgress() != m_objectLinks.levelsDropdown) {
        Meta().Cheats().SetLevelProgress(m_objectLinks.levelsDropdown);
        ResetAfterProgressChange();
    }
    // Read back from the player, so the number typed for "Go to level" matches the place just
    // reached.
    m_objectLinks.levelInput = std::to_string(Meta().CurrentLevelNumber());
}

// Steps one level on. From the last level of a chapter it goes to the next chapter and then to its
// first level; from the end of the content it does nothing.
void CheatsPopup::NextLevel() {
    if (m_objectLinks.levelsDropdown + 1 < int(m_chapterLevels.size())) {
        ++m_objectLinks.levelsDropdown;
        return LevelChanged();
    }
    if (m_objectLinks.chaptersDropdown + 1 >= int(m_chapters.size())) return;
    ++m_objectLinks.chaptersDropdown;
    // Sets the chapter and rebuilds m_chapterLevels, which the next line checks. An empty list
    // means that the end entry was reached and there is no level to set.
    SelectChapter();
    if (m_chapterLevels.empty()) return;
    m_objectLinks.levelsDropdown = 0;
    LevelChanged();
}

// Steps one level back. From a chapter's first level it goes to the last level of the chapter
// before, and it stays put at the first level of the first chapter.
void CheatsPopup::PreviousLevel() {
    if (m_objectLinks.levelsDropdown > 0) {
        --m_objectLinks.levelsDropdown;
        return LevelChanged();
    }
    if (m_objectLinks.chaptersDropdown == 0) return;
    --m_objectLinks.chaptersDropdown;
    SelectChapter();
    // The list now holds the earlier chapter's levels, so its size gives the last one. With 12
    // levels the index is 11.
    m_objectLinks.levelsDropdown = std::max(int(m_chapterLevels.size()) - 1, 0);
    LevelChanged();
}

// Takes the player to just before the level typed, in any chapter but the last: the last chapter is reached through
// the chapters' list, which also offers its end.
void CheatsPopup::ApplyLevel() {
    const std::optional<int> entered = TryParse<int>(m_objectLinks.levelInput);
    if (!entered) {
        DebugPopup::Show("Error", "Could not parse level number");
        return;
    }
    // A number below the first level stands for the first, as one past the last stands for the end.
    const int sagaProgress = std::clamp(*entered, 1, LevelProgression().GetLevelCount(1) + 1) - 1;
    // Shows the number actually used, which differs from the one typed when that was out of range.
    m_objectLinks.levelInput = std::to_string(sagaProgress + 1);
    if (sagaProgress != Meta().SagaProgress()) {
        // The star system keeps one progress through the whole story, so the number is set
        // directly. Otherwise it has to be split into a chapter and a level within it.
        if (Meta().IsStarSystem()) {
            Meta().Cheats().SetStarSystemSagaProgress(sagaProgress);
            EventManager::Fire<game::GameEvents::QuestsUpdated>();
        } else {
            // Cleared however the change ends, also by a cheat that refuses it.
            const HeldInit held(m_isInit);
            const ProgressionConfiguration& story = LevelProgression();
            const std::optional<ChapterLevel> place = story.GetChapterLevel(sagaProgress);
            // No place means that the number lies past the last level. Chapter numbers count from
            // 1, so with 8 chapters a level of chapter 8 is refused here as well.
            const bool isPastContent = !place || place->chapterNumber >= static_cast<int>(story.chapterOrder.size());
            if (isPastContent) {
                DebugPopup::Show("Error", "Level number beyond end of story content");
                return;
            }
            if (Player::Instance()->ChapterProgress() != place->chapterNumber) {
                // The chapter is set before the level, because the level number counts within the
                // chapter.
                Meta().Cheats().SetChapterProgress(place->chapterNumber);
                m_objectLinks.chaptersDropdown = Player::Instance()->ChapterProgress() - 1;
            }
            Meta().Cheats().SetLevelProgress(place->levelNumber);
            ResetAfterProgressChange();
            // Runs while m_isInit is set, so the new selection does not come back as a change made
            // by the user.
            BuildLevelList();
        }
    }
    // The level before the one the player now stands at; at the first level there is none, and the id of the level
    // "before" it would name a pack that does not exist.
    if (sagaProgress > 0) game::ContentDatabase::EnsureLevelExists(LevelId::Make(1, sagaProgress - 1), nullptr);
}

// Every live event of each kind, one line each; nothing for a kind that has none.
void CheatsPopup::RefreshEventTexts() {
    const meta::MetaGame& meta = Meta();
    ObjectLinks& links = m_objectLinks;
    links.secretsEventInfo.clear();
    // Starts as false and is set by an event that has not ended. DrawEvents greys out the field
    // without one, and SecretsLevelModified checks the same flag.
    links.isSecretsLevelEditable = false;
    for (const auto& event : meta.GetEvents<meta::SecretsEvent>()) {
        links.secretsEventInfo += EventLine(*event)
                                      .Scheduled(*event)
                                      .Times(*event)
                                      .Add(" Progress: ", event->Progress())
                                      .Add(" Level progress: ", event->LevelProgress())
                                      .Add(" Rank: ", OrDash(event->Rank()))
                                      .Add(" Score: ", OrDash(event->Score()))
                                      .Add(" End of content: ", event->LevelThreshold())
                                      .Add(" Max secret: ", event->MaxSecret())
                                      .Text();
        // At the end of the level content the field stays closed even while an event runs.
        if (!event->IsEnded() && !meta.IsEndOfLevelContent()) links.isSecretsLevelEditable = true;
    }
    links.winStreakEventInfo.clear();
    links.isWinStreakLevelEditable = false;
    for (const auto& event : meta.GetEvents<meta::WinStreakEvent>()) {
        links.winStreakEventInfo += EventLine(*event)
                                        .Scheduled(*event)
                                        .Times(*event)
                                        .Add(" Level: ", event->RewardLevel())
                                        .Add(" Streak: ", event->Streak())
                                        .Add(" Record: ", event->StreakRecord())
                                        .Add(" Progress: ", fmt::format("{}/{}", event->ProgressInCurrentRewardLevel(),
                                                                        event->RequiredForNextRewardLevel()))
                                        .Add(" Level Threshold: ", event->LevelThreshold())
                                        .Text();
        if (!event->IsEnded()) links.isWinStreakLevelEditable = true;
    }
    // Written back at each refresh, so a tier that LeagueTierChanged did not accept is replaced by
    // the stored one.
    links.zudezIzadLeagueTierInput = std::to_string(meta.State().leagueSaveData.currentLeague);
    links.zudezIzadEventInfo.clear();
    for (const auto& event : meta.GetEvents<meta::ZudezIzadEvent>()) {
        links.zudezIzadEventInfo += EventLine(*event)
                                        .Scheduled(*event)
                                        .Add(" Rewarded: ", event->IsRewarded())
                                        .Times(*event)
                                        .Add(" Score: ", event->Progress())
                                        .Add(" Level tryouts: ", event->LevelTryouts())
                                        .Add(" First wins: ", event->FirstWins())
                                        .Text();
    }
    links.doubleTokenEventInfo.clear();
    for (const auto& event : meta.GetEvents<meta::DoubleTokenEvent>()) {
        links.doubleTokenEventInfo += EventLine(*event)
                                          .Scheduled(*event)
                                          .Times(*event)
                                          .Add(" Level Threshold: ", event->LevelThreshold())
                                          .Add(" Multiplier: ", event->TokenMultiplier())
                                          .Text();
    }
}

void CheatsPopup::RefreshLoginTexts() {
    const meta::OfflineMetaGameState& state = Meta().State();
    const EconomyConfiguration& economy = Meta().MasterConfig().economyConfig;
    // Stored times are Unix milliseconds in UTC; the offset turns them into local time for
    // display.
    const auto time = [](int64_t milliseconds) {
        return (DateTime::FromUnixMilliseconds(milliseconds) + SystemClock().UtcOffset()).ToString();
    };
    // Says whether a reward from this source still lies among the player's bundles, which the
    // texts show as unclaimed.
    const auto waits = [&state](ItemBundle::SourceType source) {
        const bool isWaiting =
            std::ranges::any_of(state.bundles, [source](const ItemBundle& bundle) { return bundle.source == source; });
        return isWaiting ? "True" : "False";
    };
    // Gives an empty text when the bonus is on, so the format below can have a place for it in
    // both cases.
    const auto disabled = [](bool isEnabled) { return isEnabled ? std::string_view() : DISABLED; };
    const DailyLoginBonusState& daily = state.dailyLoginBonusState;
    m_objectLinks.dailyLoginInfo =
        fmt::format("cycleOrder: {} \nDay: {} \nLast claim: {} \nUnclaimed={} \n{}", daily.cyclesComplete,
                    daily.currentCycleStreak, time(daily.lastClaimTimestamp),
                    waits(ItemBundle::SourceType::DailyLoginWeekly), disabled(economy.dailyLoginBonusConfig.enabled));
    const LongTermLoginBonusState& longTerm = state.longTermLoginBonusState;
    m_objectLinks.longTermLoginInfo =
        fmt::format("Day: {} \nLast increment: {} \nUnclaimed={} \n{}", longTerm.totalDaysPlayed,
                    time(longTerm.lastIncrementTimestamp), waits(ItemBundle::SourceType::DailyLoginLongTerm),
                    disabled(economy.longTermLoginBonusConfig.enabled));
    // The configuration may be missing altogether; the gift then counts as disabled.
    const bool isWelcomeBackOn = economy.welcomeBackGiftConfig && economy.welcomeBackGiftConfig->enabled;
    // The limit named in the last message is plain text. The condition itself is in IsUnlocked, so
    // a change there has to be repeated here.
    m_objectLinks.welcomeBackGiftInfo = fmt::format(
        "Last login: {} \nUnclaimed={} \n{}{}", time(state.welcomeBackGiftState.lastRegisteredTimestamp),
        waits(ItemBundle::SourceType::WelcomeBackGift), isWelcomeBackOn ? "" : fmt::format("{} \n", DISABLED),
        meta::WelcomeBackGift::IsUnlocked(state) ? "" : "<color=#DD0000> saga-progress < 36 </color>");
}

// The counterpart of ResetAfterProgressChange for the Secrets mode, with the location taken from
// the secrets progress instead of the first active quest.
void CheatsPopup::ResetAfterSecretsChange() {
    ResetTutorialsWithoutPrompt();
    ResetQuestShownStates();
    Data().localData.lastVisitedLocation = Meta().CurrentSecretsLocationId();
}

// Works as SelectChapter does: list index 0 is report 1, the resets run only on a change, and the
// levels are listed after the progress is set, since their selection depends on it.
void CheatsPopup::SelectSecretReport() {
    const int report = m_objectLinks.secretReportsDropdown + 1;
    if (Meta().SecretReportProgress() != report) {
        Meta().Cheats().SetSecretReportProgress(report);
        ResetAfterSecretsChange();
    }
    BuildSecretsLevelList();
}

void CheatsPopup::SecretReportLevelChanged() {
    if (m_isInit) return;
    // Nothing is sent or reset when the selection already matches the player's level.
    if (Meta().SecretsLevelProgress() == m_objectLinks.secretReportLevelsDropdown) return;
    Meta().Cheats().SetSecretsLevelProgress(m_objectLinks.secretReportLevelsDropdown);
    ResetAfterSecretsChange();
}

// Steps to the next level, or to the first level of the next report when the current one is used
// up. At the last level of the last report it does nothing.
void CheatsPopup::NextSecretsLevel() {
    if (m_objectLinks.secretReportLevelsDropdown + 1 < int(m_secretReportLevels.size())) {
        ++m_objectLinks.secretReportLevelsDropdown;
        return SecretReportLevelChanged();
    }
    if (m_objectLinks.secretReportsDropdown + 1 >= int(m_secretReports.size())) return;
    ++m_objectLinks.secretReportsDropdown;
    SelectSecretReport();
    m_objectLinks.secretReportLevelsDropdown = 0;
    SecretReportLevelChanged();
}

// Steps back through the levels and, from the first one, to the last level of the report before.
void CheatsPopup::PreviousSecretsLevel() {
    if (m_objectLinks.secretReportLevelsDropdown > 0) {
        --m_objectLinks.secretReportLevelsDropdown;
        return SecretReportLevelChanged();
    }
    if (m_objectLinks.secretReportsDropdown == 0) return;
    --m_objectLinks.secretReportsDropdown;
    SelectSecretReport();
    // The size is read after SelectSecretReport, which may have listed another report's levels. An
    // empty list gives 0 and not -1.
    m_objectLinks.secretReportLevelsDropdown = std::max(int(m_secretReportLevels.size()) - 1, 0);
    SecretReportLevelChanged();
}

void CheatsPopup::SecretsLevelModified() {
    // The field is greyed out in the same state; this check covers a call that does not come from
    // the field.
    if (!m_objectLinks.isSecretsLevelEditable) return;
    Meta().Cheats().SetSecretsLevel(int(Parse<int64_t>(m_objectLinks.secretsLevelInput)));
    RefreshEventTexts();
}

void CheatsPopup::WinStreakLevelModified() {
    if (!m_objectLinks.isWinStreakLevelEditable) return;
    Meta().Cheats().SetWinStreakStartLevel(int(Parse<int64_t>(m_objectLinks.winStreakLevelInput)));
    RefreshEventTexts();
}

void CheatsPopup::LeagueTierChanged() {
    const int tier = Parse<int>(m_objectLinks.zudezIzadLeagueTierInput);
    // Tiers outside 1..6 are not applied. The refresh below then puts the current tier back into
    // the field.
    if (tier >= 1 && tier <= 6) Meta().Cheats().SetLeagueTier(tier);
    RefreshEventTexts();
}

void CheatsPopup::DailyLoginModsApply() {
    const int cycle = Parse<int>(m_objectLinks.dailyLoginCycleInput);
    const int day = Parse<int>(m_objectLinks.dailyLoginDayInput);
    // Both numbers are parsed before this call, so a bad day does not leave a changed cycle
    // behind.
    Meta().Cheats().SetDailyLoginState(cycle, day);
    RefreshLoginTexts();
}

void CheatsPopup::DailyLoginSetTimeFromPrevClaim() {
    Meta().Cheats().SetDailyLoginHoursFromPrevClaim(Parse<int>(m_objectLinks.dailyLoginPrevClaimInput));
    RefreshLoginTexts();
}

void CheatsPopup::LongTermLoginModsApply() {
    Meta().Cheats().SetLongTermLoginState(Parse<int>(m_objectLinks.longTermLoginDayInput));
    RefreshLoginTexts();
}

void CheatsPopup::LongTermLoginSetTimeFromPrevIncrement() {
    Meta().Cheats().SetLongTermLoginHoursFromLastIncrement(Parse<int>(m_objectLinks.longTermLoginPrevIncrementInput));
    // The text is written when the last of the sends has been answered, since the answers may
    // change the state it shows.
    TripleSync([this] { RefreshLoginTexts(); });
}

void CheatsPopup::WelcomeBackGiftSetTimeFromPrevUpdate() {
    Meta().Cheats().SetWelcomeBackHoursFromLastUpdate(Parse<int>(m_objectLinks.welcomeBackGiftPrevInput));
    // Shows the changed time at once; the second refresh, after the sends, shows what the server
    // made of it.
    RefreshLoginTexts();
    TripleSync([this] { RefreshLoginTexts(); });
}

// The first send carries the changed time; the server hands out what that time has earned only on the next request,
// and the third brings the result back.
void CheatsPopup::TripleSync(std::function<void()> refresh, int sends) {
    using Queue = game::ClientOperationManager;
    // Each answer starts the next send until the count is used up, and the last one calls refresh:
    // with 3 sends, the calls carry 3, 2 and 1. The status is not looked at, so a failed send
    // counts as one of them. The callback captures refresh by value because this call has returned
    // by the time it runs.
    Queue::Instance()->Flush({this,
                              [this, refresh, sends](game::ServerRequestStatus) {
                                  if (sends > 1) return TripleSync(refresh, sends - 1);
                                  refresh();
                              }},
                             Queue::RequestType::Mandatory);
}

void CheatsPopup::DisplayDailyLoginBonusPopup() {
    RunRoutine(this, CoDisplayDailyLoginBonusPopup());
}

Steps CheatsPopup::CoDisplayDailyLoginBonusPopup() {
    // Waits on the popup before the refresh, so that a claim made in it shows in the texts.
    co_yield Co::Wait(PopupHost::Show<game::DailyLoginPopup>());
    RefreshLoginTexts();
}

void CheatsPopup::DisplayWelcomBackGift() {
    RunRoutine(this, CoDisplayWelcomBackGift());
}

Steps CheatsPopup::CoDisplayWelcomBackGift() {
    co_yield game::WorldMap::CoTryShowWelcomeBackGift(true);
    RefreshLoginTexts();
}

void CheatsPopup::ResetOffers() {
    game::OfferSystem::Instance()->CheatReset();
    DebugPopup::Show("Success", "Offers were reset");
}

void CheatsPopup::ResetFacebookLikeState() {
    Meta().Cheats().ResetFacebookLikeState();
    DebugPopup::Show("Success", "Facebook Like Reset");
}

void CheatsPopup::ResetBoosterAdivceCooldown() {
    // A last showing this far in the past leaves no cooldown running.
    Data().localData.lastShownBoosterAdvicePopup = DateTime::FromParts({.year = 2018});
    DebugPopup::Show("Success", "Booster advice popup cooldown were reset");
}

void CheatsPopup::ResetProgressionRewardBox() {
    Meta().State().lastClaimedProgressionRewardBoxLevel = 0;
}

void CheatsPopup::SyncProgressionRewardBox() {
    const auto& boxes = Meta().MasterConfig().economyConfig.progressionRewardBoxes;
    if (boxes.empty()) return;
    // Stays 0 when the player is below the first box, which marks none as claimed.
    int level = 0;
    for (const auto& box : boxes) {
        // The last match in the list wins, so the boxes have to be listed by rising level. With
        // boxes at 10, 20 and 30 and the player at 25, the result is 20.
        if (box.calculatedLevelNumber <= Meta().CurrentLevelNumber()) level = box.calculatedLevelNumber;
    }
    Meta().State().lastClaimedProgressionRewardBoxLevel = level;
}

void CheatsPopup::StartNewDay() {
    // The session start is moved back before the restart, so that the restart finds a session
    // begun a day ago.
    Meta().State().sessionStartTime = SystemClock().UtcNow() - TimeSpan::FromHours(24);
    Player::Instance()->RestartSession();
    Close();
}

void CheatsPopup::LevelFailsModified() {
    // A text that is no whole number changes nothing. The other two number fields of the tuner
    // behave alike.
    if (const auto value = TryParse<int>(m_objectLinks.tunerLevelFailsInput))
        Meta().State().currentLevelFailures = *value;
}

void CheatsPopup::FailsTodayModified() {
    if (const auto value = TryParse<int>(m_objectLinks.tunerFailsTodayInput)) {
        Meta().State().newDayCurrentLevelFailures = *value;
    }
}

void CheatsPopup::MinutesSincePurchaseModified() {
    if (const auto minutes = TryParse<int>(m_objectLinks.tunerMinutesSincePurchaseInput)) {
        // The field holds an age in minutes and the state a moment, so the age is taken off the
        // current time. SetContent does the reverse.
        Meta().State().lastPurchaseTime = SystemClock().UtcNow() - TimeSpan::FromMinutes(*minutes);
    }
}

void CheatsPopup::ToggleNewDayStartAfterFail(bool isOn) {
    Meta().State().isNewDayStartAfterLevelFail = isOn;
}

void CheatsPopup::ToggleDebugAnalytics(bool isOn) {
    Data().debug.debugAnalytics = isOn;
}

void CheatsPopup::ToggleCaching(bool isOn) {
    Data().debug.disableCaching = !isOn;
    // Turning the cache off also empties it, so files kept from before are not left in it.
    if (!isOn) game::FileCache::Instance()->Clear();
}

void CheatsPopup::ToggleShortSessionTimers(bool isOn) {
    Data().debug.shortSessionRestartTimers = isOn;
}

void CheatsPopup::ToggleUseMarketingAvatars(bool isOn) {
    Data().debug.useMarketingAvatars = isOn;
}

void CheatsPopup::ToggleOperationValidation(bool isOn) {
    game::ClientOperationManager::Instance()->SetCheatValidationEnabled(isOn);
}

void CheatsPopup::ToggleCorruptSaveFile(bool isOn) {
    Data().runtime.cheatCorruptSaveFile = isOn;
}

void CheatsPopup::ToggleDisableLevelDownloads(bool isOn) {
    Data().debug.disableLevelDownloads = isOn;
}

void CheatsPopup::ToggleDisableChapterDownloads(bool isOn) {
    Data().debug.disableChapterDownloads = isOn;
}

void CheatsPopup::ToggleDisableAllAssetDownloads(bool isOn) {
    Data().debug.disableAllAssetDownloads = isOn;
}

void CheatsPopup::ToggleSyncDelay(bool isOn) {
    Data().debug.delaySync = isOn;
    // Syncs held back while the delay was on are dealt with when it ends.
    if (!isOn) game::ClientOperationManager::Instance()->CompletedDelayedSyncs();
}

void CheatsPopup::ToggleForceEnableFirebase(bool isOn) {
    game::FirebaseManager::SetForceEnable(isOn);
}

namespace {
// Wraps the function in a type of its own, since engine::Service is asked for a value by its type.
struct ClockMover {
    std::function<void(TimeSpan)> move;
};
}  // namespace

// Gives the panel a way to move the clock. Without it DrawEvents shows no control for that and
// MoveClock does nothing; the function is kept outside the panel, so it can be set before one is
// opened.
void CheatsPopup::SetClockMover(std::function<void(TimeSpan by)> moveClock) {
    engine::Service<ClockMover>().move = std::move(moveClock);
}

void CheatsPopup::MoveClock() {
    const auto& move = engine::Service<ClockMover>().move;
    const std::optional<int64_t> hours = TryParse<int64_t>(m_objectLinks.clockHoursInput);
    // The clock moves forward only: zero, negative numbers and texts that are no number are passed
    // over.
    if (!move || !hours || *hours <= 0) return;
    move(TimeSpan::FromHours(static_cast<double>(*hours)));
    SyncNow();
    RefreshEventTexts();
}

void CheatsPopup::SyncNow() {
    using Queue = game::ClientOperationManager;
    // The label is refreshed when the answer comes, whatever its status, so a failure is shown
    // too.
    Queue::Instance()->Flush({this, [this](game::ServerRequestStatus) { RefreshSyncText(); }},
                             Queue::RequestType::Mandatory);
}

void CheatsPopup::RefreshSyncText() {
    const game::ClientOperationManager& queue = *game::ClientOperationManager::Instance();
    // The queue gives the age of the last sync in seconds; taking it off the local time gives the
    // moment to show.
    const DateTime at =
        SystemClock().UtcNow() + SystemClock().UtcOffset() - TimeSpan::FromSeconds(queue.TimeSinceLastSync());
    m_objectLinks.lastSyncLabel =
        fmt::format("Last sync: {}, last response: {}, at {}\nCurrent sync: {}", NameOf(queue.LastSyncStatus()),
                    NameOf(queue.LastPlayerResponse()), at.ToString(), NameOf(queue.CurrentSyncStatus()));
}

void CheatsPopup::ToggleFPSCounter() {
    FpsCounter::Toggle();
}

namespace {
// Whether the screen is halved now, which the saved switch may not say: it is saved with the player, and the screen
// starts whole.
struct HalvedScreen {
    bool isHalved = false;
};
}  // namespace

// The choice stays in the player's data, and the screen follows it.
void CheatsPopup::ToggleHalfResolution() {
    bool& isHalf = Data().localData.halfResolution;
    isHalf = !isHalf;
    ApplyHalfResolution();
    // Comes after the screen has its new size, since the old place was chosen for the old one.
    PlaceWindowAnew();
}

// Brings the screen in line with the saved choice. It compares that choice with what was last
// applied, so repeated calls resize once and not again and again.
void CheatsPopup::ApplyHalfResolution() {
    bool& isHalved = engine::Service<HalvedScreen>().isHalved;
    if (Data().localData.halfResolution == isHalved) return;
    isHalved = !isHalved;
    // The current size is the base in both directions: 1080 by 1920 becomes 540 by 960, and
    // doubling that brings it back.
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    if (isHalved) {
        engine::Window::Resize(width / 2, height / 2);
    } else {
        engine::Window::Resize(width * 2, height * 2);
    }
}

void CheatsPopup::StartTobbinAutomation() {
    if (m_tobbinAutomationHudTemplate) m_tobbinAutomationHudTemplate();
    Close();
}

void CheatsPopup::BenchmarkPerformance() {
    if (m_performanceBenchmarkRunner) m_performanceBenchmarkRunner();
    Close();
}

// Plays the last level again, move for move.
void CheatsPopup::ReplayLastLevel() {
    const Ref<Player> player = Player::Instance();
    // Needs both the recorded input and the data the level was entered with. Without them the
    // panel stays open and nothing is loaded.
    if (!player->LastLevelInputLog() || !player->LastLevelEntryData()) return;
    const game::LevelEntryData& last = *player->LastLevelEntryData();
    Close();
    // The scene gets the former entry data together with the input log, so that the recorded moves
    // meet the same level start.
    game::SceneManager::LoadScene<game::GameScene>(
        game::GameScene::Data{.levelType = game::LevelType::Normal,
                              .levelData = {.entryResponse = last.entryResponse,
                                            .levelFlow = last.levelFlow,
                                            .entryScreen = last.entryScreen,
                                            .levelStartInfo = last.levelStartInfo,
                                            .inputLogToRun = player->LastLevelInputLog()}});
}

void CheatsPopup::TestLocalNotification() {
    game::LocalNotificationManager::Instance()->SetLocalNotificationsEnabled(true);
    game::LocalNotificationManager::Instance()->Test();
}

void CheatsPopup::ExpireFacebookAccessToken() {
    const Ref<Popup> spinner = PopupHost::Show<game::SpinnerPopup>("Forcing Facebook access token expiration...");
    // The callback keeps its own reference to the spinner, which it closes when the request is
    // done.
    game::FacebookManager::Instance()->ForceExpireAccessToken({this, [spinner] {
                                                                   if (spinner) spinner->Close();
                                                               }});
}

void CheatsPopup::PlayLevel() {
    CheatsLevelSelectPopup::Show();
    Close();
}

// Forgets the shown tutorials, forced moves, logged tutorial steps, quest intros and the intro.
// The progress cheats call it directly, since ResetTutorials would open a message after each step
// through the levels.
void CheatsPopup::ResetTutorialsWithoutPrompt() {
    game::PlayerData& data = Data();
    data.localData.tutorialNamesShown.clear();
    data.localData.forcedMovesShown.clear();
    data.localData.analytics.loggedFTUESteps.clear();
    data.localData.analytics.loggedLevelFTUESteps.clear();
    data.localData.hasSeenIntro = false;
    data.runtime.questIntrosShown.clear();
}

Tutorial CheatsPopup::EveryKindOfLine() {
    // The texts of a case are there only while the player is in it.
    const std::string caseName = game::ChapterData::GetLocalizationName(Player::Instance()->CurrentChapterId());
    // Marked to show each time and to be skippable, so the sample can be run again and left early.
    Tutorial script{.alwaysShow = true, .isSkippable = true};
    // One line for each template, taken from the enumeration, so a new template joins the sample
    // without a change here. Title cards show the name of the current case, the others a lesson
    // text.
    for (const FTUETemplate kind : AllValues<FTUETemplate>()) {
        if (kind == FTUETemplate::None) continue;
        script.items.push_back({.tutorialTemplate = kind,
                                .text = IsTitleCard(kind) ? caseName : "LESSONS/swap/1",
                                .choices = {"COMMON/yes", "COMMON/no"},
                                .character = "CHR_Deputy"});
    }
    // A second pass shows each cutscene style with the same template, so that only the style
    // differs from line to line.
    for (const CutsceneStyle style : AllValues<CutsceneStyle>()) {
        if (style == CutsceneStyle::None) continue;
        script.items.push_back({.tutorialTemplate = FTUETemplate::Character,
                                .text = "LESSONS/swap/1",
                                .character = "CHR_Gull",
                                .style = style});
    }
    return script;
}

void CheatsPopup::ShowEveryKindOfLine() {
    // Used for its address alone. It is static because the routine goes on using the address after
    // this method has returned.
    static const char lock = 0;
    // The routine runs on the cutscene handler rather than on the panel, which closes in the next
    // line.
    RunRoutine(game::CutsceneHandler::Instance(), CoShowEveryKindOfLine(&lock));
    Close();
}

void CheatsPopup::ResetTutorials() {
    ResetTutorialsWithoutPrompt();
    DebugPopup::Show("Done", "Shown tutorials have been reset.");
}

void CheatsPopup::ResetQuestShownStates() {
    Data().localData.oldQuests.clear();
    Data().localData.questListQuests.clear();
}

void CheatsPopup::GoBeyondEndOfContent() {
    DebugPopup::Show("Are you sure?", "Confirm to set local progress beyond end of content and quit the game.",
                     "Cancel", "Confirm", [] {
                         int end = 0;
                         for (const int id : LevelProgression().chapterOrder)
                             end += LevelProgression().GetChapterEndProgress(id);
                         // One past the sum of the chapters' level counts. The state is saved
                         // before the program quits, or the change would be lost with it.
                         Meta().State().sagaProgress = end + 1;
                         Player::Instance()->Save();
                         Application::Quit();
                     });
}

void CheatsPopup::LogError() {
    // Produces both kinds of report in one go: a logged error, and an exception that leaves this
    // method.
    Log::Error("Test Error");
    throw std::runtime_error("Test Exception");
}

// Ends the program as a crash does, so that its report can be looked at.
void CheatsPopup::LogCrash() {
    if (game::ICrashReporter* reporter = game::DeviceServices::Get().crashReporter) {
        reporter->GenerateTestCrash();
    } else {
        Log::Warning("There is no crash reporter to crash with");
    }
}

// The world map shows a changed chapter only once it is loaded again.
bool CheatsPopup::CloseAndRefresh() {
    // Story progress or secrets progress that differs from the start may need other levels and
    // chapters, so their assets are updated whether or not the map is loaded again.
    if (Meta().StoryProgress() != m_initialStoryProgress ||
        Meta().State().secrets.progress != m_initialSecretsProgress) {
        game::AssetUpdateSystem::Instance()->UpdateLevelAndChapterAssets(false);
    }
    // The map is loaded again only if the player is on it, is in the same mode as at the start,
    // and has another chapter or report. A changed level within the chapter is not enough.
    const bool isReloaded = Meta().GameState() == m_initialGameState && IsInWorld() &&
                            (Player::Instance()->ChapterProgress() != m_initialChapterProgress ||
                             Meta().SecretReportProgress() != m_initialSecretReportProgress);
    if (isReloaded) game::LoadWorldScene(std::nullopt, {});
    Close();
    // Tells CloseButtonPressed whether the map is already being loaded, so that it does not load
    // it a second time.
    return isReloaded;
}

void CheatsPopup::Close() {
    Panel::Close();
    // Fired after the panel's own closing, on each path that goes through this method.
    EventManager::Fire<game::GameEvents::CheatsPanelClosed>();
}

// A player back at the very start sees the map as a new player does.
void CheatsPopup::CloseButtonPressed() {
    if (CloseAndRefresh()) return;
    // Loads the map even when nothing was changed in the panel, as long as the player stands at
    // the first level of chapter 1.
    if (Player::Instance()->CurrentChapterId() == 1 && Meta().LevelProgress() == 0 && IsInWorld()) {
        game::LoadWorldScene(std::nullopt, {});
    }
}

void CheatsPopup::Draw() {
    const bool isOpen = BeginWindow("Cheats", {760, 680});
    if (ImGui::BeginTable("versions", 4, ImGuiTableFlags_SizingFixedFit)) {
        for (const auto& [tag, value] : m_versionTags) {
            ImGui::TableNextColumn();
            ImGui::TextDisabled("%s", tag.c_str());
            ImGui::TableNextColumn();
            RichText(value);
        }
        ImGui::EndTable();
    }
    RichText(m_objectLinks.lastSyncLabel);
    if (ImGui::Button("Sync now")) SyncNow();
    // In the Secrets mode its progress comes first, and open.
    const bool isSecrets = m_initialGameState == meta::GameState::Secrets;
    // The order comes from Sections; the switch below only draws. A new section needs an entry in
    // both.
    for (const Section section : Sections()) {
        switch (section) {
            case Section::Player:
                if (ImGui::CollapsingHeader("Player", ImGuiTreeNodeFlags_DefaultOpen)) DrawPlayer();
                break;
            case Section::Story:
                if (ImGui::CollapsingHeader("Story", ImGuiTreeNodeFlags_DefaultOpen)) DrawStory();
                break;
            case Section::Secrets:
                if (ImGui::CollapsingHeader("Secrets", isSecrets ? ImGuiTreeNodeFlags_DefaultOpen : 0)) DrawSecrets();
                break;
            case Section::Events:
                if (ImGui::CollapsingHeader("Events and login bonuses")) DrawEvents();
                break;
            case Section::Flags:
                if (ImGui::CollapsingHeader("Debug flags and tuner")) DrawFlags();
                break;
            case Section::Tools:
                if (ImGui::CollapsingHeader("Tools", ImGuiTreeNodeFlags_DefaultOpen)) DrawTools();
                break;
        }
    }
    if (ImGui::Button("Close")) CloseButtonPressed();
    // Ends the window before the title bar's close button is acted on. That button takes the same
    // path as "Close", with the same reload checks.
    ImGui::End();
    if (!isOpen) CloseButtonPressed();
}

void CheatsPopup::DrawPlayer() {
    if (Field("Coins", m_objectLinks.cashInput)) CoinAmountModified();
    ImGui::SameLine();
    if (Field("Energy", m_objectLinks.livesInput)) EnergyAmountModified();
    ImGui::SameLine();
    if (ImGui::Button("Refill")) RefillEnergy();
    if (Field("XP", m_objectLinks.xpInput)) XPAmountModified();
    ImGui::SameLine();
    if (Field("XP level", m_objectLinks.xpLevelInput)) XPLevelModified();
    if (Field("Stars", m_objectLinks.starsInput)) StarAmountModified();
    ImGui::SameLine();
    // Unlike the fields, which act one by one when their edit ends, this applies the typed values
    // together.
    if (ImGui::Button("Set all")) SetPlayerState();
    if (Field("Next energy in seconds", m_objectLinks.livesTimerInput)) EnergyTimerModified();
    // In the order of BOOSTER_GROUPS, because the index is handed to TemporaryBoosterTimerModified
    // as the booster's number.
    const std::pair<const char*, std::string*> timers[] = {{"Discoball s", &m_objectLinks.discoballTimerInput},
                                                           {"Rocket bomb s", &m_objectLinks.rocketBombTimerInput},
                                                           {"Paper plane s", &m_objectLinks.paperplaneTimerInput},
                                                           {"Bomb s", &m_objectLinks.bombTimerInput},
                                                           {"Random rocket s", &m_objectLinks.rocketRandomTimerInput}};
    for (int i = 0; i < int(std::size(timers)); ++i) {
        // Starts a new row at each third field: the five timers make one row of three and one of
        // two.
        if (i % 3 != 0) ImGui::SameLine();
        if (Field(timers[i].first, *timers[i].second)) TemporaryBoosterTimerModified(i);
    }
    if (!m_otherConsumables.empty()) {
        // Picking another consumable loads its amount into the field beside it before that field
        // is drawn, so the two match in the same frame.
        if (Choice("Other", m_objectLinks.otherConsumableDropdown, m_otherConsumables)) OtherConsumableSelected();
        ImGui::SameLine();
        if (Field("Amount", m_objectLinks.otherConsumableInput)) OtherConsumableAmountModified();
    }
}

void CheatsPopup::DrawStory() {
    if (Choice("Chapter", m_objectLinks.chaptersDropdown, m_chapters)) SelectChapter();
    if (Choice("Level", m_objectLinks.levelsDropdown, m_chapterLevels)) LevelChanged();
    if (ImGui::Button("< Previous")) PreviousLevel();
    ImGui::SameLine();
    if (ImGui::Button("Next >")) NextLevel();
    ImGui::SameLine();
    ImGui::SetNextItemWidth(100);
    // Typing here has no effect until the button is pressed. The flag limits the characters, but a
    // text such as "1.5" is still possible and is refused by ApplyLevel.
    ImGui::InputText("##level", &m_objectLinks.levelInput, ImGuiInputTextFlags_CharsDecimal);
    ImGui::SameLine();
    if (ImGui::Button("Go to level")) ApplyLevel();
    if (ImGui::Button("Go beyond the end of the content")) GoBeyondEndOfContent();
}

void CheatsPopup::DrawSecrets() {
    // The list "Level" and both step buttons have the same labels as in the story section. Without
    // this scope ImGui would give them the same ids.
    ImGui::PushID("secrets");
    if (Choice("Report", m_objectLinks.secretReportsDropdown, m_secretReports)) SelectSecretReport();
    if (Choice("Level", m_objectLinks.secretReportLevelsDropdown, m_secretReportLevels)) SecretReportLevelChanged();
    if (ImGui::Button("< Previous")) PreviousSecretsLevel();
    ImGui::SameLine();
    if (ImGui::Button("Next >")) NextSecretsLevel();
    ImGui::PopID();
}

void CheatsPopup::DrawEvents() {
    // The events' lines are long: they scroll sideways on their own.
    const std::string* const infos[] = {&m_objectLinks.secretsEventInfo, &m_objectLinks.winStreakEventInfo,
                                        &m_objectLinks.zudezIzadEventInfo, &m_objectLinks.doubleTokenEventInfo};
    // The scrolling area is left out when no kind of event has a text.
    const auto lines = std::ranges::count_if(infos, [](const std::string* info) { return !info->empty(); });
    if (lines > 0) {
        const ImGuiStyle& style = ImGui::GetStyle();
        const float height =
            float(lines) * ImGui::GetTextLineHeightWithSpacing() + style.ScrollbarSize + style.WindowPadding.y;
        ImGui::BeginChild("eventLines", {0, height}, false, ImGuiWindowFlags_HorizontalScrollbar);
        for (const std::string* info : infos) RichText(*info);
        ImGui::EndChild();
    }
    // The field is still drawn while disabled, so the layout does not jump when an event starts or
    // ends. Each BeginDisabled needs its EndDisabled, whatever the field returned.
    ImGui::BeginDisabled(!m_objectLinks.isSecretsLevelEditable);
    if (Field("Secrets from level", m_objectLinks.secretsLevelInput)) SecretsLevelModified();
    ImGui::EndDisabled();
    ImGui::BeginDisabled(!m_objectLinks.isWinStreakLevelEditable);
    if (Field("Win streak from level", m_objectLinks.winStreakLevelInput)) WinStreakLevelModified();
    ImGui::EndDisabled();
    if (Field("League tier", m_objectLinks.zudezIzadLeagueTierInput)) LeagueTierChanged();
    if (engine::Service<ClockMover>().move) {
        // The result is ignored on purpose: the number is read when the button is pressed, not
        // when the edit ends. The login fields below work in the same way.
        Field("Hours ahead", m_objectLinks.clockHoursInput);
        ImGui::SameLine();
        if (ImGui::Button("Move the clock")) MoveClock();
    }
    for (const std::string* info :
         {&m_objectLinks.dailyLoginInfo, &m_objectLinks.longTermLoginInfo, &m_objectLinks.welcomeBackGiftInfo}) {
        ImGui::Separator();
        RichText(*info);
    }
    Field("Daily cycle", m_objectLinks.dailyLoginCycleInput);
    ImGui::SameLine();
    Field("Day", m_objectLinks.dailyLoginDayInput);
    ImGui::SameLine();
    // The part after "##" is hidden and keeps the several "Apply" and "Show" buttons apart.
    if (ImGui::Button("Apply##daily")) DailyLoginModsApply();
    ImGui::SameLine();
    if (ImGui::Button("Show##daily")) DisplayDailyLoginBonusPopup();
    Field("Hours since daily claim", m_objectLinks.dailyLoginPrevClaimInput);
    ImGui::SameLine();
    if (ImGui::Button("Apply##claim")) DailyLoginSetTimeFromPrevClaim();
    Field("Long-term day", m_objectLinks.longTermLoginDayInput);
    ImGui::SameLine();
    if (ImGui::Button("Apply##long")) LongTermLoginModsApply();
    Field("Hours since long-term step", m_objectLinks.longTermLoginPrevIncrementInput);
    ImGui::SameLine();
    if (ImGui::Button("Apply##step")) LongTermLoginSetTimeFromPrevIncrement();
    Field("Hours since welcome back", m_objectLinks.welcomeBackGiftPrevInput);
    ImGui::SameLine();
    if (ImGui::Button("Apply##welcome")) WelcomeBackGiftSetTimeFromPrevUpdate();
    // Shown only if the panel was opened on the world map, whose welcome back sequence the button
    // runs.
    if (m_objectLinks.worldViewElements) {
        ImGui::SameLine();
        if (ImGui::Button("Show##welcome")) DisplayWelcomBackGift();
    }
    if (ImGui::Button("Reset the like")) ResetFacebookLikeState();
    ImGui::SameLine();
    if (ImGui::Button("Reset booster advice")) ResetBoosterAdivceCooldown();
    if (ImGui::Button("Reset reward box")) ResetProgressionRewardBox();
    ImGui::SameLine();
    if (ImGui::Button("Match reward box")) SyncProgressionRewardBox();
    ImGui::SameLine();
    if (ImGui::Button("Reset offers")) ResetOffers();
    if (!m_adPlacementStateItems.empty()) {
        ImGui::Separator();
        ImGui::TextUnformatted("Ad placements");
    }
    for (const std::string& item : m_adPlacementStateItems) RichText(item);
}

void CheatsPopup::DrawFlags() {
    ObjectLinks& links = m_objectLinks;
    // The checkboxes act at once through their handler, which stores the flag and does whatever
    // else a change needs, such as clearing the cache.
    Toggle("Debug analytics", links.debugAnalyticsToggle, &CheatsPopup::ToggleDebugAnalytics, *this);
    Toggle("Caching", links.cachingToggle, &CheatsPopup::ToggleCaching, *this);
    Toggle("Short session timers", links.shortSessionTimersToggle, &CheatsPopup::ToggleShortSessionTimers, *this);
    Toggle("Marketing avatars", links.useMarketingAvatarsToggle, &CheatsPopup::ToggleUseMarketingAvatars, *this);
    Toggle("Validate operations", links.validateOperationsToggle, &CheatsPopup::ToggleOperationValidation, *this);
    Toggle("Corrupt the save", links.corruptSaveFileToggle, &CheatsPopup::ToggleCorruptSaveFile, *this);
    Toggle("No level downloads", links.disableLevelDownloadsToggle, &CheatsPopup::ToggleDisableLevelDownloads, *this);
    Toggle("No chapter downloads", links.disableChapterDownloadsToggle, &CheatsPopup::ToggleDisableChapterDownloads,
           *this);
    Toggle("No asset downloads", links.disableAllAssetDownloadsToggle, &CheatsPopup::ToggleDisableAllAssetDownloads,
           *this);
    Toggle("Delay syncs", links.syncDelayToggle, &CheatsPopup::ToggleSyncDelay, *this);
    Toggle("Force the analytics service", links.forceEnableFirebase, &CheatsPopup::ToggleForceEnableFirebase, *this);
    if (Field("Level failures", links.tunerLevelFailsInput)) LevelFailsModified();
    if (Field("Failures today", links.tunerFailsTodayInput)) FailsTodayModified();
    if (Field("Minutes since purchase", links.tunerMinutesSincePurchaseInput)) MinutesSincePurchaseModified();
    Toggle("New day after a failure", links.tunerNewDayStartAfterFail, &CheatsPopup::ToggleNewDayStartAfterFail, *this);
    if (ImGui::Button("Start a new day")) StartNewDay();
}

void CheatsPopup::DrawTools() {
    if (ImGui::Button("Play a level")) PlayLevel();
    ImGui::SameLine();
    if (ImGui::Button("Reset tutorials")) ResetTutorials();
    ImGui::SameLine();
    if (ImGui::Button("Reset quests seen")) ResetQuestShownStates();
    ImGui::SameLine();
    if (ImGui::Button("Every kind of line")) ShowEveryKindOfLine();
    if (ImGui::Button("Replay the last level")) ReplayLastLevel();
    ImGui::SameLine();
    if (ImGui::Button("Test a notification")) TestLocalNotification();
    ImGui::SameLine();
    if (ImGui::Button("Expire the social token")) ExpireFacebookAccessToken();
    if (ImGui::Button("Frame rate")) ToggleFPSCounter();
    ImGui::SameLine();
    if (ImGui::Button("Half resolution")) ToggleHalfResolution();
    // SameLine stands inside the condition, so a missing hook leaves no gap in the row.
    if (m_tobbinAutomationHudTemplate) {
        ImGui::SameLine();
        if (ImGui::Button("Start the automation")) StartTobbinAutomation();
    }
    if (m_performanceBenchmarkRunner) {
        ImGui::SameLine();
        if (ImGui::Button("Benchmark")) BenchmarkPerformance();
    }
    if (ImGui::Button("Log an error")) LogError();
    ImGui::SameLine();
    if (ImGui::Button("Crash")) LogCrash();
}

}  // namespace quillby::panels
