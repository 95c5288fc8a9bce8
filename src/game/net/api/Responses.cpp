/*
 * Turns the JSON body of an answer into a typed response. Each Read looks up what it needs by
 * member name and returns nothing as soon as one part can't be read, so a caller never gets a
 * half-filled response. Only after these checks is the response built and the parsed value moved
 * into it. Single objects go through ParseMember and arrays through ParseList.
 */
#include "game/net/api/Responses.h"

#include "base/JsonReader.h"
#include "game/net/ResponseParsing.h"

namespace game {

std::optional<AccessPointResponse> AccessPointResponse::Read(const base::Json& body) {
    // A plain string, so it is looked up directly instead of through ParseMember. The check below
    // asks whether a string was found, not whether it has any text.
    auto access_point = base::JsonReader::Find<std::string>(body, "access_point");
    if (!access_point) return std::nullopt;
    AccessPointResponse response;
    response.access_point = std::move(*access_point);
    return response;
}

std::optional<UserResponse> UserResponse::Read(const base::Json& body) {
    // Every endpoint derived from UserIdentityAPI reads its answer here, so a change to this
    // member affects registration, look-up and transfer alike.
    auto user = ParseMember<wire::DbUser>(body, "user");
    if (!user) return std::nullopt;
    UserResponse response;
    response.user = std::move(*user);
    return response;
}

std::optional<TransferResponse> TransferResponse::Read(const base::Json& body) {
    auto transfer = ParseMember<wire::DbTransfer>(body, "transfer");
    if (!transfer) return std::nullopt;
    TransferResponse response;
    response.transfer = std::move(*transfer);
    return response;
}

std::optional<CoreListResponse> CoreListResponse::Read(const base::Json& body) {
    // The check below tests the optional and not the size of the list: a list that was parsed but
    // has no entries still makes a response.
    auto cores = ParseList<wire::DbCore>(body, "cores");
    if (!cores) return std::nullopt;
    CoreListResponse response;
    response.cores = std::move(*cores);
    return response;
}

std::optional<ElementResponse> ElementResponse::Read(const base::Json& body) {
    // The name is singular here and plural in ElementListResponse. A body with only "element" is
    // therefore read by this struct and gives nothing from the list reader.
    auto element = ParseMember<wire::DbElement>(body, "element");
    if (!element) return std::nullopt;
    ElementResponse response;
    response.element = std::move(*element);
    return response;
}

std::optional<ElementListResponse> ElementListResponse::Read(const base::Json& body) {
    auto elements = ParseList<wire::DbElement>(body, "elements");
    if (!elements) return std::nullopt;
    ElementListResponse response;
    response.elements = std::move(*elements);
    return response;
}

std::optional<CoinResponse> CoinResponse::Read(const base::Json& body) {
    auto coin = ParseMember<wire::DbCoin>(body, "coin");
    if (!coin) return std::nullopt;
    CoinResponse response;
    response.coin = std::move(*coin);
    return response;
}

std::optional<ProductResponse> ProductResponse::Read(const base::Json& body) {
    auto product = ParseMember<wire::DbProduct>(body, "product");
    if (!product) return std::nullopt;
    ProductResponse response;
    response.product = std::move(*product);
    return response;
}

std::optional<ProductListResponse> ProductListResponse::Read(const base::Json& body) {
    auto products = ParseList<wire::DbProduct>(body, "products");
    if (!products) return std::nullopt;
    ProductListResponse response;
    // The local list is not used again, so its storage can be moved instead of copying every
    // product.
    response.products = std::move(*products);
    return response;
}

std::optional<ProductSetResponse> ProductSetResponse::Read(const base::Json& body) {
    auto product_set = ParseMember<wire::DbProductSet>(body, "product_set");
    if (!product_set) return std::nullopt;
    ProductSetResponse response;
    response.product_set = std::move(*product_set);
    return response;
}

std::optional<ProductSetListResponse> ProductSetListResponse::Read(const base::Json& body) {
    auto product_sets = ParseList<wire::DbProductSet>(body, "product_sets");
    if (!product_sets) return std::nullopt;
    ProductSetListResponse response;
    response.product_sets = std::move(*product_sets);
    return response;
}

std::optional<ProductSetBuyResponse> ProductSetBuyResponse::Read(const base::Json& body) {
    // A purchase answer needs both parts. With a readable "coin" but no "elements", the coin
    // already parsed is dropped and the whole read gives nothing.
    auto coin = ParseMember<wire::DbCoin>(body, "coin");
    if (!coin) return std::nullopt;
    auto elements = ParseList<wire::DbElement>(body, "elements");
    if (!elements) return std::nullopt;
    ProductSetBuyResponse response;
    response.coin = std::move(*coin);
    response.elements = std::move(*elements);
    return response;
}

}  // namespace game
