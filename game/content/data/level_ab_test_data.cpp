/*
 * Describes the base level set and its A/B experiments as serialized fields, builds the tags under
 * which they are published, and checks the text that goes into those tags. Validate runs three
 * shared patterns over the base date and then over the experiments and their variants, gathering
 * messages in one set. CheckContent turns that set into content errors, so a malformed name or
 * date is reported when the asset is checked and not when a tag is built.
 */
#include "game/content/data/level_ab_test_data.h"

#include "framework/data/build_info.h"
#include "framework/util/date_time_utils.h"
#include "framework/util/text_pattern.h"

namespace quillby::game {
namespace {

// Anchored at both ends, so a date with a time after it fails. Years run from 2000 to 2999 and
// both month and day need two digits: 2020-04-20 passes, 2020-4-20 does not.
constexpr RegexAttribute DATE = {R"(^([2]\d{3}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01]))$)",
                                 "Example : [2020-04-20]\nDate should follow ISO-8601 format."
                                 "(https://www.iso.org/iso-8601-date-and-time-format.html)."};
// The plus sign demands a second character, so "A" fails while "A1" passes. Underscores are
// refused, which keeps them free as separators in the tags.
constexpr RegexAttribute NAME = {
    "^[A-Z][a-zA-Z0-9]+$",
    "Name should only contain Alphanumeric. First character should be UpperCase. Example is EasyVariant"};
constexpr RegexAttribute VERSION = {R"(^\d+\.\d+\.\d+$)", "Version example is 0.13.0"};

}  // namespace

ASSET(LevelABTestData);

// The set drops repeats: two variants with the same bad name give one message, since field, value
// and pattern are all that tell messages apart.
void RegexAttribute::Validate(std::string_view fieldName, const std::string& value,
                              std::set<std::string>& messages) const {
    if (TextPattern(pattern).Found(value)) return;
    messages.insert(
        fmt::format("[{}] field has value as [{}]. {}.Pattern should be {}", fieldName, value, helpMessage, pattern));
}

void LevelABTestData::BaseLevelData::Describe(Fields<BaseLevelData>& fields) {
    FIELD(version);
    FIELD(date);
}

// With no build info the prefix is blank but its underscore stays, as in "_v3_2020-04-20".
std::string LevelABTestData::BaseLevelData::GetLevelTag() const {
    const BuildInfo* build = BuildInfo::Get();
    return fmt::format("{}_v{}_{}", build ? build->VersionWithoutEnv() : "", version, date);
}

void LevelABTestData::BaseLevelData::SetLevelTag(int newVersion, DateTime newDate) {
    version = newVersion;
    date = DateTimeUtils::ToDateString(newDate);
}

void LevelABTestData::ABTestVariant::Describe(Fields<ABTestVariant>& fields) {
    FIELD(name);
    FIELD(description);
    FIELD(levelVariant);
    FIELD(version);
    FIELD(date);
}

void LevelABTestData::ABTestExperimentData::Describe(Fields<ABTestExperimentData>& fields) {
    FIELD(name);
    FIELD(baseVersion);
    FIELD(variants);
}

// For base version 0.13.0, experiment Moves and variant Easy this gives
// "LevelAssets-0.13.0_Moves_Easy". The variant's own version and date are left out, so changing
// them keeps the asset tag and alters only the level tag.
std::string LevelABTestData::ABTestExperimentData::GetAssetTag(const ABTestVariant& variant) const {
    return fmt::format("LevelAssets-{}_{}_{}", baseVersion, name, variant.name);
}

std::string LevelABTestData::ABTestExperimentData::GetLevelTag(const ABTestVariant& variant) const {
    return fmt::format("{}_{}_v{}_{}_{}", name, baseVersion, variant.version, variant.date, variant.name);
}

void LevelABTestData::Describe(Fields<LevelABTestData>& fields) {
    FIELD(m_baseLevel);
    FIELD(m_abTestExperiments);
}

std::set<std::string> LevelABTestData::Validate() const {
    std::set<std::string> messages;
    // A base level whose date was never set fails here, because an empty string does not match.
    DATE.Validate("date", m_baseLevel.date, messages);
    for (const ABTestExperimentData& experiment : m_abTestExperiments) {
        NAME.Validate("name", experiment.name, messages);
        VERSION.Validate("baseVersion", experiment.baseVersion, messages);
        for (const ABTestVariant& variant : experiment.variants) {
            NAME.Validate("name", variant.name, messages);
            DATE.Validate("date", variant.date, messages);
        }
    }
    return messages;
}

void LevelABTestData::CheckContent(ContentCheck& check) {
    for (const std::string& message : Validate()) check.Error(message);
}

}  // namespace quillby::game
