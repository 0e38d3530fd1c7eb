/*
 * Builds the story's pictures out of templates and binds them to the player's progress. Evidence
 * turns its placeholders into hotspots on first use, then each ShowHotspot call matches quests to
 * those hotspots by name and sets them according to quest state. The other components put a
 * character into a template as it wakes, and pick a sprite by the current chapter. The free
 * functions at the top hand out the cutscene stage's picture and material, or null when there is
 * no stage.
 */
#include "game/story/story_visuals.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "framework/ui/visual/texture_cache.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/story/character_data.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/content/story/story_views.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/quest_target_location_view.h"
#include "game/story/story_quests.h"
#include "game/tutorial/cutscene_handler.h"

namespace quillby::game {

COMPONENT(EvidenceVisuals);
COMPONENT(CharacterVisualsPlaceholder);
COMPONENT(ChapterSpecificSprite);

Ref<Texture> StageBlurredBackground() {
    const Ref<CutsceneHandler> stage = CutsceneHandler::ExistingInstance();
    const Ref<TextureCache> cache = TextureCache::ExistingInstance();
    // An empty id means the stage has not asked for a blurred copy yet. A copy that was asked for
    // can still be missing from the cache, so callers have to check the result either way.
    if (!stage || !cache || stage->BackgroundCacheId().empty()) return nullptr;
    return cache->Get(stage->BackgroundCacheId());
}

Ref<Material> StageBackgroundMaterial() {
    const Ref<CutsceneHandler> stage = CutsceneHandler::ExistingInstance();
    const Ref<LocationData> location = stage ? stage->Location() : nullptr;
    return location ? location->LocationMaterial() : nullptr;
}

void EvidenceVisuals::Describe(Fields<EvidenceVisuals>& fields) {
    fields.Base<Behaviour>();
}

void EvidenceVisuals::LoadPlaceholders() {
    if (m_placeholdersLoaded) return;
    // Set before the work and never reset: the placeholders are destroyed below, so a second pass
    // would find nothing to build from.
    m_placeholdersLoaded = true;
    const Ref<QuestHotspot> hotspotTemplate = GameData::Get()->labeledEvidenceHotspotTemplate;
    for (const Ref<QuestHotspotPlaceholder>& placeholder :
         GetComponentsInChildren<QuestHotspotPlaceholder>(Inactive::Include)) {
        const Ref<Transform> spot = placeholder->GetTransform();
        // Placed as the placeholder is within the picture: the picture may be anywhere in its appear clip or its
        // location's zoom right now, and a spot that took its world scale would keep it once the picture settles.
        const Ref<QuestHotspot> hotspot = Instantiate(hotspotTemplate, spot->Parent(), Keep::Local);
        hotspot->GetTransform()->SetLocalPosition(spot->LocalPosition());
        hotspot->GetTransform()->SetLocalRotation(spot->LocalRotation());
        // The name is the key by which ShowHotspot finds the spot a quest asks for, so it has to
        // be the placeholder's own.
        hotspot->SetName(placeholder->Name());
        hotspot->SetTargetPosition(placeholder->TargetPosition());
        hotspot->SetCompletionFxOverride(placeholder->CompletionFxOverride());
        // ShowHotspot binds the same hotspots again for later quests, so they must survive
        // disappearing.
        hotspot->SetDestroyOnDisappear(false);
        Destroy(placeholder->GetSceneObject());
        m_hotspots.push_back(hotspot);
    }
}

void EvidenceVisuals::ShowHotspot(const Quest& quest, bool instant) {
    const bool isGrind = quest.type == QuestType::Grind;
    if (quest.subTasks.empty() && !isGrind) return;
    LoadPlaceholders();
    // A working copy: hotspots are struck off as visible quests claim them, and what is left at
    // the end is hidden.
    std::vector<Ref<QuestHotspot>> free = m_hotspots;

    // A grind quest without sub-tasks stands for itself. With id 7 and no sub-tasks the list is
    // {7}; with sub-tasks {8, 9} it is {8, 9}.
    const std::vector<int> ids = quest.subTasks.empty() ? std::vector<int>{quest.id} : quest.subTasks;
    int order = 0;
    for (const int id : ids) {
        const Quest* subTask = StoryQuests::Find(id);
        if (!subTask || subTask->IsHidden() || !StoryQuests::CanShow(id)) continue;
        const std::string name = subTask->hotspot.value_or("");
        const auto found = std::ranges::find(m_hotspots, name, [](const Ref<QuestHotspot>& h) { return h->Name(); });
        if (found == m_hotspots.end()) {
            Log::Error("Missing evidence item hotspot for quest {}: {}", id, name);
            continue;
        }
        const Ref<QuestHotspot> hotspot = *found;
        const bool isFree = std::ranges::find(free, hotspot) != free.end();
        if (StoryQuests::IsActive(id)) {
            // The order grows with active quests alone. For active, completed, active the hotspots
            // get 0, 1 and 1, after which order is 2.
            hotspot->SetQuest(subTask, order++, instant);
        } else if (StoryQuests::IsCompleted(id)) {
            hotspot->SetQuest(subTask, order, instant);
        } else if (isFree) {
            // Neither running nor done: the hotspot is set without a quest, but not if an earlier
            // sub-task in the list already took it, as two may name the same spot.
            hotspot->SetQuest(nullptr, order, instant);
        }
        std::erase(free, hotspot);
    }
    for (const Ref<QuestHotspot>& hotspot : free) hotspot->SetActive(false);
}

Ref<QuestHotspot> EvidenceVisuals::GetQuestHotspot(int questId) const {
    const auto found = std::ranges::find_if(m_hotspots, [questId](const Ref<QuestHotspot>& hotspot) {
        return hotspot && hotspot->Quest() && hotspot->Quest()->id == questId;
    });
    return found != m_hotspots.end() ? *found : nullptr;
}

Ref<QuestHotspotPlaceholder> EvidenceVisuals::FindHotspot(const std::string& name) const {
    return QuestHotspotPlaceholder::Find(*this, name);
}

Ref<Behaviour> StoryViews::InstantiateEvidence(const CollectionItemData& item, Ref<RectTransform> parent) {
    return item.EvidenceVisuals() ? Instantiate(item.EvidenceVisuals(), parent) : nullptr;
}

void EvidenceVisuals::Clear() {
    for (const Ref<QuestHotspot>& hotspot : m_hotspots) Destroy(hotspot.As<Object>());
    m_hotspots.clear();
}

void CharacterVisualsPlaceholder::Describe(Fields<CharacterVisualsPlaceholder>& fields) {
    fields.Base<Component>();
    FIELD(m_characterId);
    FIELD(m_expression);
}

void CharacterVisualsPlaceholder::OnAwake() {
    Component::OnAwake();
    InstantiateCharacter();
}

std::pair<Ref<CharacterData>, Ref<CharacterVisuals>> CharacterVisualsPlaceholder::InstantiateCharacter() {
    auto created = CreateCharacterVisuals(m_characterId, RectTransform::Of(GetSceneObject()));
    // The face needs the created visuals as well as character data that has visuals of its own.
    // The pair is returned even when a half is null, so callers must check both.
    if (created.second && created.first && created.first->Visuals()) created.second->SetExpression(m_expression);
    return created;
}

void ChapterSpecificSprite::ChapterSpecificConfig::Describe(Fields<ChapterSpecificConfig>& fields) {
    FIELD(chapterId);
    FIELD(sprite);
}

void ChapterSpecificSprite::Describe(Fields<ChapterSpecificSprite>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_defaultSprite);
    FIELD(m_configs);
}

void ChapterSpecificSprite::OnAwake() {
    Behaviour::OnAwake();
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &ChapterSpecificSprite::Init});
    // The chapter can change during the sprite's life, so the choice is made again at each quest
    // update, beyond the first one after login.
    EventManager::Register<GameEvents::QuestsUpdated>(this, &ChapterSpecificSprite::Init);
}

void ChapterSpecificSprite::Init() {
    const Ref<SpriteRenderer> renderer = GetComponent<SpriteRenderer>();
    if (!renderer) return;
    const Ref<Player> player = Player::ExistingInstance();
    const int chapterId = player && player->MetaGame() ? player->CurrentChapterId() : 0;
    // The first entry for the chapter wins. Without a loaded game the id is 0, which matches an
    // entry whose chapterId was left at its default; failing that, the default sprite is used.
    const auto config = std::ranges::find(m_configs, chapterId, &ChapterSpecificConfig::chapterId);
    renderer->SetSprite(config != m_configs.end() ? config->sprite : m_defaultSprite);
}

}  // namespace quillby::game

// The types of the fields that name an evidence's or a location's visuals, made here where the classes are complete,
// for the content's records that list such fields without them.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::EvidenceVisuals>>();
