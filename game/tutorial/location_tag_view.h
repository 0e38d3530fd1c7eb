#pragma once

#include <vector>

#include "game/prelude.h"
#include "game/widgets/timed_fx.h"
#include "shared/config/story/chapter.h"

namespace quillby::game {

class LocalizedRichText;

// The badge on a line of a cutscene that says where it is staged: at the crime scene, or somewhere the player has
// not been yet, which it celebrates once the line is up.
class LocationTagView : public Behaviour {
public:
    struct TagConfig {
        static void Describe(Fields<TagConfig>& fields);

        LocationTag tag = LocationTag::None;
        Ref<Sprite> background;
    };

    static void Describe(Fields<LocationTagView>& fields);

    void SetTag(LocationTag tag);
    void Appeared();
    LocationTag Tag() const { return m_tag; }

protected:
    void OnAwake() override;

private:
    Ref<Image> m_background;
    Ref<LocalizedRichText> m_label;
    std::vector<TagConfig> m_configs;
    std::vector<TimedFX> m_unlockFx;
    Ref<SceneObject> m_newLocationAnimation;

    LocationTag m_tag = LocationTag::None;
    bool m_isInitialized = false;
};

}  // namespace quillby::game
