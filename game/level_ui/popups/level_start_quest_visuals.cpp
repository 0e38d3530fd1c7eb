/*
 * Builds the picture of a quest level: a location shifted and grown towards the quest's hotspot,
 * characters in front of it and a piece of evidence. Init stores the flow and its quest, then sets
 * up the location first, because that step finds the location data from which the characters take
 * their material. A leaderboard level may have no quest, so character and item ids are read
 * through getters with fallbacks. A repeated Init destroys the visuals made by the previous one
 * before it creates new ones.
 */
#include "game/level_ui/popups/level_start_quest_visuals.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/visual/texture_cache.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/localization/localizer.h"
#include "game/content/story/character_data.h"
#include "game/content/story/character_visuals.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/content/story/location_visuals.h"
#include "game/content/story/story_views.h"
#include "game/flow_api/game_flow.h"
#include "game/flow_api/level_flow.h"
#include "game/tutorial/cutscene_handler.h"
#include "shared/config/story/quest.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// CharacterId returns a reference, so the empty id needs storage that outlives the call; a
// temporary would leave the caller with a dangling reference.
const std::string NO_CHARACTER;

// Where a hotspot sits on its picture: the spot and the place its arrow points at.
Vec3 OffsetOf(const QuestHotspotPlaceholder& hotspot) {
    // A spot at (30, 10) whose target is (5, -4) gives (35, 6); z is the spot's own.
    const Vec3 local = hotspot.GetTransform()->LocalPosition();
    return {local.x + hotspot.TargetPosition().x, local.y + hotspot.TargetPosition().y, local.z};
}

}  // namespace

COMPONENT(SagaLevelStartQuestVisuals);

Routine LevelStartQuestVisuals::AnimateLevelResults(Ref<LevelStartPopup> /*popup*/, LevelEndReason /*levelEndReason*/,
                                                    std::optional<meta::EventTokenMultiplier> /*tokenMultiplier*/) {
    return {};
}

const quillby::Quest* LevelStartQuestVisuals::QuestOf(const std::shared_ptr<ILevelFlow>& levelFlow) {
    return levelFlow ? levelFlow->PlayedQuest() : nullptr;
}

void SagaLevelStartQuestVisuals::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(character);
    FIELD(extraCharacters);
    FIELD(item);
    FIELD(locationImage);
    FIELD(speechBubble);
}

void SagaLevelStartQuestVisuals::Describe(Fields<SagaLevelStartQuestVisuals>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
    FIELD(m_locationZoom);
    FIELD(m_itemZoom);
}

// The picture is kept over its frame as it is shown, grown: a correction worked out before the zoom and added after
// it leaves a strip of the frame bare beside a hotspot near the picture's edge.
Vec2 SagaLevelStartQuestVisuals::CoveringPosition(Rect frame, Rect picture, Vec2 offset, float zoom) {
    // Edges are measured from the pivot, so scaling position and size grows the picture about it.
    // With frame and picture both from -50 to 50 and zoom 1.5, the grown picture runs from -75 to
    // 75 and may shift between -25 and 25. A hotspot at 40 asks for -60 and gets -25, which puts
    // the two right edges together.
    const Rect grown{picture.x * zoom, picture.y * zoom, picture.width * zoom, picture.height * zoom};
    // Between these the picture covers the frame; a picture smaller than its frame stays in its middle.
    const auto covering = [](float wanted, float least, float most) {
        // The order of the limits is tested first because std::clamp is undefined when the lower
        // exceeds the upper. A grown picture from -30 to 30 in a frame from -50 to 50 has limits
        // 20 and -20, and so lands at 0.
        return least <= most ? std::clamp(wanted, least, most) : (least + most) / 2;
    };
    return {covering(-offset.x * zoom, frame.Max().x - grown.Max().x, frame.x - grown.x),
            covering(-offset.y * zoom, frame.Max().y - grown.Max().y, frame.y - grown.y)};
}

// A story quest, or the leaderboard's level of the Secrets event.
bool SagaLevelStartQuestVisuals::IsValidForLevelFlow(const std::shared_ptr<ILevelFlow>& levelFlow) const {
    // Tested before the quest, since a leaderboard flow without a quest, or with a Secrets one,
    // would be refused below.
    if (levelFlow && levelFlow->IsLeaderboardLevel()) return true;
    const quillby::Quest* quest = QuestOf(levelFlow);
    return quest && !StoryId::IsSecrets(quest->id);
}

const std::string& SagaLevelStartQuestVisuals::CharacterId() const {
    return m_quest ? m_quest->characterId : NO_CHARACTER;
}

const std::vector<std::string>* SagaLevelStartQuestVisuals::ExtraCharacterIds() const {
    return m_quest ? &m_quest->extraCharacterIds : nullptr;
}

int SagaLevelStartQuestVisuals::ItemId() const {
    return m_quest ? m_quest->itemId : 0;
}

// The flow must not be null, as InitLocation reads it untested; IsValidForLevelFlow refuses a null
// one. The game flow may be null. The quest is a bare pointer obtained from the flow, so the two
// are replaced together before the steps read them.
void SagaLevelStartQuestVisuals::Init(Ref<IGameFlow> gameFlow, std::shared_ptr<ILevelFlow> levelFlow) {
    m_gameFlow = gameFlow;
    m_levelFlow = std::move(levelFlow);
    m_quest = QuestOf(m_levelFlow);
    InitLocation();
    InitCharacters();
    InitItem();
}

void SagaLevelStartQuestVisuals::InitLocation() {
    const std::string locationId = m_levelFlow->LocationId();
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    // Showing the popup can therefore change the player's progress. A flow without a quest and a
    // Secrets quest leave the location as it is.
    if (m_quest && !StoryId::IsSecrets(m_quest->id) && metaGame && !metaGame->IsLocationUnlocked(locationId))
        metaGame->UnlockLocation(locationId);

    const std::string nameKey = LocationData::GetLocalizationName(locationId);
    // This tag receives the localization key itself, while "locationName" receives the translated
    // text, so the two are not interchangeable.
    SetTagContent("title", nameKey);
    SetTagContent("locationName", Localizer::Localize(nameKey));

    m_locationData = ContentDatabase::FindLocation(locationId);
    // The stage learns the location before the image is set up, because InitLocationImage asks the
    // same handler for its background's cache id.
    if (m_locationData) CutsceneHandler::Instance()->SetLocation(m_locationData);
    if (m_objectLinks.locationImage) InitLocationImage();
    if (m_objectLinks.speechBubble) m_objectLinks.speechBubble->SetQuest(m_quest);
}

void SagaLevelStartQuestVisuals::InitLocationImage() {
    const Ref<RawImage> image = m_objectLinks.locationImage;
    Ref<LocationData> shown = m_locationData;
    float zoom = m_locationZoom;
    if (m_locationData && !m_locationData->LevelStartLocationOverride().empty()) {
        // Picture and zoom change together: a zoom of 1.5 with a multiplier of 2 becomes 3, and an
        // override that is not found changes neither. m_locationData stays the level's own
        // location, which the characters use for their material.
        if (const auto over = ContentDatabase::FindLocation(m_locationData->LevelStartLocationOverride())) {
            shown = over;
            zoom *= m_locationData->LevelStartLocationOverrideZoomMultiplier();
        }
    }
    if (shown && shown->Picture()) image->SetTexture(shown->Picture()->GetTexture());
    if (shown) image->SetMaterial(shown->LocationMaterial());
    // Someone or something stands in front, so the place behind them is the stage's blurred copy.
    if (!CharacterId().empty() || ItemId() > 0) {
        const Ref<CutsceneHandler> stage = CutsceneHandler::ExistingInstance();
        const Ref<TextureCache> cache = TextureCache::ExistingInstance();
        const Ref<Texture> blurred =
            stage && cache && !stage->BackgroundCacheId().empty() ? cache->Get(stage->BackgroundCacheId()) : nullptr;
        // Without a stage, a cache or a cached copy, the sharp texture set above stays.
        if (blurred) image->SetTexture(blurred);
    }

    const Ref<RectTransform> rect = RectTransform::Of(image);
    // Reset before the hotspot is looked up, so an image used again for a quest without one does
    // not keep the last quest's zoom and shift.
    rect->SetLocalScale(Vec3::ONE);
    rect->SetLocalPosition(Vec3());

    const Ref<ILocationController> controller = m_gameFlow ? m_gameFlow->LocationController() : nullptr;
    const Ref<LocationVisuals> picture = controller ? controller->CurrentLocationVisuals() : nullptr;
    // The hotspot is searched for in the visuals the game flow currently shows, not in the
    // override's picture. If there are none, the image keeps its plain size and place.
    const Ref<QuestHotspotPlaceholder> hotspot =
        picture && m_quest && m_quest->hotspot ? picture->FindHotspot(*m_quest->hotspot) : nullptr;
    if (!hotspot) return;

    const Vec3 offset = OffsetOf(*hotspot);
    const Ref<RectTransform> frame = RectTransform::Of(rect->Parent());
    // Someone standing in front keeps the place at its own size.
    if (!CharacterId().empty()) zoom = 1;
    if (zoom != 1) rect->SetLocalScale(Vec3::ONE * zoom);
    // The rect is passed at its size before scaling, since CoveringPosition applies the zoom
    // itself. Without a frame there are no limits and the hotspot is centred exactly.
    const Vec2 place = frame ? CoveringPosition(frame->GetRect(), rect->GetRect(), offset.XY(), zoom)
                             : Vec2{-offset.x * zoom, -offset.y * zoom};
    rect->SetLocalPosition({place.x, place.y, -offset.z});
}

void SagaLevelStartQuestVisuals::InitCharacters() {
    // Null entries are expected here: CreateCharacter returns null for a character that is drawn
    // as a plain sprite or not found.
    if (m_characterVisuals) Destroy(m_characterVisuals->GetSceneObject());
    for (const Ref<CharacterVisuals>& extra : m_extraCharacterVisuals) {
        if (extra) Destroy(extra->GetSceneObject());
    }
    m_extraCharacterVisuals.clear();

    m_characterVisuals = CreateCharacter(CharacterId(), m_objectLinks.character);
    const std::vector<std::string>* extraIds = ExtraCharacterIds();
    if (!extraIds || extraIds->empty()) return;
    for (size_t index = 0; index < m_objectLinks.extraCharacters.size(); ++index) {
        const Ref<Image> image = m_objectLinks.extraCharacters[index];
        if (!image) continue;
        // Ids and slots are paired by index. With two slots and one id the second slot is switched
        // off; with three ids the third is not shown.
        if (index < extraIds->size()) {
            m_extraCharacterVisuals.push_back(CreateCharacter((*extraIds)[index], image));
        } else {
            image->SetEnabled(false);
        }
    }
}

// Returns an object only when visuals were instantiated. A character without visuals puts its
// sprite into the target, and an empty or unknown id switches the target off.
Ref<CharacterVisuals> SagaLevelStartQuestVisuals::CreateCharacter(const std::string& characterId, Ref<Image> target) {
    if (!target) return nullptr;
    const Ref<CharacterData> data = characterId.empty() ? nullptr : ContentDatabase::FindCharacter(characterId);
    if (!data) {
        target->SetEnabled(false);
        return nullptr;
    }
    if (!data->Visuals()) {
        target->SetSprite(data->GetSprite());
        return nullptr;
    }
    const Ref<CharacterVisuals> visuals = Instantiate(data->Visuals(), target);
    if (const Ref<RectTransform> rect = RectTransform::Of(visuals)) rect->FillParent();
    visuals->SetExpression(GetContentValue("characterExpression", CharacterExpression::Neutral));
    if (m_locationData && m_locationData->LocationCharacterMaterial())
        visuals->SetMaterial(m_locationData->LocationCharacterMaterial());
    target->SetEnabled(false);
    return visuals;
}

void SagaLevelStartQuestVisuals::InitItem() {
    if (m_evidenceVisuals) Destroy(m_evidenceVisuals->GetSceneObject());
    // Cleared before the early returns below, so a level without an item does not hold on to the
    // destroyed object.
    m_evidenceVisuals = nullptr;
    const Ref<CollectionItemData> item = ItemId() > 0 ? ContentDatabase::FindCollectionItem(ItemId()) : nullptr;
    if (!item || !m_objectLinks.item) return;
    if (!item->EvidenceVisuals()) {
        Log::Error("Missing evidence visuals for item: {}", ItemId());
        return;
    }
    m_evidenceVisuals = StoryViews::InstantiateEvidence(*item, m_objectLinks.item);
    const Ref<QuestHotspotPlaceholder> hotspot =
        m_quest && m_quest->hotspot ? QuestHotspotPlaceholder::Find(*m_evidenceVisuals, *m_quest->hotspot) : nullptr;
    if (!hotspot) return;
    const Vec3 offset = OffsetOf(*hotspot);
    const Ref<SceneObject> instance = m_evidenceVisuals->GetSceneObject();
    instance->GetTransform()->SetLocalScale(Vec3::ONE * m_itemZoom);
    // The offset is scaled like the item: a hotspot at (40, -10) with zoom 2.5 moves it to (-100,
    // 25). Nothing has to be covered here, so the position is not limited.
    instance->GetTransform()->SetLocalPosition({-offset.x * m_itemZoom, -offset.y * m_itemZoom, 0});
}

}  // namespace quillby::game
