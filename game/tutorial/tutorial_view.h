#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/prelude.h"
#include "shared/config/client/tutorial.h"

namespace quillby::game {

class CharacterVisuals;
class LocationTagView;
class LocalizedRichText;

// One line of a tutorial or a cutscene on screen: a speech bubble with its speaker, a choice, a title card or a
// device that speaks. The template decides the look; every part of it may be left out, and is then skipped.
//
// The script player fills the view, shows it, waits for the line to close and hides it; a view from the pool goes
// back to it, and its speaker's figure to theirs:
//
//     view->SetText(item.text);
//     co_yield view->CoShow(reappear, false);
//     ...
//     co_yield view->CoHide(TutorialView::HideType::Hide, false);
class TutorialView : public UIView {
public:
    // Reappear leaves at once for the next line of the same speaker; LeaveCharacter lets the speaker stay on stage.
    NESTED_ENUMERATION(HideType, Hide = 0, Reappear = 1, LeaveCharacter = 2);

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string reappear = "reappear";
        std::string disappear = "disappear";
        std::string textDisappear;
    };

    static void Describe(Fields<TutorialView>& fields);

    void SetText(const std::string& key);
    void SetTapToContinue(bool enabled);
    void SetCharacter(const std::string& id, CharacterExpression expression, bool usePooling);
    void SetAlignment(FTUEAlignment alignment);
    // Moves the box of the line and its speaker to where they cover none of `keepClear` (what a highlight frames,
    // the cells that the line speaks of) nor of `buttons` and, where there is room, not `board` either: the box
    // against the top or the bottom edge, just above or below the board, or right beside what it keeps clear of, and
    // narrower, with its words wrapped anew, where only a strip beside the board is free; the speaker on the bottom
    // edge, beside the box or in a free strip, and smaller where it does not fit there. Of places that cover alike,
    // the one that changes the least from where the alignment put them. Rectangles are in the interface's world; a
    // template without a box is left as it is.
    void KeepClear(const Rect& board, std::span<const Rect> keepClear, std::span<const Rect> buttons = {});
    void SetChoices(const std::vector<std::string>& choices);
    void SetCharacterIcon(const std::string& id);
    void SetItemIcon(int id);
    void SetInfoGraphic(Ref<Sprite> sprite);
    void SetOptionsVisible(bool visible);
    void OptionClicked(int index) { m_choice = index; }
    bool HasChosen() const { return m_choice >= 0; }
    bool WaitHide() const { return m_waitHide; }

    virtual Steps CoShow(bool reappear, bool waitAnimation);
    virtual Steps CoHide(HideType hideType, bool returnToPool);

protected:
    Ref<Animation> Animator() const { return m_animator; }
    const std::string& AppearClip() const { return m_animations.appear; }
    Ref<SceneObject> TapToContinue() const { return m_tapToContinue; }

private:
    // Where the template puts the box, its name and its speaker; a pooled view comes back with them moved.
    struct Home {
        Vec2 boxAt, boxSize;
        float nameWidth = 0;
        float textSize = 0;
        Vec2 speakerAt;
        Vec3 speakerScale = Vec3::ONE;
    };

    void SetIcon(Ref<Sprite> sprite);
    void GoHome();
    // Sets the box's width and the size of its words, and fits its height to the words wrapped at that width.
    void FitBox(float width, float textShare);
    void ReturnCharacterToPool();
    void InitLocationTag(Ref<LocationTagView> locationTag);
    Steps CoAppear(bool reappear, bool waitAnimation);

    Ref<RectTransform> m_animationRoot;
    Ref<Animation> m_animator;
    Animations m_animations;
    Ref<LocalizedRichText> m_label;
    Ref<SceneObject> m_tapToContinue;
    Ref<Image> m_character;
    Ref<SceneObject> m_iconRoot;
    Ref<Image> m_icon;
    Ref<LocalizedRichText> m_characterName;
    Ref<Image> m_infoGraphic;
    std::vector<Ref<Button>> m_optionButtons;
    std::vector<Ref<LocalizedRichText>> m_options;
    Ref<RectTransform> m_minBoundingBox;
    Ref<RectTransform> m_box;
    Ref<RectTransform> m_speaker;  // Who or what says the line, which its box leaves in sight too.
    bool m_waitHide = false;
    std::string m_appearAudioEvent;
    std::string m_disappearAudioEvent;

    int m_choice = -1;
    std::optional<Home> m_home;
    Ref<CharacterVisuals> m_characterVisuals;
};

}  // namespace quillby::game
