#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "game/prelude.h"
#include "game/story/story_visuals.h"
#include "game/widgets/timed_fx.h"

namespace quillby::game {

class CharacterData;

// The scene that closes a case: the detective, smiling, beside those arrested, scowling, before the cell, with their
// names. Shown with {"player": the detective, "arrests": the character ids}; the flow goes on once it has gone.
class ArrestPopup : public Popup {
public:
    static constexpr std::string_view DEFAULT_PLAYER = "CHR_Player";
    static constexpr std::string_view NAME_FORMAT_PREFIX = "QUESTS/arrestNameFormat/";

    static void Describe(Fields<ArrestPopup>& fields);

    void SetContent(ContentTable content) override;
    void CloseClicked();
    void SpawnEffects();

    static Ref<SceneObject> CreateCharacterVisuals(Ref<CharacterData> characterData, Ref<RectTransform> parent,
                                                   CharacterExpression expression);

protected:
    Steps CoAppear() override;
    Steps CoDisappear() override;

private:
    Steps CoWaitForAnimator();

    Ref<Animation> m_animator;
    Ref<Image> m_background;
    Ref<RectTransform> m_playerCharacterContainer;
    std::vector<Ref<RectTransform>> m_arrestedCharacterContainers;
    std::vector<TimedFX> m_fx;
    float m_closeDelayAfterDisappear = 0;
};

}  // namespace quillby::game
