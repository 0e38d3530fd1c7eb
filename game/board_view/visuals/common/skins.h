#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

// "red", "multicolor", "none"
std::string SkinNameOf(MatchGroup group);
// The name of a sprite, a skin or a clip, with its "<hp>" and "<colour>" filled in: "charges/<colour>_<hp>".
std::string FillPattern(std::string_view pattern, int hitPoints, MatchGroup group);

// A sprite renderer that skins can restyle.
class SkinnedSprite : public Behaviour {
public:
    struct Skin {
        struct Element {
            static void Describe(Fields<Element>& fields);

            Ref<SkinnedSprite> target;
            Ref<Sprite> sprite;
            Ref<Material> material;
            Color color;
        };

        static void Describe(Fields<Skin>& fields);
        // The first of that name, or null.
        static const Skin* Find(std::span<const Skin> skins, std::string_view name);
        void Apply() const;

        std::string name;
        std::vector<Element> elements;
    };

    void SetSprite(Ref<Sprite> sprite);
    void SetColor(Color color);
    // Null goes back to the template's.
    void SetMaterial(Ref<Material> material);

private:
    SpriteRenderer& Renderer();

    Ref<SpriteRenderer> m_renderer;
    Ref<Material> m_defaultMaterial;
};

// Gives a skeleton's skin another name. A skin that is asked for by its own name needs none of these.
struct SkeletonVisualsSkinConfig {
    static void Describe(Fields<SkeletonVisualsSkinConfig>& fields);
    // A name that stands for no skin changes nothing.
    static void Apply(std::span<const SkeletonVisualsSkinConfig> configs, std::string_view name, Skeleton& skeleton);

    std::string name;
    std::string skin;
};

// An object with named looks. An unknown name changes nothing.
class SkinnedObject : public Behaviour {
public:
    static void Describe(Fields<SkinnedObject>& fields);

    const std::string& SkinName() const { return m_skinName; }
    virtual void SetSkin(std::string_view skinName);

private:
    std::vector<SkinnedSprite::Skin> m_skins;
    std::string m_skinName;
};

// Its skeleton changes skin too.
class SkinnedSkeletonObject : public SkinnedObject {
public:
    static void Describe(Fields<SkinnedSkeletonObject>& fields);

    void SetSkin(std::string_view skinName) override;

private:
    Ref<Skeleton> m_skeletonAnimator;  // The first below it unless set.
    std::vector<SkeletonVisualsSkinConfig> m_skeletonSkins;
};

}  // namespace quillby::game
