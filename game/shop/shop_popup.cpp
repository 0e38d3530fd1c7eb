/*
 * Builds the coin shop by matching the item lists of the client configuration with the billing
 * catalogue on product id. OnStart builds the tiles at once if billing is ready, and otherwise
 * leaves that to the billing event; both paths end in CreateShopItems, which replaces the tiles,
 * lays them out and starts their animation. The "more" button goes through the same rebuild with
 * the full range. A tile reports a purchase through its OnPurchased signal, which opens the
 * purchased popup. Apart from that, a repeating check and the return from a pause complete pending
 * purchases.
 */
#include "game/shop/shop_popup.h"

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/game_data.h"
#include "game/services/game_events.h"
#include "game/shop/hard_iap_utils.h"
#include "game/shop/inventory_system.h"
#include "game/shop/product_purchase_popup.h"
#include "game/widgets/message_popup.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

namespace {

using Product = Vantor::Billing::Product;

constexpr float SCREENSHOT_SETTLE_SECONDS = 0.5f;

// No session counts as not ready, so callers can ask before the session manager exists.
bool IsBillingInitialized() {
    const Ref<SessionManager> session = SessionManager::Instance();
    return session && session->IsBillingInitialized();
}

// The result points into `catalogue` and holds only as long as that vector is alive and unchanged.
// With duplicate names the first one wins, and an unknown name gives null.
const Product* FindProduct(const std::vector<Product>& catalogue, const std::string& name) {
    const auto product = std::ranges::find(catalogue, name, &Product::VirtualProductName);
    return product == catalogue.end() ? nullptr : &*product;
}

}  // namespace

COMPONENT(ShopPopup);

Ref<ShopPopup> ShopPopup::sm_instance;

bool ShopPopup::HasNetwork() {
    const Ref<SessionManager> session = SessionManager::Instance();
    return session && session->InternetReachability() != NetworkReachability::NotReachable;
}

void ShopPopup::Describe(Fields<ShopPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_coinItemParent);
    FIELD(m_smallItemGroupTemplate);
    FIELD(m_largeItemTemplate);
    FIELD(m_smallItemTemplate);
    FIELD(m_moreItemsTemplate);
    FIELD(m_scrollView);
    METHOD(MoreItemsClicked);
}

// Callers must expect null, which comes after the message has been shown. The two content values
// are read back under the same keys in OnStart.
Ref<ShopPopup> ShopPopup::OpenCoinShop(ShopOpenSource openSource, const std::string& detail) {
    if (!HasNetwork() || !IsBillingInitialized()) {
        MessagePopup::Show(MessagePopup::Message::NetworkError);
        return nullptr;
    }
    return PopupHost::Show<ShopPopup>({{"openSource", openSource}, {"detail", detail}});
}

void ShopPopup::OnAwake() {
    Popup::OnAwake();
    sm_instance = this;
    m_visualsController = GetComponentInChildren<DynamicShopItemsVisualsController>(Inactive::Include);
}

void ShopPopup::OnDestroyed() {
    // A newer shop may already have put itself here in OnAwake, so only the popup that still owns
    // the pointer clears it.
    if (sm_instance == this) sm_instance = nullptr;
    EventManager::Unregister<GameEvents::VantorPaymentInitialized>(this);
    Popup::OnDestroyed();
}

void ShopPopup::OnStart() {
    Popup::OnStart();
    m_shopOpenSource = GetContentValue<ShopOpenSource>("openSource", ShopOpenSource::ShopButton);
    if (IsBillingInitialized()) {
        CreateShopItems(false);
    } else {
        SetTagContent("loading", true);
        // Registered before the retry below, so that an initialization that the retry brings about
        // cannot be missed.
        EventManager::Register<GameEvents::VantorPaymentInitialized>(this, &ShopPopup::BillingInitialized);
        const Ref<VantorLoginSystem> login = VantorLoginSystem::Instance();
        // A login still under way is left to finish; only one that has stopped to wait for a retry
        // is pushed on.
        if (!login->DependencyManager().IsSystemInitialized() && login->IsWaitingForRetry()) login->Retry();
    }
    Analytics::Instance()->ShopOpened(m_shopOpenSource, GetContentValue<std::string>("detail"));
    InvokeRepeatingRealtime(this, {this, &ShopPopup::CheckPendingPurchases}, 1, 1);
}

void ShopPopup::BillingInitialized() {
    // One event is enough: a later one would rebuild the short list over a range that the player
    // has since expanded.
    EventManager::Unregister<GameEvents::VantorPaymentInitialized>(this);
    CreateShopItems(false);
}

// `full` selects the whole visible range instead of the highlighted items. Billing must be
// initialized, since the catalogue is read straight from the session. The local copy of the
// catalogue keeps the product pointers used during the build valid.
void ShopPopup::CreateShopItems(bool full) {
    const std::vector<Product> catalogue = SessionManager::Instance()->Billing().GetProducts();
    SetTagContent("loading", false);
    // Without a shop section the lists keep what they held before, which on the first build is
    // nothing.
    if (const auto& shop = GameData::Get()->GetClientConfiguration()->shop) {
        m_coinItems = shop->coinItems;
        m_highlightedItems = shop->highlightedShopItems;
        m_visibleItems = shop->visibleShopItems;
    }
    // At once, so that the new tiles are the only ones that the layout finds.
    m_coinItemParent->GetTransform()->DestroyChildren();
    InitCoinShop(catalogue, full);

    Layout::Rebuild(m_coinItemParent);
    // Needs the rebuild before it, because it compares the measured width of the row with the
    // shelf.
    FitSmallItemsToShelf();
    if (m_scrollView) m_scrollView->SetNormalizedPosition(Axis::Horizontal, 0);
    if (m_visualsController) {
        m_visualsController->CollectItemsData();
        // For the full range MoreItemsClicked starts the animation itself, so starting it here as
        // well would trigger the tiles twice.
        if (!full) m_visualsController->Show();
    }
}

// Creates the tiles in the order of the configured ids. The container of the small tiles comes
// first because they need a parent, and moves behind the large tiles at the end.
void ShopPopup::InitCoinShop(const std::vector<Product>& catalogue, bool full) {
    m_smallItemContainer = Instantiate(m_smallItemGroupTemplate, m_coinItemParent);
    bool hasProducts = false;

    const auto& listed = full ? m_visibleItems : m_highlightedItems;
    std::vector<std::string> ids;
    if (listed) {
        std::ranges::transform(*listed, std::back_inserter(ids), &VisibleIAPShopItemConfig::id);
    } else if (m_coinItems) {
        // Without a list of its own the shop shows every coin item, and has nothing more to show.
        std::ranges::transform(*m_coinItems, std::back_inserter(ids), &HardIAPShopItemConfig::id);
        full = true;
    }
    if (m_coinItems) {
        for (const std::string& id : ids) {
            const auto item = std::ranges::find(*m_coinItems, id, &HardIAPShopItemConfig::id);
            // An id that is listed but has no coin item is skipped without a log entry; one that
            // has an item but no product is logged by CreateShopItem.
            if (item == m_coinItems->end()) continue;
            const Product* product = FindProduct(catalogue, id);
            // Two or more kinds of item make a large tile: coins alone stay small, coins with a
            // hammer go large. A missing product counts as small, and then no tile is made.
            const bool isLarge = product && product->Items.size() >= 2;
            // The |= always evaluates its right side. A short-circuiting || would stop creating
            // tiles after the first success.
            hasProducts |= isLarge ? CreateShopItem(m_largeItemTemplate, m_coinItemParent, *item, catalogue)
                                   : CreateShopItem(m_smallItemTemplate, m_smallItemContainer, *item, catalogue);
        }
    }
    // Bare shelves say so, and offer more only when the whole range has something to show.
    if (!full && HasAnyProduct(catalogue)) {
        const Ref<MoreIAPShopItems> more =
            Instantiate(m_moreItemsTemplate, m_smallItemContainer)->GetComponentInChildren<MoreIAPShopItems>();
        if (more) more->ClickHandler = {this, &ShopPopup::MoreItemsClicked};
    }
    m_smallItemContainer->GetTransform()->SetAsLastSibling();
    SetTagContent("gemShopUnavailable", !hasProducts);
    if (m_visualsController) m_visualsController->CollectItemsData();
}

// The small tiles keep to two rows, in as few columns as that takes, when that lets the whole row fit the shelf: a card
// cut at the shelf's edge then only ever means that the row goes on.
void ShopPopup::FitSmallItemsToShelf() {
    const Ref<engine::GridLayout> grid =
        m_smallItemContainer ? m_smallItemContainer->GetComponent<engine::GridLayout>() : nullptr;
    const Ref<RectTransform> row = RectTransform::Of(m_coinItemParent);
    // Without a positive column count there is nothing to reduce, and the layout stays as it is.
    if (!grid || !row || !m_scrollView || grid->Columns() <= 0) return;
    const float shelf = m_scrollView->Viewport()->Size().x;
    const int columns = grid->Columns();
    // Half the children, rounded up, is the least that keeps to two rows; the "more" button counts
    // as a child. With 5 children that is (5 + 1) / 2 = 3, so a grid of 4 columns tries only 3.
    const int fewest = std::max((m_smallItemContainer->GetTransform()->ChildCount() + 1) / 2, 1);
    // The width is checked before each step, so a row that already fits keeps its columns. Each
    // change needs a rebuild, or the next check would read the old width.
    for (int fewer = columns - 1; fewer >= fewest && row->Size().x > shelf; --fewer) {
        grid->SetColumns(fewer);
        Layout::Rebuild(m_coinItemParent);
    }
    // Reached with a row still too wide, this puts the original columns back, since squeezing the
    // tiles without making them fit gains nothing.
    if (row->Size().x <= shelf || grid->Columns() == columns) return;
    grid->SetColumns(columns);
    Layout::Rebuild(m_coinItemParent);
}

// Applies the same two conditions as the tile loop, a coin item and a catalogue product, so "more"
// is not offered for a range that would come up empty. Without a visible list the coin items
// themselves are the range.
bool ShopPopup::HasAnyProduct(const std::vector<Product>& catalogue) const {
    if (!m_coinItems) return false;
    const auto isListed = [&](const std::string& id) {
        return std::ranges::find(*m_coinItems, id, &HardIAPShopItemConfig::id) != m_coinItems->end() &&
               FindProduct(catalogue, id);
    };
    if (m_visibleItems) return std::ranges::any_of(*m_visibleItems, isListed, &VisibleIAPShopItemConfig::id);
    return std::ranges::any_of(*m_coinItems, isListed, &HardIAPShopItemConfig::id);
}

// Returns whether a tile was made; the caller adds the results up to decide on the "unavailable"
// notice. The templates must carry a HardIAPShopItem on the object that is instantiated.
bool ShopPopup::CreateShopItem(Ref<SceneObject> tileTemplate, Ref<SceneElement> parent,
                               const HardIAPShopItemConfig& item, const std::vector<Product>& catalogue) {
    const Product* product = FindProduct(catalogue, item.id);
    if (!product) {
        Log::Error("Product missing: {}", item.id);
        return false;
    }
    const Ref<HardIAPShopItem> tile = Instantiate(tileTemplate, parent)->GetComponent<HardIAPShopItem>();
    const HardIAP iap = VantorExtensions::ToHardIAP(*product);
    tile->SetContent({{"iap", iap},
                      {"product", *product},
                      {"name", HardIAPShopItem::GetLocalizationName(iap.id)},
                      {"bonus", static_cast<int64_t>(item.bonus)},
                      {"hasBonus", item.bonus > 0},
                      {"hasTag", item.tag != HardIAPShopItemConfig::Tag::None},
                      {"tag", HardIAPShopItem::GetTagLocalizationKey(item.tag)},
                      {"shopOpenSource", m_shopOpenSource}});
    tile->OnPurchased.Add(this, &ShopPopup::HardIAPPurchased);
    return true;
}

// Needs both the configuration flag and a shop opened from the out-of-moves or item info screens.
// A shop opened by its button stays open even with the flag set.
bool ShopPopup::ShouldAutoCloseShop() const {
    const auto client = GameData::Get()->GetClientConfiguration();
    return client->oomV2 && client->oomV2->useStreamlinedShopFlow &&
           (m_shopOpenSource == ShopOpenSource::OutOfMoves || m_shopOpenSource == ShopOpenSource::ItemInfo);
}

void ShopPopup::HardIAPPurchased(const HardIAP& iap) {
    const Ref<ProductPurchasePopup> purchased = ProductPurchasePopup::ShowProductPurchased(iap, ShouldAutoCloseShop());
    if (purchased && Content().Contains("OnPurchase"))
        purchased->onClose.push_back(GetContent<Callback<>>("OnPurchase"));
}

void ShopPopup::MoreItemsClicked() {
    CreateShopItems(true);
    ++Player::Instance()->Data().localData.analytics.moreOffersClicks;
    if (m_visualsController) {
        m_visualsController->CollectItemsData();
        m_visualsController->Show();
    }
}

void ShopPopup::CheckPendingPurchases() {
    const Ref<InventorySystem> inventory = InventorySystem::Instance();
    // Another popup on top, such as the purchased popup, holds this back until the shop is topmost
    // again.
    if (PopupHost::TopmostPopup() == Ref<Popup>(this) && inventory->HasPendingPurchases()) {
        inventory->CompletePendingPurchases();
    }
}

void ShopPopup::CompletePendingPurchases() {
    InventorySystem::Instance()->CompletePendingPurchases();
}

void ShopPopup::OnApplicationPause(bool paused) {
    // Each pause or resume drops the call still waiting, and only a resume schedules a new one, so
    // quick switching between apps leaves a single call. That call does not check whether the shop
    // is topmost.
    if (m_pendingPurchaseCo) StopRoutine(this, m_pendingPurchaseCo);
    m_pendingPurchaseCo = {};
    if (!paused) m_pendingPurchaseCo = InvokeRealtime(this, {this, &ShopPopup::CompletePendingPurchases}, 1);
}

Steps ShopPopup::CoDisappear() {
    const float seconds = m_visualsController ? m_visualsController->Hide() : 0;
    // The popup reports itself gone only after the tiles have had their time to leave; without a
    // controller the wait is zero.
    co_yield Co::Wait(seconds);
    OnDisappeared();
}

Steps ShopPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    co_yield TakeScreenshotOf(this, screenshots, "UI/ShopPopup/Default");
    CreateShopItems(true);
    // New tiles scale in as they appear; the pages are taken once they have settled.
    co_yield Co::Wait(SCREENSHOT_SETTLE_SECONDS);
    // A page covers four rows: up to four large tiles, then two small tiles for each row left.
    // With 5 large and 3 small tiles, page 1 removes 4 large ones, and page 2 removes the last
    // large one and all 3 small ones, which ends the loop.
    for (int page = 1; m_smallItemContainer && m_smallItemContainer->GetTransform()->ChildCount() > 0; ++page) {
        co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/ShopPopup/Page_{:02}", page));
        // The container of the small tiles is the last child and not a tile, hence the minus one.
        const int largeRows = std::min(4, m_coinItemParent->GetTransform()->ChildCount() - 1);
        for (int row = 0; row < largeRows; ++row)
            DestroyImmediate(m_coinItemParent->GetTransform()->GetChild(0)->GetSceneObject());
        const Ref<Transform> small = m_smallItemContainer->GetTransform();
        const int smallCount = std::min(2 * (4 - largeRows), small->ChildCount());
        // Index 0 works each time because immediate destruction moves the next child to the front.
        for (int child = 0; child < smallCount; ++child) DestroyImmediate(small->GetChild(0)->GetSceneObject());
        co_yield Co::Wait(0);
        Layout::Rebuild(m_coinItemParent);
    }
}

}  // namespace quillby::game
