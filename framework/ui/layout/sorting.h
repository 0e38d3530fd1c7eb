#pragma once

#include "engine/render/sorting.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// Gives its object's canvas, or else its renderer, a sorting layer and order when it starts.
class Sorting : public Behaviour {
public:
    static void Describe(Fields<Sorting>& fields);

protected:
    void OnStart() override;

private:
    SortingLayerId m_layer = SortingLayerId::Default;
    int m_order = 0;
};

// What the board adds to the sorting order that it works out for the renderer on this object.
class SortingOrderOffset : public Behaviour {
public:
    static void Describe(Fields<SortingOrderOffset>& fields);

    int offset = 0;
};

}  // namespace quillby::korvel
