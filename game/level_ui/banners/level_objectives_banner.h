#pragma once

#include "game/level_ui/banners/objectives_banner.h"

namespace quillby::game {

// The detective's briefing at the start of a level, and the cheer at the end of one that is won.
class LevelObjectivesBanner : public ObjectivesBanner {
public:
    static void Describe(Fields<LevelObjectivesBanner>& fields);

    void ShowObjectivesBanner(bool moveCharacterToCorner);

    void CheckContent(ContentCheck& check) override;

protected:
    void OnStart() override;
    void OnAppearing() override;
    void OnDisappeared() override;
    bool HoldsItemsOpen() const override { return true; }

private:
    Ref<Image> m_characterCenter;
    Ref<Image> m_characterCorner;
};

}  // namespace quillby::game
