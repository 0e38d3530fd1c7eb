#pragma once

#include "base/ordered_map.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/prelude.h"

namespace quillby::game {

class GameStateManager;
class ObjectiveItemTemplates;

// The objectives panel of a level, with an item for each objective in the order of the rules. Once the level is won it
// turns into the counter that the reward coins fly to.
class HudObjectiveList : public Behaviour {
public:
    static void Describe(Fields<HudObjectiveList>& fields);

    // Null outside a level.
    static Ref<HudObjectiveList> Instance() { return s_instance; }

    Ref<RectTransform> HighlightRect() const { return m_objectLinks.highlightRect; }
    // Null when there is no such item.
    Ref<HudObjectiveItem> GetObjectiveItem(int index) const;
    Ref<HudObjectiveItem> GetObjectiveItem(ObjectiveType type) const;

    // Builds the items if there are none, or anew with `reset`, and gives each its status.
    void SetObjectives(const std::vector<rules::ObjectiveStatus>& objectives, bool reset);

    // Flies one coin that is worth `amount` to the counter, and ends when it has landed.
    Routine GiveLevelCompleteCoins(int amount, Vec3 startPosition, float scale);
    // Shows the coins that the level's result gave, with no flight, and lands no coin still on its way.
    void SettleLevelCompleteCoins(int amount);

protected:
    void OnAwake() override;

private:
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<ObjectiveItemTemplates> objectiveTemplates;
        Ref<RectTransform> itemsParent;
        Ref<RectTransform> highlightRect;
        Ref<HudObjectiveItem> coinCounterTemplate;
        Ref<SceneObject> coinTemplate;
        Ref<SceneObject> coinHitFxTemplate;
    };

    void RefreshContent(Ref<GameStateManager> session);
    void BuildItems(const std::vector<rules::ObjectiveStatus>& objectives);
    void DestroyItems();
    void OnScoreUpdated(int64_t totalScore);
    void OnObjectiveUpdated(ObjectiveType type, int64_t collected, int64_t total);
    void TurnIntoCoinCounter();
    Steps CoFlyCoin(int amount, Vec3 startPosition, float scale);

    static inline Ref<HudObjectiveList> s_instance;

    ObjectLinks m_objectLinks;
    float m_coinHitCooldown = 0;

    OrderedMap<ObjectiveType, Ref<HudObjectiveItem>> m_items;
    Ref<HudObjectiveItem> m_coinElement;
    double m_lastCoinHitTime = 0;
};

}  // namespace quillby::game
