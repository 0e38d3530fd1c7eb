/*
 * Resolves a pin's configured id against the player's progression and the content database, and
 * turns a reward's location id into a localized title.
 */
#include "game/map/location_view.h"

#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/story/location_data.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(LocationView);
COMPONENT(LocationRewardView);

void LocationView::Describe(Fields<LocationView>& fields) {
    fields.Base<UIView>();
    FIELD(m_id);
}

void LocationView::OnAwake() {
    UIView::OnAwake();
    // Waking only registers the handlers, so Location() and Data() stay null until one of these
    // events fires or Init is called directly.
    EventManager::Register<GameEvents::ChapterAssetsLoaded>(this, &LocationView::Init);
    EventManager::Register<GameEvents::LocationsUpdated>(this, &LocationView::Init);
}

void LocationView::Init() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    // Borrowed from the progression, not owned, and null without a MetaGame.
    m_location = metaGame ? metaGame->Progression().FindLocation(m_id) : nullptr;
    if (!m_location) Log::Error("Missing location: {}", m_id);
    m_data = ContentDatabase::FindLocation(m_id);
}

void LocationRewardView::Describe(Fields<LocationRewardView>& fields) {
    fields.Base<UIView>();
}

void LocationRewardView::SetLocation(const quillby::Location& location) {
    // A missing record is only logged; the title is still set from the id.
    if (!ContentDatabase::FindLocation(location.id)) Log::Error("Missing location data: {}", location.id);
    SetTagContent("title", LocationData::GetLocalizationName(location.id));
}

}  // namespace quillby::game
