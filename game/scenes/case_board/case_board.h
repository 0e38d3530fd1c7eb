#pragma once

#include <vector>

#include "game/prelude.h"
#include "game/scenes/case_board/level_card.h"

namespace quillby::engine {
class ScrollView;
}

namespace quillby::game {

// The saga's levels as photographs pinned to a long cork board, with a thread from each to the next. A card is made
// when it first comes into view, since each reads its level.
class CaseBoard : public Behaviour {
public:
    // Where a card hangs. The pattern repeats along the board.
    struct Place {
        static void Describe(Fields<Place>& fields);

        float y = 0;
        float angle = 0;
    };

    static void Describe(Fields<CaseBoard>& fields);

    void Show(int levelCount, int solvedCount);
    int SolvedCount() const { return m_solvedCount; }
    // Brings a level to the middle, as far as the ends allow.
    TweenHandle ScrollTo(int levelNumber, float seconds);
    // Stamps the next level as solved, and follows the thread to the one after.
    Steps CoSolveNext();

    Signal<int /*levelNumber*/> LevelPicked;

protected:
    void OnAwake() override;

private:
    struct Slot {
        Ref<LevelCard> card;
        Ref<UIView> thread;  // From the card before; none for the first.
    };

    int LevelCount() const { return static_cast<int>(m_slots.size()); }
    const Place& PlaceOf(int levelNumber) const { return m_places[(levelNumber - 1) % m_places.size()]; }
    Vec2 PinOf(int levelNumber) const;
    LevelCard::State StateOf(int levelNumber) const;
    void FillView();
    Slot& SlotOf(int levelNumber);
    Ref<UIView> CreateThread(Vec2 from, Vec2 to) const;
    void Decorate(int levelNumber) const;
    void Refresh(int levelNumber);

    Ref<ScrollView> m_scroll;
    Ref<SceneObject> m_decorationRoot;
    Ref<SceneObject> m_threadRoot;
    Ref<SceneObject> m_cardRoot;
    Ref<LevelCard> m_cardTemplate;
    Ref<UIView> m_threadTemplate;
    std::vector<Ref<SceneObject>> m_decorations;
    std::vector<Place> m_places;
    float m_spacing = 150;
    float m_margin = 150;

    std::vector<Slot> m_slots;
    int m_solvedCount = 0;
};

}  // namespace quillby::game
