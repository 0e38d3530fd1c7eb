#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/common/sprite_visuals.h"

namespace quillby::game {

// A blocker that goes off when it is destroyed.
class BlockerBombVisuals : public SpriteVisuals {
public:
    struct ActivationFx {
        static void Describe(Fields<ActivationFx>& fields);

        MatchGroup group = MatchGroup::None;  // None serves any colour without an entry.
        FxList fx;
    };

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string preCollect = "preCollect";
    };

    static void Describe(Fields<BlockerBombVisuals>& fields);

    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;
    Steps CoActivated(BoosterCombinations combination, bool willActivateAgain) override;

protected:
    // The entry for the view's colour, or else the one for any; null without either.
    template <class Entry>
    const Entry* EntryForColor(const std::vector<Entry>& entries) const {
        for (const MatchGroup group : {ViewGroup(), MatchGroup::None}) {
            if (const auto found = std::ranges::find(entries, group, &Entry::group); found != entries.end()) {
                return &*found;
            }
        }
        return nullptr;
    }
    void PlayBlast() const;

private:
    std::vector<ActivationFx> m_activationFx;
    std::string m_activatedAudioEvent;
    Ref<Animation> m_animator;
    Animations m_animations;
};

}  // namespace quillby::game
