#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board_view/visuals/common/quillby_skeleton_animation.h"
#include "game/board_view/visuals/common/skins.h"

// Either of these, beside a visual, has a skeleton do the drawing. Each takes the first one below it unless told which.
namespace quillby::game {

// Plays the states of an `AnimationVisuals` on a skeleton.
class SkeletonAnimationOverrides : public Behaviour {
public:
    using Animation = SkeletonVisualsAnimation;

    static void Describe(Fields<SkeletonAnimationOverrides>& fields);

    void Init();
    Ref<QuillbySkeletonAnimation> Animator() const { return m_animator; }
    std::optional<Animation> Find(std::string_view stateName) const;
    bool HasAnimation(std::string_view stateName) const { return Find(stateName).has_value(); }

    // The state plays another clip, until it is reset or the visual's use ends.
    void SetOverride(std::string_view stateName, std::string_view clip);
    void ResetOverride(std::string_view stateName);

    void SetSkin(std::string_view skinName);
    void SetSpeed(float speed) { m_animator->SetTimeScale(speed); }
    void SetSetupPose() { m_animator->SetSetupPose(); }

private:
    Ref<QuillbySkeletonAnimation> m_animator;
    ClipTable m_animations;
    std::vector<SkeletonVisualsSkinConfig> m_skins;
    bool m_disableAnimatorWhenNotAnimating = false;

    OrderedMap<std::string, std::string> m_overrides;
};

// Shows a visual's hit points as a skin or a clip of a skeleton.
class SkeletonSpriteOverrides : public Behaviour {
public:
    struct HitPointConfig {
        static void Describe(Fields<HitPointConfig>& fields);

        int hp = 1;
        MatchGroup group = MatchGroup::None;
        std::string skin;
        std::string animation;
    };

    static void Describe(Fields<SkeletonSpriteOverrides>& fields);

    void Init(MatchGroup group);
    void PostInit(MatchGroup group) { m_matchGroup = group; }
    void SetHitPoints(int hitPoints);
    void SetSkin(std::string_view skinName) { m_animator->SetSkin(skinName); }

private:
    Ref<QuillbySkeletonAnimation> m_animator;
    std::vector<HitPointConfig> m_hitPointSkins;
    bool m_skinByMatchGroup = false;

    MatchGroup m_matchGroup = MatchGroup::None;
};

}  // namespace quillby::game
