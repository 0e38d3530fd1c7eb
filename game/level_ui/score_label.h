#pragma once

#include "game/common/level_type.h"
#include "game/prelude.h"

namespace quillby::game {

// The score as the player has seen it arrive. It only goes up.
class ScoreLabel : public Behaviour {
public:
    static void Describe(Fields<ScoreLabel>& fields);

    int64_t Score() const { return m_score; }
    void AddScore(int64_t scoreAdded);
    void UpdateScore(int64_t score);

    // With the total.
    Signal<int64_t> OnScoreUpdated;

protected:
    void OnAwake() override;

private:
    void Initialize();
    void Show(int64_t total);

    LevelType m_levelType = LevelType::Normal;

    Ref<Text> m_label;
    int64_t m_score = 0;
};

}  // namespace quillby::game
