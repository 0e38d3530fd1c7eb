/*
 * Two components that adapt a skeleton to its object. One finds the clip settings of a state, with
 * clips replaced at run time taking precedence over the template's; the other picks a skin and a
 * pose by hit points and match group. Each finds its skeleton in `Init`, which must run before the
 * methods that use it.
 */
#include "game/board_view/visuals/common/skeleton_overrides.h"

namespace quillby::game {

COMPONENT(SkeletonAnimationOverrides);
COMPONENT(SkeletonSpriteOverrides);

void SkeletonAnimationOverrides::Describe(Fields<SkeletonAnimationOverrides>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_skins);
    FIELD(m_disableAnimatorWhenNotAnimating);
}

void SkeletonAnimationOverrides::Init() {
    if (!m_animator) m_animator = GetComponentInChildren<QuillbySkeletonAnimation>(Inactive::Include);
    m_animator->Init(m_disableAnimatorWhenNotAnimating);
    // Overrides last for one use only; the skeleton, once found, is kept.
    m_overrides.clear();
}

auto SkeletonAnimationOverrides::Find(std::string_view stateName) const -> std::optional<Animation> {
    std::optional<Animation> setting = m_animator->Resolve(m_animations, stateName);
    if (const std::string* clip = FindValue(m_overrides, stateName)) {
        // Only the clip is replaced: a state set to track 1 with a delay keeps both. A state that
        // resolved to nothing gets default settings, so an override can give it a clip.
        if (!setting) setting.emplace();
        setting->clip = *clip;
    }
    return setting;
}

void SkeletonAnimationOverrides::SetOverride(std::string_view stateName, std::string_view clip) {
    m_overrides[std::string(stateName)] = clip;
}

void SkeletonAnimationOverrides::ResetOverride(std::string_view stateName) {
    m_overrides.erase(std::string(stateName));
}

void SkeletonAnimationOverrides::SetSkin(std::string_view skinName) {
    SkeletonVisualsSkinConfig::Apply(m_skins, skinName, *m_animator);
}

void SkeletonSpriteOverrides::HitPointConfig::Describe(Fields<HitPointConfig>& fields) {
    FIELD(hp);
    FIELD(group);
    FIELD(skin);
    FIELD(animation);
}

void SkeletonSpriteOverrides::Describe(Fields<SkeletonSpriteOverrides>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_animator);
    FIELD(m_hitPointSkins);
    FIELD(m_skinByMatchGroup);
}

void SkeletonSpriteOverrides::Init(MatchGroup group) {
    if (!m_animator) m_animator = GetComponentInChildren<QuillbySkeletonAnimation>(Inactive::Include);
    m_matchGroup = group;
}

void SkeletonSpriteOverrides::SetHitPoints(int hitPoints) {
    const auto config = std::ranges::find_if(m_hitPointSkins, [&](const HitPointConfig& entry) {
        // The group matters only if skins are set to differ by group; otherwise the first entry
        // with these hit points is taken.
        return entry.hp == hitPoints && (!m_skinByMatchGroup || entry.group == m_matchGroup);
    });
    if (config == m_hitPointSkins.end()) {
        // An object at 1 hit point may do without an entry, so only other numbers are logged. In
        // both cases the skeleton keeps its present look.
        if (hitPoints != 1) Log::Error("Missing {} hit point skin for {} group: {}", hitPoints, m_matchGroup, Name());
        return;
    }
    if (!config->skin.empty()) m_animator->SetSkin(config->skin);
    if (config->animation.empty()) return;
    // Played once and without clearing the tracks, so clips on other tracks go on.
    m_animator->Play({.clip = config->animation, .loop = false}, false);
    // Applies the clip's start at once, without letting time pass.
    m_animator->Advance(0);
}

}  // namespace quillby::game
