/*
 * Serves what the cloud reads from its folders, namely the configuration, assets and site pages,
 * and keeps the ledger of purchases. The catalogue is not stored: it is derived from the
 * configuration file at each request, both to list the products and to look up the one being
 * bought. A purchase becomes a record in the database, which the wallet and Purchases read back.
 */
#include <chrono>

#include "base/crypto.h"
#include "game/backend/sdk/vantor/assets.h"
#include "game/backend/sdk/vantor/billing.h"
#include "game/backend/sdk/vantor/signature.h"
#include "shared/config/economy/products.h"
#include "standins/cloud/cloud.h"

namespace quillby::standins {
namespace {

namespace Billing = game::Vantor::Billing;

int64_t ModificationTime(const Path& file) {
    // The file clock may count from another epoch than the system clock, so the time is converted
    // before it is expressed in milliseconds since 1970.
    const auto time = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(file));
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

Billing::Product ProductOf(const HardIAP& iap) {
    // Prices are in millionths of a dollar: 1990000 micros stays as it is in the amount and is
    // shown as "$1.99".
    const Billing::Money price{"USD", static_cast<uint64_t>(iap.referencePriceMicros), "US",
                               fmt::format("${:.2f}", static_cast<double>(iap.referencePriceMicros) / 1e6)};
    Billing::Product product{.VirtualProductName = iap.id,
                             .VirtualProductId = iap.id,
                             .StoreProductName = iap.id,
                             .StoreProductId = iap.productId.empty() ? iap.id : iap.productId,
                             .Price = price,
                             .UsdDefaultPrice = price,
                             .LocalizedTitle = iap.id};
    for (const auto& [type, amount] : iap.items) product.Items[type] = static_cast<uint32_t>(amount);
    return product;
}

// The products that the configuration's economy expects of the store.
std::vector<Billing::Product> ReadCatalogue(const std::string& configuration) {
    const Json root = Json::Parse(configuration);
    const Json* member = &root;
    for (const std::string_view name : {"economyConfig", "iapItemConfig", "iapsForBillingValidation"}) {
        // A configuration that lacks one of the nested members yields an empty catalogue: the list
        // has no products, and redeeming answers 404.
        if (!(member = member->Find(name))) return {};
    }
    std::vector<Billing::Product> products;
    std::ranges::transform(FromJsonValue<std::vector<HardIAP>>(*member), std::back_inserter(products), ProductOf);
    return products;
}

}  // namespace

std::string Cloud::ReadConfiguration() const {
    return ReadFile(m_options.servedFolder / m_options.configurationFile);
}

HttpResponse Cloud::GetConfiguration(const std::string&, const HttpRequest& request) {
    // The signature covers the encoded text and not the JSON, so the same string must be both
    // signed and sent.
    const std::string encoded = game::Vantor::ToBase64Url(ReadConfiguration());
    return HttpResponse::Ok(Json::MakeObject({{"configuration", encoded}, {"signature", Sign(request, encoded)}}));
}

HttpResponse Cloud::ListAssets(const std::string&, const HttpRequest& request) {
    // Starts as the names asked for and loses each one that is found, so what remains at the end
    // is reported as failed. Asked for "a" and "b" with only "a" in the folder, it returns the
    // asset "a" and the failure "b".
    auto missing = FromJsonValue<std::vector<std::string>>(Json::Parse(request.body).At("names"));
    // Must be taken before the loop: once every requested name is found the list is empty too, and
    // the remaining files would then be taken as wanted.
    const bool wantsAll = missing.empty();
    std::vector<game::Vantor::Assets::Info> assets;
    for (const Path& file : ListFiles(m_options.servedFolder / "assets")) {
        const std::string name = file.filename();
        // Files nobody asked for are skipped before they are read and digested. Erasing removes
        // every copy of the name, so a name sent twice is not left over as failed.
        if (!wantsAll && std::erase(missing, name) == 0) continue;
        const std::string bytes = ReadFile(file);
        assets.push_back({name, ToHex(Md5(bytes)), m_url + "/cdn/" + engine::EscapeUrl(name), std::ssize(bytes),
                          ModificationTime(file)});
    }
    return HttpResponse::Ok(
        Json::MakeObject({{"assets", ToJsonValue(assets)}, {"failedAssets", ToJsonValue(missing)}}));
}

HttpResponse Cloud::DownloadAsset(const HttpRequest& request) {
    const std::string& name = request.parameters.at("name");
    // The name comes from the request, so it is checked before it is joined to the folder. A name
    // that fails the check and a file that cannot be read give the same 404.
    auto bytes = IsPlainFileName(name) ? TryReadFile(m_options.servedFolder / "assets" / name) : std::nullopt;
    if (!bytes) throw HttpError(404, "There is no such asset");
    return {.body = std::move(*bytes), .contentType = "application/octet-stream"};
}

HttpResponse Cloud::GetSitePage(const HttpRequest& request) {
    std::string name = request.parameters.at("page");
    if (name.empty()) name = "index";
    const bool isStyle = name.ends_with(".css");
    // "oss" becomes "oss.html" and an empty name "index.html", while names ending in ".css" or
    // ".html" stay as they are.
    if (!isStyle && !name.ends_with(".html")) name += ".html";
    // With an empty folder the joined path would be the bare name, looked up in the working
    // directory, so no file is tried then.
    const bool hasSite = !m_options.siteFolder.empty();
    auto bytes = hasSite && IsPlainFileName(name) ? TryReadFile(m_options.siteFolder / name) : std::nullopt;
    if (!bytes) throw HttpError(404, "There is no such page");
    return {.body = std::move(*bytes), .contentType = isStyle ? "text/css" : "text/html; charset=utf-8"};
}

HttpResponse Cloud::GetCatalog(const std::string&, const HttpRequest&) {
    return HttpResponse::Ok(Json::MakeObject({{"products", ToJsonValue(ReadCatalogue(ReadConfiguration()))}}));
}

std::vector<Billing::Consumable> Cloud::Purchases(const std::string& playerId) {
    std::vector<Billing::Consumable> purchases;
    // Rows are inserted as purchases are redeemed, so the order of rowid puts the oldest first.
    for (const Database::Row& row :
         m_database.Query("SELECT consumable FROM purchases WHERE player = ? ORDER BY rowid", {playerId})) {
        purchases.push_back(FromJson<Billing::Consumable>(row.Text(0)));
    }
    return purchases;
}

HttpResponse Cloud::GetWallet(const std::string& playerId, const HttpRequest&) {
    return HttpResponse::Ok(Json::MakeObject({{"consumables", ToJsonValue(Purchases(playerId))}}));
}

HttpResponse Cloud::RedeemPurchase(const std::string& playerId, const HttpRequest& request) {
    const Json body = Json::Parse(request.body);
    const std::string& storePurchaseId = body.At("storePurchaseId").AsString();
    // Redeeming the same purchase again, as after a lost answer, returns the stored record and
    // grants nothing new. This comes before the catalogue lookup, so it works even if the product
    // has since been withdrawn. The route runs the method in one transaction, which keeps this
    // lookup and the insert below together.
    if (const auto known = m_database.Find("SELECT player, consumable FROM purchases WHERE store_purchase_id = ?",
                                           {storePurchaseId})) {
        if (known->Text(0) != playerId) throw HttpError(409, "The purchase is another player's");
        return {.body = known->Text(1)};
    }

    const std::vector<Billing::Product> catalogue = ReadCatalogue(ReadConfiguration());
    const auto product =
        std::ranges::find(catalogue, body.At("storeProductId").AsString(), &Billing::Product::StoreProductId);
    if (product == catalogue.end()) throw HttpError(404, "There is no such product");

    Billing::Consumable consumable{.VirtualProductName = product->VirtualProductName,
                                   .VirtualProductId = product->VirtualProductId,
                                   .StoreProductName = product->StoreProductName,
                                   .State = Billing::Consumable::ConsumableState::Available,
                                   .Details = {NewUuid(), storePurchaseId, product->UsdDefaultPrice}};
    for (const auto& [name, amount] : product->Items) consumable.Items.push_back({name, amount});
    // The text that is stored is also the answer, so a repeated request gets an identical body,
    // with the same generated id and the price at the time of purchase.
    const std::string record = ToJson(consumable);
    m_database.Run("INSERT INTO purchases VALUES (?, ?, ?)", {storePurchaseId, playerId, record});
    return {.body = record};
}

}  // namespace quillby::standins
