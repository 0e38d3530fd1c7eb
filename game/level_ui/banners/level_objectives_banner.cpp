/*
 * Fills the shared banner for a level's start or its won end, and sends its own pair of events in
 * place of those the base class sends. SetIsLevelComplete has to come before the banner starts,
 * because OnStart settles the items, the label and the tags by it.
 */
#include "game/level_ui/banners/level_objectives_banner.h"

#include "engine/animation/animation.h"
#include "engine/ui/image.h"
#include "game/backend/player.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(LevelObjectivesBanner);

void LevelObjectivesBanner::Describe(Fields<LevelObjectivesBanner>& fields) {
    fields.Base<ObjectivesBanner>();
    FIELD(m_characterCenter);
    FIELD(m_characterCorner);
}

void LevelObjectivesBanner::CheckContent(ContentCheck& check) {
    const Ref<Animation> animator = m_objectLinks.animator;
    const Clip* clip = animator ? animator->Clips().Find(m_animations.levelCompleteDisappear) : nullptr;
    // A missing animator, a missing clip, no such event and two such events all end in the same
    // error.
    if (!clip || std::ranges::count(clip->events, "SpawnLevelCompleteCoins", &Clip::Event::name) != 1) {
        check.Error("the clip that ends a won level's banner has to call SpawnLevelCompleteCoins once");
    }
}

void LevelObjectivesBanner::ShowObjectivesBanner(bool moveCharacterToCorner) {
    m_characterCenter->SetEnabled(!moveCharacterToCorner);
    m_characterCorner->SetEnabled(moveCharacterToCorner);
    RunRoutine(this, CoShow());
}

void LevelObjectivesBanner::OnStart() {
    // The base OnStart only fills the spin tags, so the items are built here.
    InitObjectives();
    ObjectivesBanner::OnStart();
    const Ref<Player> player = Player::Instance();
    // MetaGame is tested first, so without one the tag is simply false.
    SetTagContent("isPrologue", player->MetaGame() && player->IsPrologue());
    SetTagContent("isLevelCompletedBanner", IsLevelComplete());
}

void LevelObjectivesBanner::OnAppearing() {
    EventManager::Fire<GameEvents::Ingame::ObjectivesBannerAppearing>();
}

void LevelObjectivesBanner::OnDisappeared() {
    EventManager::Fire<GameEvents::Ingame::ObjectivesBannerDisappeared>();
}

}  // namespace quillby::game
