#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/files.h"

namespace quillby::pack {

// What the templates give the views that code fills by name.
struct ViewTemplates {
    // The tags under each view class's component, over every template that holds one.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> tagsByClass;
};

// Holds the names that the code passes as literals to `SetTagContent`, `RunCallback` and `GetContent` against what
// provides them, since a misspelt one does nothing at run time. A tag that a view sets on itself must be under some
// template of its class or of a subclass, when a template holds one. A callback or content entry must be given
// somewhere: as a key of a content table in code (`{"OnRetry", ...}`, `content["OnRetry"] = ...`) or by name in
// content. Each problem is "file:line: message".
std::vector<std::string> FindUnknownViewNames(std::span<const Path> codeFolders, std::span<const Path> contentFolders,
                                              const ViewTemplates& templates);

}  // namespace quillby::pack
