/*
 * Shows one saga level through tagged content: SetLevel fills in the number, difficulty, name and
 * picture, and SetState the three state flags. ChangeState also plays the state's clip, and Click
 * either replays the locked one or signals the level's number.
 */
#include "game/scenes/case_board/level_card.h"

#include "engine/animation/animation.h"
#include "engine/render/sprite.h"
#include "game/content/data/catalogs.h"
#include "game/content/file_cache.h"
#include "game/flow/level_utils.h"
#include "shared/config/levels/level_id.h"

namespace quillby::game {
namespace {

// An obstacle says more about a level than a colour to collect.
Ref<Sprite> PictureOf(const LevelConfiguration& level) {
    const auto sprites = Assets::Require<ObjectiveSprites>("ObjectiveSprites");
    Ref<Sprite> picture;
    for (const Objective& objective : level.objectives) {
        const bool isColor = Objective::MatchGroupFromObjective(objective.type) != MatchGroup::None;
        // The first picture found is a fallback that later colours leave alone, while a non-colour
        // objective replaces it and, if it has a sprite, ends the search. Colour, colour, obstacle
        // gives the obstacle; two colours give the first. No objectives give null.
        if (!picture || !isColor) picture = sprites->GetSprite(objective.type);
        if (picture && !isColor) break;
    }
    return picture;
}

}  // namespace

COMPONENT(LevelCard);

void LevelCard::Describe(Fields<LevelCard>& fields) {
    fields.Base<UIView>();
    FIELD(m_animation);
    METHOD(Click);
}

void LevelCard::SetLevel(int levelNumber) {
    m_levelNumber = levelNumber;
    SetName(fmt::format("Level{}", levelNumber));
    SetTagContent("number", levelNumber);

    // Card numbers start at 1 and places in the pack at 0, so level 1 is made from 0.
    const int levelId = LevelId::Make(LevelPackOrderId::Saga, levelNumber - 1);
    const Ref<FileCache> files = FileCache::Instance();
    const LevelDifficultyLabel label = LevelUtils::GetLevelDifficultyForUI(files->GetLevelDifficultyLabel(levelId));
    SetTagContent("isHard", label == LevelDifficultyLabel::Hard);
    SetTagContent("isExtreme", label == LevelDifficultyLabel::Extreme);

    const auto level = files->GetLevel(levelId);
    if (!level) return;
    SetTagContent("name", level->name);
    if (const Ref<Sprite> picture = PictureOf(*level)) SetTagContent("picture", picture);
}

void LevelCard::SetState(State state) {
    m_state = state;
    SetTagContent("isLocked", state == State::Locked);
    SetTagContent("isNext", state == State::Next);
    SetTagContent("isSolved", state == State::Solved);
}

void LevelCard::ChangeState(State state) {
    SetState(state);
    m_animation->Restart(NameOf(state));
}

void LevelCard::Click() {
    if (m_state == State::Locked) {
        // The state stays as it is; the call is for the clip, which starts over at each click.
        ChangeState(State::Locked);
    } else {
        Picked(m_levelNumber);
    }
}

}  // namespace quillby::game
