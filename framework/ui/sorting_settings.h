/*
 * Pairs a sorting layer with an integer order in one describable record, which starts at the
 * default layer and order 0.
 */
#pragma once

#include "base/record/record.h"
#include "engine/render/sorting.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

struct SortingSettings {
    static void Describe(Fields<SortingSettings>& fields) {
        FIELD(layer);
        FIELD(order);
    }

    SortingLayerId layer = SortingLayerId::Default;
    int order = 0;
};

}  // namespace quillby::korvel
