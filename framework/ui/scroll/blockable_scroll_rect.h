#pragma once

#include "engine/ui/controls/scroll_view.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// A scroll view that a running sequence can hold still: while scrolling is not allowed, drags and the wheel leave
// its content where it is, and code may still move it.
class BlockableScrollRect : public ScrollView {
public:
    static void Describe(Fields<BlockableScrollRect>& fields);

    bool AllowScroll() const { return m_allowScroll; }
    void SetAllowScroll(bool allow);

    void OnPotentialDrag(PointerEvent& pointer) override;
    void OnBeginDrag(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;
    void OnScroll(PointerEvent& pointer) override;

private:
    bool m_allowScroll = true;
};

}  // namespace quillby::korvel
