#pragma once

#include "game/prelude.h"

namespace quillby::game {

class Praise;

// Shows the praises of a level one at a time: each routine waits until the stage is free.
//
//     Ref<Praiser> praiser = Praiser::Instance();
//     co_yield Co::Wait(RunGameUIRoutine(praiser, praiser->CoShow(Praiser::PraiseType::Reshuffle, 0.5f)));
class Praiser : public SingletonBehaviour<Praiser, SingletonScopeScene> {
public:
    Praiser();
    ~Praiser() override;

    NESTED_ENUMERATION(PraiseType, None, MovesRefilled, ObjectivesCompleted, TournamentEnded, LevelCompleted,
                       WarnSagaLevelEnd, WarnTournamentEnd, BigWin, Reshuffle, CardCooldownStarted, GridCleared,
                       CardCooldownEnded, RankUp);

    static void Describe(Fields<Praiser>& fields);

    bool IsPraising() const { return m_isPraising; }
    PraiseType CurrentPraiseType() const { return m_currentPraiseType; }
    bool IsCompleted() const { return m_isCompleted; }
    void SetIsCompleted(bool isCompleted) { m_isCompleted = isCompleted; }

    // `data` is what that kind of `Praise` takes. A type without a template shows nothing.
    Steps CoShow(PraiseType type, ContentValue data);
    Steps CoShow(std::string text, float delay);
    // An index past the end gives the highest praise.
    Steps CoShowScorePraise(int index);
    Steps CoShowAudiencePraise(PraiseType type);

protected:
    void OnAwake() override;

private:
    struct PraiseConfig {
        static void Describe(Fields<PraiseConfig>& fields);

        PraiseType type = PraiseType::None;
        Ref<Praise> source;  // Stored as "template".
    };

    Ref<Praise> FindTemplate(PraiseType type) const;
    Steps CoWaitForStage();
    Steps CoShowPooled(Ref<Praise> source);
    void OnPraiseCompleted() { m_isCompleted = true; }

    std::vector<PraiseConfig> m_praiseConfigs;
    std::vector<Ref<Praise>> m_scorePraises;
    float m_boosterComboDuration = 0;

    Ref<Text> m_label;
    bool m_isPraising = false;
    bool m_isCompleted = false;
    PraiseType m_currentPraiseType = PraiseType::None;
};

}  // namespace quillby::game
