/*
 * Runs a location's picture: it collects and hides the marker spots, hangs the picture lower on
 * wide screens and swaps images as quests are completed. Waking collects the spots, applies the
 * first drop and registers for updates, which then follow any change in the screen's shape. Spots
 * can be asked for before waking, as the lookups collect them on demand. `QuestCompletedSprite`
 * works separately, from quest progress alone.
 */
#include "game/content/story/location_visuals.h"

#include <algorithm>
#include <utility>

#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/backend/player.h"
#include "game/content/story/character_visuals.h"
#include "game/services/game_events.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

void Lower(Ref<RectTransform> rect, float distance) {
    if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() - Vec2(0, distance));
}

// With no game loaded every quest counts as not completed.
bool IsCompleted(int questId) {
    const Ref<meta::MetaGame> metaGame = LoadedMetaGame();
    return metaGame && metaGame->HasCompletedQuest(questId);
}

}  // namespace

COMPONENT(QuestHotspotPlaceholder);
COMPONENT(LocationVisuals);
COMPONENT(QuestCompletedSprite);

void QuestHotspotPlaceholder::Describe(Fields<QuestHotspotPlaceholder>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_targetPosition);
    FIELD(m_contentRect);
    FIELD(m_completionFxOverride);
}

// The target is stored relative to this placeholder, so it moves and scales along with the
// picture.
Vec3 QuestHotspotPlaceholder::Position() const {
    return GetTransform()->TransformPoint({m_targetPosition.x, m_targetPosition.y, 0});
}

// Searches the entire picture, line-up spots included, whereas `FindHotspot` looks only under the
// hotspot root. The first match wins when names repeat.
Ref<QuestHotspotPlaceholder> QuestHotspotPlaceholder::Find(const SceneElement& picture, const std::string& name) {
    for (const Ref<QuestHotspotPlaceholder>& placeholder :
         picture.GetComponentsInChildren<QuestHotspotPlaceholder>(Inactive::Include)) {
        if (placeholder->Name() == name) return placeholder;
    }
    return nullptr;
}

void LocationVisuals::Describe(Fields<LocationVisuals>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_hotspotRoot);
    FIELD(m_lineUpHotspotRoot);
    FIELD(m_dropOnWideScreens);
}

void LocationVisuals::OnAwake() {
    Behaviour::OnAwake();
    // Has to come before the spots are hidden, because the loop below goes through the lists it
    // fills.
    RefreshHotspots();
    for (const auto* list : {&m_hotspots, &m_lineUpHotspots}) {
        for (const Ref<QuestHotspotPlaceholder>& placeholder : *list) placeholder->SetActive(false);
    }
    RegisterUpdate();
    // Applies the drop at once instead of leaving the picture undropped until the first update.
    OnUpdate();
}

// A window resized in the room takes the picture along, so that it never leaves a gap above it.
void LocationVisuals::OnUpdate() {
    const float drop = Drop();
    // Moves by the difference only. Going from a drop of 30 to 50 lowers the picture by 20, and
    // going back to 0 raises it by 50; applying the full drop each time would add up.
    if (drop != m_appliedDrop) Lower(RectTransform::Of(this), drop - std::exchange(m_appliedDrop, drop));
}

void LocationVisuals::OnStart() {
    Behaviour::OnStart();
    for (const Ref<CharacterVisuals>& character : GetComponentsInChildren<CharacterVisuals>(Inactive::Include)) {
        ScaleForCurrentAspectRatio(RectTransform::Of(character));
    }
}

void LocationVisuals::RefreshHotspots() {
    const auto collect = [](Ref<RectTransform> root) {
        return root ? root->GetComponentsInChildren<QuestHotspotPlaceholder>(Inactive::Include)
                    : std::vector<Ref<QuestHotspotPlaceholder>>();
    };
    m_hotspots = collect(m_hotspotRoot);
    m_lineUpHotspots = collect(m_lineUpHotspotRoot);
    std::ranges::sort(m_lineUpHotspots, {}, [](const Ref<QuestHotspotPlaceholder>& p) { return p->Name(); });
    m_hotspotsCollected = true;
}

Ref<QuestHotspotPlaceholder> LocationVisuals::FindHotspot(const std::string& name) {
    if (!m_hotspotsCollected) RefreshHotspots();
    const auto found = std::ranges::find(m_hotspots, name, [](const auto& placeholder) { return placeholder->Name(); });
    return found != m_hotspots.end() ? *found : nullptr;
}

const std::vector<Ref<QuestHotspotPlaceholder>>& LocationVisuals::LineUpHotspots() {
    if (!m_hotspotsCollected) RefreshHotspots();
    return m_lineUpHotspots;
}

// Uses the larger mismatch either way: a factor of 0.8 becomes 1.25, which takes a position of
// (40, -20) to (50, -25). The scale is set but the position is multiplied, so a second call on the
// same piece moves it further out.
void LocationVisuals::ScaleForCurrentAspectRatio(Ref<RectTransform> rect) {
    if (!rect) return;
    const Vec2 reference = Screen::REFERENCE_SIZE;
    float factor = Screen::Aspect() / (reference.x / reference.y);
    if (factor < 1) factor = 1 / factor;
    rect->SetLocalScale(factor);
    rect->SetAnchoredPosition(rect->AnchoredPosition() * factor);
}

float LocationVisuals::Drop() const {
    const Vec2 reference = Screen::REFERENCE_SIZE;
    const float factor = Screen::Aspect() / (reference.x / reference.y);
    const float lostAbove = std::max(factor - 1, 0.0f) * reference.y / 2;
    return std::min(m_dropOnWideScreens, lostAbove);
}

// Uses the drop at the time of the call and remembers nothing: a second call lowers the piece
// again, and a later resize doesn't move it.
void LocationVisuals::HangWithPicture(Ref<RectTransform> rect) const {
    Lower(rect, Drop());
}

void QuestCompletedSprite::Describe(Fields<QuestCompletedSprite>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_questId);
    FIELD(m_sprite);
    FIELD(m_untilQuestId);
    FIELD(m_untilSprite);
}

// The earlier stage is tested first. With `m_untilQuestId` 5 and `m_questId` 9, the place shows
// `m_untilSprite` until 5 is done, then `madeWith`, and `m_sprite` once 9 is done too.
Ref<Sprite> QuestCompletedSprite::Shown(Ref<Sprite> madeWith) const {
    if (m_untilSprite && !IsCompleted(m_untilQuestId)) return m_untilSprite;
    return IsCompleted(m_questId) ? m_sprite : madeWith;
}

void QuestCompletedSprite::OnAwake() {
    Behaviour::OnAwake();
    // Must be kept before `Refresh` overwrites the image's sprite, or the original picture would
    // be lost as the fallback.
    if (const Ref<Image> image = GetComponent<Image>()) m_before = image->GetSprite();
    Refresh();
    EventManager::Register<GameEvents::QuestsUpdated>(this, &QuestCompletedSprite::Refresh);
}

void QuestCompletedSprite::Refresh() {
    if (const Ref<Image> image = GetComponent<Image>()) image->SetSprite(Shown(m_before));
}

}  // namespace quillby::game

// Makes the instantiation that location_data.cpp declares `extern`; here `LocationVisuals` is a
// complete type.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::LocationVisuals>>();
