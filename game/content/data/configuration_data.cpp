/*
 * Turns the authored client, economy and progression assets into the configuration records that
 * the game reads. The three differ in ownership: ClientData cleans its own record in place and
 * shares it, while EconomyData and ProgressionData return a new record by value. EconomyData also
 * builds its consumables from their separate assets. The parser of level numbers stands apart from
 * this and reports bad text to the log instead of failing.
 */
#include "game/content/data/configuration_data.h"

#include "base/log.h"
#include "base/text.h"
#include "game/content/data/asset_lists.h"
#include "game/content/data/consumable_data.h"

namespace quillby::game {
namespace {

// CleanUp erases the triggers for which this is true, so a placement added here disappears from
// the built client record.
bool ComesFromStory(const FTUETrigger& trigger) {
    using enum FTUETrigger::Placement;
    return trigger.placement == QuestPhaseIntro || trigger.placement == QuestPhaseOutro ||
           trigger.placement == CaseEndIntro || trigger.placement == CaseEndOutro;
}

void AddRange(const std::string& range, std::vector<int>& numbers) {
    const std::vector<std::string> limits = Split(range, '-');
    if (limits.size() != 2) return Log::Error("Invalid level number range: {}", range);
    const std::optional<int> lower = ParseNumber<int>(limits[0]);
    if (!lower) return Log::Error("Invalid level number range lower limit: {}", limits[0]);
    const std::optional<int> upper = ParseNumber<int>(limits[1]);
    if (!upper) return Log::Error("Invalid level number range upper limit: {}", limits[1]);
    // The counter is wider than int so that an upper limit of the greatest int still ends the
    // loop. Both limits are included: "5-7" adds 5, 6 and 7, while "7-5" adds nothing and logs
    // nothing.
    for (int64_t number = *lower; number <= *upper; ++number) numbers.push_back(static_cast<int>(number));
}

}  // namespace

ASSET(ClientData);
ASSET(EconomyData);
ASSET(ProgressionData);
ASSET(EventTypeData);

void ClientData::OfferData::VantorRules::Describe(Fields<VantorRules>& fields) {
    FIELD(dev);
    FIELD(stage);
    FIELD(prod);
}

const std::vector<std::string>* ClientData::OfferData::VantorRules::GetRules(BuildInfo::Environment environment) const {
    switch (environment) {
        case BuildInfo::Environment::Development: return &dev;
        case BuildInfo::Environment::Staging: return &stage;
        case BuildInfo::Environment::Production: return &prod;
        // Null means that the environment has no rules of its own, which differs from a list that
        // is empty. A list that is returned belongs to this object.
        default: return nullptr;
    }
}

void ClientData::OfferData::Describe(Fields<OfferData>& fields) {
    fields.Base<Offer>();
    FIELD(vantorRules);
}

void ClientData::Describe(Fields<ClientData>& fields) {
    FIELD(data);
    FIELD(offers);
}

std::shared_ptr<const ClientConfiguration> ClientData::BuildConfig() {
    CleanUp();
    // This is the asset's own record and not a copy, so later changes to `data` show through the
    // pointer handed out here.
    return data;
}

void ClientData::CleanUp() {
    // Erasing comes first so that the tidying below runs just on the triggers that stay.
    std::erase_if(data->ftueTriggers, ComesFromStory);
    for (FTUETrigger& trigger : data->ftueTriggers) trigger.CleanUp();
}

void EconomyData::Describe(Fields<EconomyData>& fields) {
    FIELD(data);
    FIELD(consumables);
}

EconomyConfiguration EconomyData::BuildConfig() const {
    // Works on a copy because the method is const. The consumables in it are then replaced by
    // those built from the assets, so entries written in `data` itself do not survive.
    EconomyConfiguration config = data;
    config.consumables = BuildAll(consumables, &ConsumableData::BuildConfig);
    if (config.secrets) {
        if (config.secrets->grindRewards.empty()) Log::Warning("Null grind rewards for secrets!");
        for (SecretsGrindRewardHolder& holder : config.secrets->grindRewards) {
            for (SecretsGrindReward& reward : holder.rewards) reward.CleanUp();
        }
    }
    ClientUpdateNotice& notice = config.clientUpdateNotice;
    // A notice with a blank title, a blank message and no rewards goes back to its defaults,
    // whatever else was set in it. Keys of spaces count as blank, and any one of the three is
    // enough to keep it.
    if (Trim(notice.titleKey).empty() && Trim(notice.messageKey).empty() && notice.rewards.empty()) notice = {};
    return config;
}

int EconomyData::ValidationStepCount() const {
    // Counts unset consumable entries too: 12 entries and 30 packages give 42.
    return static_cast<int>(consumables.size() + data.iapItemConfig.inventoryPackages.size());
}

void ProgressionData::Describe(Fields<ProgressionData>& fields) {
    FIELD(m_xpLevels);
    FIELD(m_chapterOrder);
    FIELD(m_abTestChapters);
    FIELD(m_phaseTypeSettings);
    FIELD(m_chapterVariantMapping);
    FIELD(m_includedChapters);
    FIELD(m_useStarSystem);
}

std::vector<int> ProgressionData::ParseLevelNumbers(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& piece : Split(text, ',')) {
        // A dash makes the piece a range, so a negative number is not read as a single level.
        // "3,5-7" gives 3, 5, 6, 7; order and duplicates are kept as written.
        if (Contains(piece, "-")) {
            AddRange(piece, numbers);
        } else if (const std::optional<int> number = ParseNumber<int>(piece)) {
            numbers.push_back(*number);
        } else {
            Log::Error("Invalid level number: {}", piece);
        }
    }
    return numbers;
}

ProgressionConfiguration ProgressionData::BuildConfig() const {
    // The chapter order, the A/B test chapters and the included chapters are not copied. They are
    // read from the asset through its accessors.
    ProgressionConfiguration config;
    config.xpLevels = m_xpLevels;
    config.phaseTypeSettings = m_phaseTypeSettings;
    config.chapterVariantMapping = m_chapterVariantMapping;
    config.useStarSystem = m_useStarSystem;
    return config;
}

void EventTypeData::Describe(Fields<EventTypeData>& fields) {
    FIELD(m_type);
    FIELD(m_progressIcon);
}

}  // namespace quillby::game
