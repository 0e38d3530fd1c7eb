/*
 * Opens popups from templates and keeps the stack of open ones, bottom first. `Open` does the work
 * for the various ways to show one: it finds a template, takes the focus from the popups on the
 * stack, creates and initialises the copy, sorts it on top and announces it. `PopupClosed` is the
 * way back and hands the focus to whichever popup is then topmost. A popup destroyed by other
 * means leaves a null reference in the stack, which is removed when the stack is next read or
 * added to.
 */
#include "framework/ui/popup_host.h"

#include <algorithm>

#include "base/log.h"
#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"
#include "framework/runtime/korvel_events.h"
#include "framework/ui/popup.h"
#include "framework/util/transform_extensions.h"

namespace quillby::korvel {
namespace {

struct PopupSounds {
    Signal<std::string_view> requested;
};

// Compares the dynamic type, so a popup of a derived class does not count here, whereas `Get`
// accepts it.
bool IsExactly(const Popup& popup, const std::type_info& type) {
    return typeid(popup) == type;
}

bool HasOrdinaryCanvas(const Popup& popup) {
    return popup.canvas && popup.canvas->GetSortingLayerId() != SortingLayerId::CriticalPopup;
}

void TakeFocusFrom(const std::vector<Ref<Popup>>& popups) {
    // This goes through the whole stack and not just its top, so a popup further down hears
    // `OnFocusLost` again with each one that opens.
    for (const Ref<Popup>& popup : popups) {
        if (!popup || !HasOrdinaryCanvas(*popup)) continue;
        popup->canvas->SetOverrideSorting(false);
        popup->OnFocusLost();
    }
}

void SortOnTop(Canvas& canvas, const SortingSettings& sorting) {
    // A canvas that already overrides the sorting on the host's layer keeps its own order.
    if (canvas.OverrideSorting() && canvas.GetSortingLayerId() == sorting.layer) return;
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayer(sorting.layer);
    canvas.SetSortingOrder(sorting.order);
}

}  // namespace

COMPONENT(PopupHost);

void PopupHost::Describe(Fields<PopupHost>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_sorting);
    FIELD(m_popupTemplates);
}

void PopupHost::OnAwake() {
    GetTransform()->SetAsLastSibling();
}

Ref<Popup> PopupHost::Show(Ref<Popup> popup, ContentTable content) {
    return Show({}, popup, content);
}

Ref<Popup> PopupHost::Show(std::string_view customTag, Ref<Popup> popup, ContentTable content) {
    // `typeid` gives the dynamic class only for an object, not for the reference type that holds
    // it. The popup must not be null, and serves only to name the class: the template is looked up
    // anew.
    const Popup& model = *popup;
    return Open(typeid(model), customTag, content, Stacking::Stacked);
}

Ref<Popup> PopupHost::Open(const std::type_info& type, std::string_view customTag, ContentTable content,
                           Stacking stacking) {
    const auto host = Instance();
    if (!host) return nullptr;
    const Ref<Popup> source = host->FindTemplate(type, customTag);
    if (!source) {
        Log::Error("No popup template defined for: {}", ClassNameOf(type));
        return nullptr;
    }

    // This comes before `Create`, which puts the new popup on the stack, or the newcomer would
    // lose the focus as well.
    TakeFocusFrom(VisiblePopups());
    const Ref<Popup> popup = host->Create(source, stacking);
    // A click or the back key of this frame asked for it.
    if (!EventSystem::ClickedThisFrame() && !Input::WasKeyPressed(Key::Escape)) popup->GuardOpening();
    popup->Init(host, content);
    // Its content may have closed it at once, and those who follow the stack have heard so already.
    if (popup->HasDisappeared()) return popup;
    if (!popup->IsTooltip() && HasOrdinaryCanvas(*popup)) SortOnTop(*popup->canvas, host->m_sorting);
    // One that is idle by now has finished appearing within `Init`, and opens without a sound.
    if (popup->IsAppearing()) SoundRequested()("");
    EventManager::Fire<KorvelEvents::PopupOpened>(popup);
    return popup;
}

Ref<Popup> PopupHost::FindTemplate(const std::type_info& type, std::string_view customTag) const {
    std::vector<Ref<Popup>> candidates = m_popupTemplates;
    std::ranges::copy(Assets::LoadAll<Popup>(ClassNameOf(type)), std::back_inserter(candidates));
    // A search by the beginning of a name can also bring in other classes, as "ShopPopupSmall" for
    // `ShopPopup`. The exact type sorts these out, together with empty entries.
    std::erase_if(candidates, [&](const Ref<Popup>& popup) { return !popup || !IsExactly(*popup, type); });
    if (candidates.empty()) return nullptr;
    const auto tagged = std::ranges::find(candidates, customTag, &Popup::CustomTag);
    // The host's own templates stand first and so win a tie. An unknown tag falls back to the
    // first candidate, and so does an empty one, even if that candidate has a tag.
    return tagged != candidates.end() && !customTag.empty() ? *tagged : candidates.front();
}

Ref<Popup> PopupHost::Create(Ref<Popup> source, Stacking stacking) {
    const Ref<Popup> popup = engine::Instantiate(source, stacking == Stacking::Stacked ? this : nullptr);
    popup->canvas = popup->GetComponent<Canvas>();
    if (!popup->canvas && !popup->IsTooltip()) {
        popup->canvas = popup->AddComponent<Canvas>();
        // A canvas added here needs its own raycaster for the buttons on it to receive clicks.
        popup->AddComponent<Raycaster>();
    }
    if (stacking == Stacking::Stacked) {
        SetUIParent(popup, this, true);
        std::erase(m_visiblePopups, nullptr);
        // It is on the stack before `Init` runs, so a popup that closes during `Init` is found and
        // removed by `PopupClosed`.
        m_visiblePopups.push_back(popup);
    }
    return popup;
}

void PopupHost::PopupClosed(Ref<Popup> popup) {
    std::erase(m_visiblePopups, popup);
    // Read after the removal, so this is the popup that remains on top. When a lower one closes,
    // the topmost hears `OnFocusGained` although it had the focus already.
    if (const Ref<Popup> topmost = TopmostPopup(); topmost && topmost->canvas) {
        topmost->canvas->SetOverrideSorting(true);
        topmost->OnFocusGained();
    }
    EventManager::Fire<KorvelEvents::PopupClosed>(popup);
}

std::vector<Ref<Popup>> PopupHost::VisiblePopups() {
    const auto host = ExistingInstance();
    // Without a host, the queries built on this give zero, null or false.
    if (!host) return {};
    std::erase(host->m_visiblePopups, nullptr);
    return host->m_visiblePopups;
}

int PopupHost::PopupCount() {
    return static_cast<int>(VisiblePopups().size());
}

Ref<Popup> PopupHost::TopmostPopup() {
    const std::vector<Ref<Popup>> popups = VisiblePopups();
    return popups.empty() ? Ref<Popup>() : popups.back();
}

bool PopupHost::Blocking() {
    return std::ranges::any_of(VisiblePopups(), &Popup::Blocking);
}

bool PopupHost::IsOpen(const std::type_info& type) {
    return std::ranges::any_of(VisiblePopups(), [&](const Ref<Popup>& popup) { return IsExactly(*popup, type); });
}

void PopupHost::CloseAll() {
    for (const Ref<Popup>& popup : VisiblePopups()) Destroy(popup->GetSceneObject());
    // The objects may outlast this call, so the stack is emptied here for the queries to see no
    // popups at once.
    if (const auto host = ExistingInstance()) host->m_visiblePopups.clear();
}

Signal<std::string_view>& PopupHost::SoundRequested() {
    // The signal belongs to a service and not to the host, so listening to it does not depend on a
    // host.
    return Service<PopupSounds>().requested;
}

Ref<Camera> PopupHost::GetCamera() const {
    return GetComponent<Canvas>()->GetCamera();
}
void PopupHost::SetCamera(Ref<Camera> camera) {
    GetComponent<Canvas>()->SetCamera(camera);
}

void PopupHost::ResetCamera() {
    // If there is no interface camera, the host keeps the one it has.
    if (const Ref<Camera> camera = Camera::ForInterface()) SetCamera(camera);
}

void PopupHost::Validate() const {
    if (std::ranges::any_of(m_popupTemplates, std::logical_not())) throw std::logic_error("Null popup in PopupHost");
}

}  // namespace quillby::korvel
