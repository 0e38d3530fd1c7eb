#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "tools/pack/core/parameters.h"

namespace quillby::pack {

// The templates and data assets of some YAML files, as docs/content.md describes them. It works out inheritance,
// nesting, overrides and parameters, and gives each in the flat form that the engine loads.
// Faults are thrown as SourceError.
class Definitions {
public:
    explicit Definitions(Json motionPresets = Json::MakeObject()) : m_motionPresets(std::move(motionPresets)) {}
    // An empty set whose definitions may build on these, and may hide them.
    Definitions Inner() const;

    // Gives the names in the document that are to be built: those that do not begin with "_".
    std::vector<std::string> Add(const Json& document);
    engine::BundleEntry Build(const std::string& name) const;

private:
    struct Definition {
        Json node;
        // From the `each` that made it.
        Parameters turn;
    };

    const Definition& Find(const Json& name) const;
    Json Expand(const Json& name, const Parameters& arguments, int depth) const;
    void Apply(Json& result, const Json& node, Parameters scope, const Parameters& arguments, int depth) const;
    void ApplyChild(Json& top, std::string_view key, const Json& node, const Parameters& scope, int depth) const;

    const Definitions* m_outer = nullptr;
    Json m_motionPresets;
    std::map<std::string, Definition> m_definitions;
};

}  // namespace quillby::pack
