#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "game/prelude.h"

namespace quillby::game {

// A scroll view that a flow can freeze: while scrolling is not allowed, drags leave the content where it is.
class BlockableScrollRect : public ScrollView {
public:
    static void Describe(Fields<BlockableScrollRect>& fields);

    bool AllowScroll() const { return m_allowScroll; }
    void SetScrollable(bool value) { m_allowScroll = value; }

    void OnBeginDrag(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;
    void OnEndDrag(PointerEvent& pointer) override;

private:
    bool m_allowScroll = true;
};

}  // namespace quillby::game
