#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The frame around the cross-promotion news feed that the ads service shows: it fits its container to the feed's
// rectangle on the screen, and hides the feed when it closes.
class CrossPromoPopup : public Popup {
public:
    static void Describe(Fields<CrossPromoPopup>& fields);

protected:
    void OnEnabled() override;
    void OnDisappearing() override;

private:
    void UpdateSize();

    Ref<RectTransform> m_container;
    // Stands in for the feed while the template is drawn.
    Ref<SceneObject> m_editorNewsFeed;
};

}  // namespace quillby::game
