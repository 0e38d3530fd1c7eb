#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "framework/runtime/singleton.h"
#include "framework/ui/content_table.h"
#include "framework/ui/sorting_settings.h"

namespace quillby::engine {
class Camera;
class Canvas;
}  // namespace quillby::engine

namespace quillby::korvel {

class Popup;

// Creates popups and keeps the stack of those that are open. Only the topmost has the focus and is drawn with the
// host's sorting; one whose canvas is on the layer "CriticalPopup" keeps both throughout.
//
//     co_yield Co::Wait(PopupHost::Show<MessagePopup>({{"title", "Hello"}}));
//
// A class's templates are those in the host's list, and then those whose names begin with the name of the class
// ("ShopPopup", "ShopPopup_offer"). Showing a class that has none logs an error and gives null.
class PopupHost : public SingletonBehaviour<PopupHost> {
public:
    static void Describe(Fields<PopupHost>& fields);

    template <class T>
    static Ref<T> Show(ContentTable content = {}) {
        return Show<T>(std::string_view(), content);
    }
    // The template with that custom tag, or failing that the class's first.
    template <class T>
    static Ref<T> Show(std::string_view customTag, ContentTable content) {
        return Open(typeid(T), customTag, content, Stacking::Stacked).template As<T>();
    }
    template <class T>
    static Ref<T> Show(const std::convertible_to<std::string_view> auto& message) {
        return Show<T>(ContentTable{{"message", message}});
    }
    template <class T>
    static Ref<T> Show(std::string_view title, const std::convertible_to<std::string_view> auto& message) {
        return Show<T>(ContentTable{{"title", title}, {"message", message}});
    }
    // A new popup of the same class as `popup`, which may be a template.
    static Ref<Popup> Show(Ref<Popup> popup, ContentTable content = {});
    static Ref<Popup> Show(std::string_view customTag, Ref<Popup> popup, ContentTable content);

    // As `Show`, but the popup stays outside the stack, at the root of the scene.
    template <class T>
    static Ref<T> Instantiate(ContentTable content = {}) {
        return Open(typeid(T), {}, content, Stacking::Loose).template As<T>();
    }
    template <class T>
    static Ref<T> Instantiate(const std::convertible_to<std::string_view> auto& message) {
        return Instantiate<T>(ContentTable{{"message", message}});
    }

    // One that is open already does not get the content.
    template <class T>
    static Ref<T> GetOrShow(ContentTable content = {}) {
        const Ref<T> open = Get<T>();
        return open ? open : Show<T>(content);
    }

    // The lowest open popup that is a T or derives from it.
    template <class T>
    static Ref<T> Get() {
        for (const Ref<Popup>& popup : VisiblePopups()) {
            if (const Ref<T> match = popup.template As<T>()) return match;
        }
        return nullptr;
    }
    // Of exactly that class.
    template <class T>
    static bool IsOpen() {
        return IsOpen(typeid(T));
    }

    // Bottom first.
    static std::vector<Ref<Popup>> VisiblePopups();
    static bool Empty() { return PopupCount() == 0; }
    static int PopupCount();
    static Ref<Popup> TopmostPopup();
    static bool Blocking();
    // Destroys them all, without animation, events or on-close actions.
    static void CloseAll();

    // The audio service listens here. It is given a sound event when a popup opens with an animation.
    static Signal<std::string_view>& SoundRequested();

    // For a popup to call once it has disappeared.
    void PopupClosed(Ref<Popup> popup);

    Ref<Camera> GetCamera() const;
    void SetCamera(Ref<Camera> camera);
    // Takes the interface camera of the scene; to be called after a scene has loaded.
    void ResetCamera();

    const std::vector<Ref<Popup>>& Templates() const { return m_popupTemplates; }
    // Throws when the list of templates has an empty entry.
    void Validate() const;
    static void PrintVisiblePopups();
    void PrintPopupNames() const;
    // The open popups, and what stands in the way of each of their buttons.
    void PrintState() const;

protected:
    void OnAwake() override;
    void OnStart() override { ResetCamera(); }

private:
    enum class Stacking { Stacked, Loose };

    static Ref<Popup> Open(const std::type_info& type, std::string_view customTag, ContentTable content,
                           Stacking stacking);
    static bool IsOpen(const std::type_info& type);
    Ref<Popup> FindTemplate(const std::type_info& type, std::string_view customTag) const;
    Ref<Popup> Create(Ref<Popup> source, Stacking stacking);

    SortingSettings m_sorting;
    std::vector<Ref<Popup>> m_popupTemplates;
    std::vector<Ref<Popup>> m_visiblePopups;
};

}  // namespace quillby::korvel
