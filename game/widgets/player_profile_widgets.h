#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The player's portrait, kept up to date with the save.
class PlayerAvatar : public Behaviour {
public:
    static void Describe(Fields<PlayerAvatar>& fields);
    void Init();

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    Ref<Image> m_image;
};

// The player's name, kept up to date with the save.
class PlayerNameLabel : public Behaviour {
public:
    static void Describe(Fields<PlayerNameLabel>& fields);
    void Init();

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    Ref<Text> m_label;
};

// A won level's reward picture, cut by a mask of its own shape.
class LevelWinRewardView : public Behaviour {
public:
    static void Describe(Fields<LevelWinRewardView>& fields);
    void SetupMask();

private:
    Ref<Image> m_rewardSprite;
    Ref<Image> m_maskSprite;
};

}  // namespace quillby::game
