/*
 * Implements the authored grouping of levels: packs, the order in which packs are played, a pool
 * of levels, and the allowed range of moves. An order treats its packs as one continuous run of
 * levels, and both LevelCount and GetLevel skip empty entries, so their numbering agrees.
 */
#include "game/content/data/level_pack_data.h"

#include "base/log.h"
#include "base/text.h"
#include "game/content/data/asset_lists.h"
#include "game/content/validation_report.h"
#include "shared/config/board/level_configuration.h"

namespace quillby::game {

ASSET(LevelPackData);
ASSET(LevelPackOrderData);
ASSET(LevelPoolData);
ASSET(LevelValidationRule);

void LevelPackData::LevelData::Describe(Fields<LevelData>& fields) {
    FIELD(level);
    FIELD(label);
}

// A value with no label of its own, including a number outside the enum, becomes None.
LevelDifficultyLabel LevelPackData::LevelData::LevelDifficultyToLabel(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Hard: return LevelDifficultyLabel::Hard;
        case LevelDifficulty::Extreme: return LevelDifficultyLabel::Extreme;
        default: return LevelDifficultyLabel::None;
    }
}

// The level must not be null, as its text is parsed at once. The label is a snapshot: later edits
// to the level's difficulty do not reach it.
LevelPackData::LevelData::LevelData(Ref<TextAsset> level) : level(level) {
    const int difficulty = FromJson<LevelConfiguration>(level->Text(), level->Name()).difficulty;
    label = LevelDifficultyToLabel(static_cast<LevelDifficulty>(difficulty));
}

void LevelPackData::Describe(Fields<LevelPackData>& fields) {
    FIELD(m_levelData);
    FIELD(m_isPlaceholder);
}

void LevelPackOrderData::Describe(Fields<LevelPackOrderData>& fields) {
    FIELD(m_id);
    FIELD(m_overrideBase);
    FIELD(m_levelPacks);
}

int LevelPackOrderData::LevelCount() const {
    int count = 0;
    for (const Ref<LevelPackData>& pack : Present(m_levelPacks)) count += pack->LevelCount();
    return count;
}

// The index shrinks by the size of each pack passed. With packs of 3 and 5 levels, index 4 becomes
// 1 in the second pack, while index 8 runs out and gives null. A negative index makes at() throw.
Ref<TextAsset> LevelPackOrderData::GetLevel(int index) const {
    for (const Ref<LevelPackData>& pack : Present(m_levelPacks)) {
        if (index < pack->LevelCount()) return pack->Levels().at(index).level;
        index -= pack->LevelCount();
    }
    return nullptr;
}

// Walks the raw list, not just the present packs, so that the steps reported equal
// ValidationStepCount.
void LevelPackOrderData::Validate(ValidationReport& report) const {
    const bool isBase = LevelPackModel::GetLevelVariantName(*this) == LevelPackModel::BaseLevelPackOrderId;
    for (const Ref<LevelPackData>& pack : m_levelPacks) {
        report.Step(pack ? pack->Name() : "(missing)");
        if (!pack && isBase) report.LogError("Level pack is null in: " + Name(), this);
    }
}

// "BaseSagaPackOrder" becomes "Base", which is how Validate recognises the base order. Renaming
// that asset would therefore turn off its null check.
std::string LevelPackModel::GetLevelVariantName(const LevelPackOrderData& order) {
    return ReplaceAll(order.Name(), "SagaPackOrder", "");
}

void LevelPoolData::Describe(Fields<LevelPoolData>& fields) {
    FIELD(ftueLevels);
    FIELD(ftueLevels_20);
    FIELD(levels);
}

// Creates six empty inner lists up front, so indices 0 to 5 can be filled without resizing.
LevelDifficultyPool LevelPoolData::BuildLevelDifficultyConfig() {
    constexpr size_t DIFFICULTY_COUNT = 6;
    return {.levels = std::vector<std::vector<int>>(DIFFICULTY_COUNT)};
}

void LevelValidationRule::Describe(Fields<LevelValidationRule>& fields) {
    FIELD(m_minMove);
    FIELD(m_maxMove);
}

Ref<LevelValidationRule> LevelValidationRule::LoadAsset() {
    return Assets::Load<LevelValidationRule>("LevelValidationRule");
}

bool LevelValidationRule::Validate(const LevelConfiguration& level) {
    return ValidateMove(level.turns);
}

bool LevelValidationRule::ValidateMove(int moves) {
    const Ref<LevelValidationRule> rule = LoadAsset();
    // Both ends are inclusive: with the default range, 18 and 45 pass and 17 logs a warning.
    if (!rule || (moves >= rule->MinMove() && moves <= rule->MaxMove())) return true;
    Log::Warning("A level should have {} to {} moves, not {}", rule->MinMove(), rule->MaxMove(), moves);
    return false;
}

}  // namespace quillby::game
