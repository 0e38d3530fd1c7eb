#pragma once

#include "game/prelude.h"
#include "shared/config/static_configuration.h"

namespace quillby::game {

class FTUEActionTarget;

// One booster that the player may take into a level: how many they have, or how long it is theirs for nothing, or that
// it is still locked. The popup that holds it reads the selection when the level starts.
class PreGameBoosterView : public UIView {
public:
    static void Describe(Fields<PreGameBoosterView>& fields);

    // The effect that makes a booster free for a while; None for those that have none.
    static TemporaryEffectGroup TemporaryEffectGroupOf(std::string_view id);

    void SetBooster(const PreGameBoosterConfig& config, bool isFree);
    // With `animate` the button is seen to be pressed.
    void SetSelected(bool selected, bool animate);
    void SetInputEnabled(bool enabled);
    void Clicked();

    const std::string& Id() const { return m_config.id; }
    bool IsSelected() const { return m_isSelected || m_isTemporary; }
    bool IsTemporary() const { return m_isTemporary; }
    // Open to the player at the current level.
    bool IsUnlocked() const { return m_unlocked; }
    bool IsFree() const;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void UpdateAmount();
    void UpdateTemporaryState();
    void ShowLockedTooltip();
    void OfferMore();
    void Purchased();
    Steps CoAnimatePress();
    void ShowTooltip(Ref<SceneObject> source);
    void OnTouch(Vec2 position);
    void DisposeTooltip();

    Ref<SceneObject> m_purchaseFx;
    Ref<Transform> m_tooltipContainer;
    Ref<SceneObject> m_tooltipTemplate;
    Ref<Button> m_button;
    Ref<SceneObject> m_lockedTooltip;

    PreGameBoosterConfig m_config;
    Ref<FTUEActionTarget> m_ftueActionTarget;
    Ref<SceneObject> m_tooltip;
    Routine m_timerCo;
    int64_t m_amount = 0;
    int m_unlockLevel = 0;
    bool m_unlocked = false;
    bool m_isSelected = false;
    bool m_isTemporary = false;
    bool m_isFree = false;
};

}  // namespace quillby::game
