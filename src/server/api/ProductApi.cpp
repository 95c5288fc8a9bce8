/*
 * Serves the shop: products and product sets are listed or looked up in the catalogue, and a set
 * can be bought. The read endpoints only turn catalogue entries into JSON. BuyProductSet turns a
 * set into a list of element grants and passes them to the store together with the price and the
 * element rules. Its reply carries the coin balance and element totals the store reports.
 */
#include "server/api/ProductApi.h"

#include "server/api/ElementRules.h"
#include "wire/DbCoin.h"

namespace server {

Reply ProductApi::GetProducts(Call& call) {
    // Starting from an explicit array makes an empty catalogue come out as [] rather than null.
    base::Json list = base::Json::array();
    for (const auto& product : call.catalogue.products()) list.push_back(product.ToJson());
    base::Json members = base::Json::object();
    members["products"] = std::move(list);
    return Reply::Ok(std::move(members));
}

Reply ProductApi::GetProduct(Call& call) {
    std::int32_t productId = 0;
    if (auto refusal = call.ReadPathNumber(1, productId)) return *refusal;
    const auto* product = call.catalogue.FindProduct(productId);
    if (!product) return Reply::Refuse(wire::ErrorCode::ProductNotFound, "unknown product");
    base::Json members = base::Json::object();
    members["product"] = product->ToJson();
    return Reply::Ok(std::move(members));
}

Reply ProductApi::GetProductSets(Call& call) {
    base::Json list = base::Json::array();
    for (const auto& set : call.catalogue.productSets()) list.push_back(set.ToJson());
    base::Json members = base::Json::object();
    members["product_sets"] = std::move(list);
    return Reply::Ok(std::move(members));
}

Reply ProductApi::GetProductSet(Call& call) {
    std::int32_t setId = 0;
    if (auto refusal = call.ReadPathNumber(1, setId)) return *refusal;
    const auto* set = call.catalogue.FindProductSet(setId);
    if (!set) return Reply::Refuse(wire::ErrorCode::ProductSetNotFound, "unknown product set");
    base::Json members = base::Json::object();
    members["product_set"] = set->ToJson();
    return Reply::Ok(std::move(members));
}

Reply ProductApi::BuyProductSet(Call& call) {
    std::int32_t setId = 0;
    if (auto refusal = call.ReadPathNumber(1, setId)) return *refusal;
    base::Json body;
    // The body has to pass this check, but nothing in it affects the purchase; the set comes from
    // the path alone.
    if (auto refusal = call.ReadPostObject(body)) return *refusal;
    const auto* set = call.catalogue.FindProductSet(setId);
    if (!set) return Reply::Refuse(wire::ErrorCode::ProductSetNotFound, "unknown product set");
    std::vector<ElementChange> grants;
    // Every product is resolved before the store is called, so an unknown one ends the request
    // with no coins spent. A product listed twice gives two separate grants.
    for (auto productId : set->productIds) {
        const auto* product = call.catalogue.FindProduct(productId);
        if (!product) return Reply::Refuse(wire::ErrorCode::ProductNotFound, "unknown product");
        grants.push_back({product->elementId, product->count});
    }
    // Buying is a permitted source of items, so positive item amounts pass here; the other range
    // rules still hold and can refuse the purchase, for example favourability going above 100.
    const auto rule = ElementRules::ForCatalogue(call.catalogue, ElementRules::ItemGrant::Allowed);
    auto outcome = call.store.Purchase(call.userId, set->price, grants, rule);
    // An error here means the store itself failed, while a refusal below means it worked but the
    // purchase was not permitted.
    if (!outcome) return call.StoreFailure(outcome.error());
    if (outcome->refusal) {
        return Reply::Refuse(*outcome->refusal, *outcome->refusal == wire::ErrorCode::CoinNotEnough
                                                    ? "not enough coins"
                                                    : "the set's products cannot be granted");
    }
    base::Json members = base::Json::object();
    members["coin"] = wire::DbCoin{static_cast<std::int32_t>(outcome->balance.coin),
                                   static_cast<std::int32_t>(outcome->balance.coinFree)}
                          .ToJson();
    // Set up as an array first, so a set without totals still answers with [].
    members["elements"] = base::Json::array();
    for (const auto& total : outcome->totals) members["elements"].push_back(total.ToJson());
    return Reply::Ok(std::move(members));
}

}  // namespace server
