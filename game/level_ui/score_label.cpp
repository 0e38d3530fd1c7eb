/*
 * Keeps a shown score that rises by increments or totals and goes back to 0 only when a level's
 * rules are initialized.
 */
#include "game/level_ui/score_label.h"

#include "engine/ui/text.h"
#include "framework/util/formatting.h"
#include "game/level_ui/running_level.h"
#include "game/services/game_events.h"

namespace quillby::game {

COMPONENT(ScoreLabel);

void ScoreLabel::Describe(Fields<ScoreLabel>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_levelType);
}

void ScoreLabel::OnAwake() {
    m_label = GetComponent<Text>();
    EventManager::Register<GameEvents::Ingame::GamelogicInitialized>(this, &ScoreLabel::Initialize);
    EventManager::Register<GameEvents::Ingame::ScoreUpdated>(this, &ScoreLabel::UpdateScore);
    // The rules may have been ready before this label woke, in which case their event has already
    // passed.
    if (RunningSession()) Initialize();
}

void ScoreLabel::Initialize() {
    SetActive(m_levelType == LevelType::Normal);
    Show(0);
}

void ScoreLabel::AddScore(int64_t scoreAdded) {
    if (scoreAdded > 0) Show(m_score + scoreAdded);
}

void ScoreLabel::UpdateScore(int64_t score) {
    // Totals may trail the increments: at 350 a total of 340 is ignored, and 400 is shown.
    if (score > m_score) Show(score);
}

void ScoreLabel::Show(int64_t total) {
    m_label->SetText(Formatting::FormatScore(total));
    m_score = total;
    OnScoreUpdated(total);
}

}  // namespace quillby::game
