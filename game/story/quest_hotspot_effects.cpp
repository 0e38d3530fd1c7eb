// A hotspot's effects: the stars that its quest is paid with, and the particles of its completion.

#include "engine/particles/particle_system.h"
#include "game/services/game_events.h"
#include "game/story/quest_hotspot.h"
#include "game/story/story_quests.h"
#include "game/widgets/shared_particle_system_cache.h"

namespace quillby::game {

// The target and floater may be left unset: without a tween target the stars burst at the
// hotspot's own transform, and without a floater no amount is shown.
void QuestHotspot::StarSystemAnimation::Describe(Fields<StarSystemAnimation>& fields) {
    FIELD(tweenTarget);
    FIELD(starsPaidFx);
    FIELD(starsPaidFloater);
}

// The position is read once at the start, so the particles and the floater share one spot even if
// the hotspot moves while the steps run.
Steps QuestHotspot::CoAnimateStarsPaid(int stars) {
    const Ref<RectTransform> target = StarTweenTarget();
    const Vec3 position = target ? target->Position() : GetTransform()->Position();
    if (const Ref<SharedParticleSystemCache> cache = SharedParticleSystemCache::Instance()) {
        for (const Ref<ParticleSystem>& fx : m_starSystemAnimation.starsPaidFx) {
            cache->Emit(fx, position, GameTimeManager::DefaultClock());
        }
    }
    Ref<UIView> floater;
    if (m_starSystemAnimation.starsPaidFloater) {
        floater = SceneObjectPool::New(m_starSystemAnimation.starsPaidFloater);
        if (const Ref<Sprite> icon = StarIcon()) floater->SetTagContent("icon", icon);
        // The count is negated to read as a cost, so 3 stars paid show as "-3".
        floater->SetTagContent("amount", fmt::format("{}", -stars));
        floater->GetTransform()->SetParent(GetTransform()->Parent(), Keep::World);
        floater->GetTransform()->SetPosition(position);
        floater->GetTransform()->SetLocalScale(1);
        floater->GetTransform()->SetLocalRotation({});
    }
    // The counter's Gain answers this event, so its bar begins to fill before the disappearance
    // below is started.
    if (m_quest && m_quest->type == QuestType::Grind && m_grindCounter) {
        EventManager::Fire<GameEvents::GrindQuestProgressIncreased>(stars);
    }
    // Set ahead of Disappear, so the content already carries the cleared state while its clip
    // plays.
    SetTagContent("isCleared", ShowCleared());
    // Disappear returns nothing when it has no clip, and then the steps go straight on.
    co_yield Co::WaitOrContinue(Disappear());
    // Grind quests finish without waiting for the floater. For the others the routine lasts until
    // the floater is inactive or destroyed.
    if (m_quest && m_quest->type != QuestType::Grind && floater && floater->IsActiveInHierarchy()) {
        co_yield Co::WaitUntil([floater] { return !floater || !floater->IsActiveInHierarchy(); });
    }
}

// The first override of that type wins, and it is copied. An unknown type clears an earlier
// override, which brings back m_completionFx.
void QuestHotspot::SetCompletionFxOverride(const std::string& type) {
    const auto& overrides = m_completionFxOverridesSource ? m_completionFxOverridesSource->m_completionFxOverrides
                                                          : m_completionFxOverrides;
    const auto found = std::ranges::find(overrides, type, &CompletionFxOverride::type);
    m_completionFxOverride = found != overrides.end() ? std::optional(*found) : std::nullopt;
}

void QuestHotspot::SpawnCompletionParticles() {
    const std::vector<Ref<SceneObject>>& fx = m_completionFxOverride ? m_completionFxOverride->fx : m_completionFx;
    const Ref<Transform> anchor = m_completionFxAnchor ? m_completionFxAnchor.As<Transform>() : GetTransform();
    // The particles hang under the map's host when there is one, otherwise beside the hotspot and
    // not under it, so they don't depend on the hotspot staying alive.
    const Ref<SceneElement> host = StoryMap::Host() ? StoryMap::Host() : Ref<SceneElement>(GetTransform()->Parent());
    for (const Ref<SceneObject>& effect : fx) {
        const Ref<SceneObject> spawned = Instantiate(effect, host, Keep::World);
        spawned->GetTransform()->SetPosition(anchor->Position());
        spawned->GetTransform()->SetRotation(anchor->Rotation());
        // Set again from the template, because parenting with Keep::World can alter the local
        // scale.
        spawned->GetTransform()->SetLocalScale(effect->GetTransform()->LocalScale());
    }
}

}  // namespace quillby::game
