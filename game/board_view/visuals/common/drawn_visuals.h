#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/common/skins.h"
#include "game/board_view/visuals/visuals.h"

namespace quillby::game {

// The effects of a hit that is taken at that many hit points.
struct HPHitFx {
    static void Describe(Fields<HPHitFx>& fields);

    int hp = 0;
    FxList fx;
};

// The effects of a collection in that skin.
struct SkinCollectFx {
    static void Describe(Fields<SkinCollectFx>& fields);

    std::string skin;
    FxList templates;
};

// What the sprite, clip and skeleton visuals have in common, and a base for any other that draws an object: it shows
// and sorts all the renderers below it, and knows the object's hit points, skin, effects and sounds.
class DrawnVisuals : public Visuals {
public:
    using HPHitFx = game::HPHitFx;

    static void Describe(Fields<DrawnVisuals>& fields);

    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    void Dispose(bool immediate) override;
    void SetVisible(bool visible) override;
    void SetHitPoints(int hitPointsLeft) override;
    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;

    virtual void SetSkin(std::string_view skinName) { m_skinName = skinName; }
    const std::string& SkinName() const { return m_skinName; }

    // For the hit points that it shows, so before they are changed.
    void CreateHitFx() const;
    void CreateCollectFx() const;

    void CheckContent(ContentCheck& check) override;

protected:
    // With its hit points and its view's colour.
    std::string FillPattern(std::string_view pattern) const;

    FxList m_hitFx;
    std::vector<HPHitFx> m_hpHitFx;  // In place of `m_hitFx`.
    FxList m_collectFx;
    std::vector<SkinCollectFx> m_skinCollectFx;  // In place of `m_collectFx`.
    FxList m_idleFx;                             // Attached for as long as it is in use.
    std::string m_damagedAudioEvent;
    std::string m_collectedAudioEvent;
    bool m_inverseYsorting = false;  // Upper rows draw over lower ones.

    int m_hitPointsLeft = 1;  // Never below 1.
    std::string m_skinName;

private:
    std::vector<Ref<SceneObject>> m_createdIdleFx;
};

}  // namespace quillby::game
