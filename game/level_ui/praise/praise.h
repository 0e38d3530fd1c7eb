#pragma once

#include "game/prelude.h"

namespace quillby::game {

class LocalizedRichText;

// A few words that pop in over the board, stay a moment and pop out again.
class Praise : public Behaviour {
public:
    static void Describe(Fields<Praise>& fields);

    // For the "GameUI" clock. Here `data` is a float: the seconds to stay.
    virtual Steps CoShow(ContentValue data);

    // Only if the template's clip calls `CallOnComplete`.
    Signal<> PraiseCompleted;

protected:
    void CallOnComplete() { PraiseCompleted(); }

    Ref<RectTransform> m_root;

private:
    std::vector<Ref<RectTransform>> m_fadeElements;
    float m_fadeAmount = 1;
};

// Shows over the moves bar.
class MovesRefilledPraise : public Praise {
public:
    Steps CoShow(ContentValue data) override;
};

// Warns that few moves are left. Its data is their number, an int64_t.
class MovesLeftPraise : public Praise {
public:
    static void Describe(Fields<MovesLeftPraise>& fields);

    Steps CoShow(ContentValue data) override;

private:
    Ref<SceneObject> m_finalMoveRoot;
    Ref<SceneObject> m_movesLeftRoot;
    Ref<Text> m_label;
};

// Has a count in its text. Its data is that count, an int.
class CardCooldownPraise : public Praise {
public:
    static void Describe(Fields<CardCooldownPraise>& fields);

    Steps CoShow(ContentValue data) override;

private:
    float m_duration = 1;
    Ref<LocalizedRichText> m_counterLabel;
};

}  // namespace quillby::game
