#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

namespace quillby::engine {

namespace detail {

// The object itself if it passes, or else the first of a scene object's components that does.
Object* SelectFrom(Object* object, ObjectTest test);
Object* LoadAsset(std::string_view name, ObjectTest test);

}  // namespace detail

// Finds content by name among what is built in and the bundles that are open, and loads it on first use.
class Assets {
public:
    // T is a kind of asset; SceneObject, for a template; or a component on a template's root. Null if there is none.
    template <class T>
    static Ref<T> Load(std::string_view name) {
        return dynamic_cast<T*>(detail::LoadAsset(name, detail::IsA<T>));
    }
    // The same, for content that the game cannot do without: it throws if there is none.
    template <class T>
    static Ref<T> Require(std::string_view name) {
        Ref<T> asset = Load<T>(name);
        if (!asset) ThrowMissing(name);
        return asset;
    }
    // Everything of that kind whose name begins so, in order of name.
    template <class T>
    static std::vector<Ref<T>> LoadAll(std::string_view prefix) {
        std::vector<Ref<T>> assets;
        for (const std::string& name : Names(prefix)) {
            if (Ref<T> asset = Load<T>(name)) assets.push_back(asset);
        }
        return assets;
    }
    // Without loading anything. A type ("Sprite", "Template") narrows the list to that exact class.
    static std::vector<std::string> Names(std::string_view prefix = {}, std::string_view type = {});
    // For when memory runs short. Every Ref stays good: what was let go is read again when it is next needed.
    static void UnloadUnused();

private:
    [[noreturn]] static void ThrowMissing(std::string_view name);
};

// Instantiate(Assets::Require<T>(name), parent).
template <class T = SceneObject>
Ref<T> Instantiate(std::string_view templateName, Ref<SceneElement> parent = nullptr) {
    return Instantiate(Assets::Require<T>(templateName), parent);
}

}  // namespace quillby::engine
