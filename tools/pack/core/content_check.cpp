/*
 * Loads the built assets from memory in a temporary Application and gathers all complaints in one
 * Checker. The built-in groups are checked together first, then each bundle with its dependencies
 * open. The checker keeps the origin and subject of what it is looking at, so that an asset's
 * CheckContent can call Expect or Error without knowing where it was written. Errors of the asset
 * store reach the same Report through a handler. Surveys visit the template roots along the way
 * and report at the end.
 */
#include "tools/pack/core/content_check.h"

#include "base/log.h"
#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "tools/pack/core/content_build.h"

namespace quillby::pack {
namespace {

using namespace engine;

// Holds functions that make surveys rather than surveys, so each Checker starts with fresh ones.
// It is a local static because it is filled during static initialisation.
std::vector<std::function<std::unique_ptr<TemplateSurvey>()>>& Surveys() {
    static std::vector<std::function<std::unique_ptr<TemplateSurvey>()>> surveys;
    return surveys;
}

class Checker final : public ContentCheck {
public:
    explicit Checker(ContentBuild& build) : m_build(build) {
        for (const auto& make : Surveys()) m_surveys.push_back(make());
        Service<AssetStore>().RefuseAmbiguousNames(true);
        Service<AssetStore>().SetErrorHandler([this](uint32_t origin, std::string_view asset,
                                                     std::string_view message) { Report(origin, asset, message); });
    }

    void Check(AssetBundle& bundle, const ContentBuild::Entries& entries) {
        std::map<std::pair<std::string_view, std::string_view>, uint32_t> seen;
        for (const BundleEntry& entry : entries) {
            m_origin = entry.fields.Origin();
            m_subject = entry.name;
            // Type and name together must be unique, so a Sprite and a Texture may share a name. A
            // second entry is reported with the place of the first and is not loaded.
            if (const auto [first, isNew] = seen.try_emplace({entry.type, entry.name}, m_origin); !isNew) {
                Error(fmt::format("there is another {} of this name {}", entry.type, LocationOf(first->second)));
            } else if (entry.type == BundleEntry::TEMPLATE) {
                if (const auto root = bundle.Load<SceneObject>(entry.name)) {
                    CheckNode(*root, entry.fields);
                    for (const auto& survey : m_surveys) survey->Visit(*root);
                }
            } else if (const auto asset = bundle.Load<Asset>(entry.name)) {
                Run([&] { asset->CheckContent(*this); });
            }
        }
    }

    void Error(std::string_view message) override { Report(m_origin, m_subject, message); }

    void FinishSurveys() {
        for (const auto& survey : m_surveys) survey->Finish(m_build);
    }

    void Expect(std::string_view kind, std::string_view name) override {
        if (!name.empty() && m_build.Lacks(kind, name)) Error(fmt::format("there is no {} named \"{}\"", kind, name));
    }

private:
    // A fault in a base shows in everything made from it, and is told once.
    void Report(uint32_t origin, std::string_view subject, std::string_view message) {
        // Origin 0 means that the place is unknown, so such messages are not held back here.
        // Otherwise the same message at the same place is reported only for the first subject that
        // shows it.
        if (origin && !m_reported.emplace(origin, message).second) return;
        m_build.Error(SourceError(origin, fmt::format("{} (in {})", message, subject)).what());
    }

    // Turns a throw into an error at the current origin, so the checks after it still run.
    void Run(const std::function<void()>& check) {
        try {
            check();
        } catch (const std::exception& error) {
            Error(error.what());
        }
    }

    void CheckNode(const SceneObject& object, const Json& node) {
        const std::vector<Json>& written = node.At("components").Items();
        for (size_t i = 0; i < object.Components().size(); ++i) {
            // Written and loaded components are matched by position, which works only if their
            // counts agree. With 3 written and 4 on the object, the node's own origin is used for
            // all 4.
            m_origin = (written.size() == object.Components().size() ? written[i] : node).Origin();
            m_subject = object.HierarchyPath();
            Run([&] { CheckComponent(*object.Components()[i]); });
        }
        const auto children = object.GetTransform()->ChildSpan();
        for (size_t i = 0; i < children.size(); ++i) {
            CheckNode(*children[i]->GetSceneObject(), node.At("children").Items()[i]);
        }
    }

    void CheckComponent(Component& component) {
        component.CheckContent(*this);
        const Type& componentType = ObjectClass::Of(component)->type();
        // The cast to void* gives the address of the complete object, which goes with the type of
        // its actual class.
        VisitCustomValues(componentType, dynamic_cast<void*>(&component), [&](const Type& type, void* value) {
            const auto* call = FieldAddress{&type, value}.As<MethodCall>();
            if (call && !call->IsEmpty() && !call->FindReceiver(component)) {
                Error(fmt::format("nothing takes the call {}; is its METHOD listed?", call->ToString()));
            }
        });
    }

    ContentBuild& m_build;
    std::vector<std::unique_ptr<TemplateSurvey>> m_surveys;
    uint32_t m_origin = 0;
    std::string m_subject;
    std::set<std::pair<uint32_t, std::string>> m_reported;
};

}  // namespace

bool AddTemplateSurvey(std::function<std::unique_ptr<TemplateSurvey>()> make) {
    Surveys().push_back(std::move(make));
    return true;
}

void CheckContent(ContentBuild& build) {
    // No content folder: the entries in memory know where they were written, and the files do not.
    const Application application({.contentFolder = build.Output("none"), .fixedStep = 0});
    // Taken before loading, so that errors logged earlier in the run do not count against the
    // content.
    const int loggedErrors = Log::ErrorCount();
    Checker checker(build);

    ContentBuild::Entries builtIn;
    // All groups go into one bundle, so two assets of one type and name are found even when they
    // lie in different groups.
    for (const auto& [group, entries] : build.BuiltInGroups())
        builtIn.insert(builtIn.end(), entries.begin(), entries.end());
    checker.Check(*AssetBundle::FromEntries("builtin", builtIn), builtIn);

    for (const auto& [name, bundle] : build.Bundles()) {
        std::vector<Ref<AssetBundle>> opened;
        for (const std::string& needed : WithDependencies(build.Bundles(), name)) {
            opened.push_back(AssetBundle::FromEntries(needed, build.Bundles().at(needed).entries));
        }
        // WithDependencies puts the bundle itself last, so everything it needs has been opened
        // before it.
        checker.Check(*opened.back(), bundle.entries);
        // Closed before the next bundle is checked, or a dependency missing from that one's list
        // could be met by what is still open.
        for (const Ref<AssetBundle>& open : opened) open->Unload(true);
    }
    // The handler points to the checker, so it is taken away while the checker still exists.
    Service<AssetStore>().SetErrorHandler(nullptr);
    Service<AssetStore>().RefuseAmbiguousNames(false);
    checker.FinishSurveys();
    if (Log::ErrorCount() > loggedErrors) build.Error("Loading the content logged the errors above");
}

}  // namespace quillby::pack
