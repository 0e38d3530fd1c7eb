#pragma once

#include <functional>
#include <memory>

namespace quillby::engine {
class SceneObject;
}

namespace quillby::pack {

class ContentBuild;

// A look at every template as the game will load it, for what no single template can tell. One is made for each
// check of the content, sees each template's root, and reports when all are seen.
class TemplateSurvey {
public:
    virtual ~TemplateSurvey() = default;
    virtual void Visit(const engine::SceneObject& root) = 0;
    virtual void Finish(ContentBuild& build) = 0;
};

// From any .cpp of the pack library, at namespace scope:
//
//     static const bool isAdded = AddTemplateSurvey([] { return std::make_unique<ViewNameSurvey>(); });
bool AddTemplateSurvey(std::function<std::unique_ptr<TemplateSurvey>()> make);

// Loads everything that was built the way the game will, each bundle with only what it depends on, and reports what
// fails to load or what its CheckContent objects to. It runs an Application of its own.
void CheckContent(ContentBuild& build);

}  // namespace quillby::pack
