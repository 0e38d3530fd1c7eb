#pragma once

#include "engine/ui/layout/layout.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

// Prefers the size that its object's other components prefer, up to a limit. A negative limit is none.
class MaxSizeLayoutElement : public LayoutElement {
public:
    static void Describe(Fields<MaxSizeLayoutElement>& fields);

    LayoutSize Measure(Axis axis) const override;

private:
    float m_maxWidth = -1;
    float m_maxHeight = -1;
};

}  // namespace quillby::korvel
