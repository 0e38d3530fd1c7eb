#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

// A data asset that authoring tools may derive from another. The game reads `data` as it is stored.
template <class T>
class InheritableData : public Asset {
public:
    static void Describe(Fields<InheritableData>& fields) {
        fields.template Base<Asset>();
        FIELD(inherits);
        FIELD(overrides);
        FIELD(data);
    }

    std::string inherits;                // The name of the parent asset.
    std::vector<std::string> overrides;  // The fields that this asset sets itself.
    T data{};
};

}  // namespace quillby::korvel
