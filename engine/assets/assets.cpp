/*
 * Turns names and written references into objects, and objects back into names. Assets::Load comes
 * through LoadAsset straight to the store, while ReadRef serves fields: it makes an asset that is
 * spelled out, or looks for a name first around the scene object being read and then in the
 * bundles. SelectFrom settles whether a found object, or a component on it, is of the wanted kind.
 */
#include "engine/assets/assets.h"

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/tree_builder.h"

namespace quillby::engine {

ASSET(TextAsset);

std::string Asset::ReadBytes() const {
    // Only loading from a bundle sets the reader; an asset from CreateAsset or an inline record
    // has none.
    return m_readBytes ? m_readBytes() : std::string();
}

void Assets::UnloadUnused() {
    // Counts from the frame before, since what was drawn then may not have had its turn yet in
    // this one: in frame 100, use in frame 99 still protects.
    Service<AssetStore>().ReleaseUnused(FrameTime::FrameCount() - 1);
}

std::vector<std::string> Assets::Names(std::string_view prefix, std::string_view type) {
    return Service<AssetStore>().Names(prefix, type);
}

void Assets::ThrowMissing(std::string_view name) {
    throw std::runtime_error(fmt::format("The game's content has no \"{}\" of the kind that is needed", name));
}

namespace detail {
namespace {

// The class is the field's own unless a `class` member picks a subclass.
Object* ReadInlineAsset(Json fields, const ReadOptions& options, ObjectTest test, const std::type_info& wanted) {
    const Json* chosen = fields.Find("class");
    const std::string className = chosen ? chosen->AsString() : ClassNameOf(wanted);
    const ObjectClass* assetClass = ObjectClass::Find(className);
    if (!assetClass || assetClass->isComponent) {
        throw JsonError(fmt::format("{} is no kind of asset, so it must be named, not spelled out", className));
    }
    // The choice of class is not a field of the asset, and a strict read should not meet it. The
    // record is this function's own copy, so the caller's stays whole.
    fields.Erase("class");
    Asset* asset = Service<AssetStore>().ReadInline(fields, *assetClass, options);
    // The test needs an object, so a valid asset class that does not suit the field is refused
    // only after it has been made.
    if (!test(asset)) throw JsonError(fmt::format("{} is no {}", className, ClassNameOf(wanted)));
    return asset;
}

std::string PlaceOf(const Object& found) {
    const auto* element = dynamic_cast<const SceneElement*>(&found);
    return element ? element->HierarchyPath() : std::string("an asset");
}

}  // namespace

void AdoptAsset(std::unique_ptr<Asset> asset) {
    Service<AssetStore>().Adopt(std::move(asset));
}

Object* SelectFrom(Object* object, ObjectTest test) {
    // Null passes through as "not found".
    if (!object || test(object)) return object;
    const auto* sceneObject = dynamic_cast<SceneObject*>(object);
    // This is how a template can be loaded by a component type: the root fails the test, and its
    // components, inactive ones included, are tried instead.
    return sceneObject ? ComponentSearch{SearchScope::Siblings, sceneObject, Inactive::Include, test}.First() : nullptr;
}

Object* LoadAsset(std::string_view name, ObjectTest test) {
    return Service<AssetStore>().Find(name, test);
}

Object* ReadRef(const Json& json, const ReadOptions& options, ObjectTest test, const std::type_info& wanted) {
    if (json.IsNull()) return nullptr;
    if (json.IsObject()) return ReadInlineAsset(json, options, test, wanted);
    // A name made of digits may be written without quotes: 42 is looked up as "42".
    const std::string name = json.IsInteger() ? json.Dump() : json.AsString();
    if (name.empty()) return nullptr;

    // The cast is unchecked, so a context given here must be a ReadScope. Without one, only the
    // bundles are searched.
    const ReadScope scope = options.context ? *static_cast<const ReadScope*>(options.context) : ReadScope();
    AssetStore& store = Service<AssetStore>();
    Object* other = nullptr;
    // The second match is asked for only when the store refuses ambiguous names; otherwise other
    // stays null and the nearest object is taken.
    Object* found = scope.object ? TreeBuilder::FindInScope(*scope.object, name, test,
                                                            store.RefusesAmbiguousNames() ? &other : nullptr)
                                 : nullptr;
    if (other) {
        throw JsonError(fmt::format("\"{}\" fits both {} and {}; give the path of the one meant", name, PlaceOf(*found),
                                    PlaceOf(*other)));
    }
    if (!found) found = store.Find(name, test, scope.bundle);
    // A name that leads nowhere is an error, unlike null or an empty name, which mean that no
    // target is wanted.
    if (!found) throw JsonError(fmt::format("there is no {} named \"{}\"", ClassNameOf(wanted), name));
    return found;
}

Json WriteRef(const Object* target) {
    if (const auto* asset = dynamic_cast<const Asset*>(target)) return asset->Name();
    // Writes the plain name, not the path, so reading it back depends on where the search starts.
    if (const auto* element = dynamic_cast<const SceneElement*>(target)) return element->Name();
    return nullptr;
}

}  // namespace detail
}  // namespace quillby::engine
