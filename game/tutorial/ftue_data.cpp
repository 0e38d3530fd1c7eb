/*
 * Answers lookups into the tutorial data asset and builds the strings by which funnel steps and
 * level files are named. The Describe functions list the fields of the asset and its records,
 * while the Find functions search the lists held in those fields by type. A lookup that finds
 * nothing gives null instead of throwing, so handling a gap is left to the caller.
 */
#include "game/tutorial/ftue_data.h"

#include "base/text.h"
#include "engine/render/sprite.h"
#include "game/content/game_data.h"
#include "game/tutorial/ftue_tutorial.h"
#include "shared/config/lookup.h"

namespace quillby::game {

ASSET(FTUEData);

void FTUEConfig::Describe(Fields<FTUEConfig>& fields) {
    FIELD(trigger);
    FIELD(tutorial);
}

void FTUEData::FTUEStepInfo::Describe(Fields<FTUEStepInfo>& fields) {
    FIELD(step);
    FIELD(index);
    FIELD(isOptional);
}

void FTUEData::TemplateMapping::Describe(Fields<TemplateMapping>& fields) {
    FIELD(type);
    FIELD(view);
}

void FTUEData::InfoGraphicMapping::Describe(Fields<InfoGraphicMapping>& fields) {
    FIELD(type);
    FIELD(sprite);
}

void FTUEData::Describe(Fields<FTUEData>& fields) {
    FIELD(m_configs);
    FIELD(m_ftueSteps);
    FIELD(m_templateMapping);
    FIELD(m_infoGraphicMapping);
}

// LevelCompleted at level 3 gives "C3" and LevelCompleteClicked gives "CC3", so the two never
// collide. SplashPressPlay ignores the level, and a step without a key gives nullopt.
std::optional<std::string> FTUEData::GetFTUEStepIndexKey(FTUEStep step, int level) {
    switch (step) {
        case FTUEStep::SplashPressPlay: return "SPL";
        case FTUEStep::StartLevelClicked: return fmt::format("S{}", level);
        case FTUEStep::LevelLoaded: return fmt::format("L{}", level);
        case FTUEStep::LevelCompleted: return fmt::format("C{}", level);
        case FTUEStep::LevelCompleteClicked: return fmt::format("CC{}", level);
        default: return std::nullopt;
    }
}

std::string FTUEData::GetTutorialLevelPath(std::string_view levelAssetPath) {
    // Backslashes are turned before the parent path is cut out, so both spellings of a path end up
    // as the same key. The file extension stays.
    return ReplaceAll(ReplaceAll(levelAssetPath, "\\", "/"), GameData::LEVELS_PARENT_PATH, "");
}

// The pointer leads into m_ftueSteps, so it must not be kept beyond the asset.
const FTUEData::FTUEStepInfo* FTUEData::FindStep(FTUEStep step) const {
    return FindBy(m_ftueSteps, &FTUEStepInfo::step, step);
}

Ref<SceneObject> FTUEData::FindTemplate(FTUETemplate type) const {
    const TemplateMapping* mapping = FindBy(m_templateMapping, &TemplateMapping::type, type);
    // Null means either that the type is not listed or that its entry has no view.
    return mapping ? mapping->view : nullptr;
}

Ref<Sprite> FTUEData::FindInfoGraphic(FTUEInfoGraphic type) const {
    const InfoGraphicMapping* mapping = FindBy(m_infoGraphicMapping, &InfoGraphicMapping::type, type);
    return mapping ? mapping->sprite : nullptr;
}

}  // namespace quillby::game

// The type of a field that names the lessons' data, made here where the class is complete, for the content's records
// that list such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::FTUEData>>();
