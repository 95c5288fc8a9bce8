/*
 * Defines the typed answers that the endpoint classes name as their response type and get from the
 * static Read functions. A default-made struct holds just the initial values of its fields, so
 * whether an answer was readable is told by the optional that Read returns, not by the fields.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "game/net/ResponseBase.h"
#include "wire/DbCoin.h"
#include "wire/DbCore.h"
#include "wire/DbElement.h"
#include "wire/DbProduct.h"
#include "wire/DbProductSet.h"
#include "wire/DbTransfer.h"
#include "wire/DbUser.h"

namespace game {

// The answers of the endpoints, each with its reader: the named member (or members) of the
// answer, nothing when one is missing or malformed. Several endpoints share one shape.

struct AccessPointResponse : ResponseBase {
    // Held as the text of the answer; reading does not check its form.
    std::string access_point{};
    static std::optional<AccessPointResponse> Read(const base::Json& body);
};

struct UserResponse : ResponseBase {
    wire::DbUser user{};
    static std::optional<UserResponse> Read(const base::Json& body);
};

struct TransferResponse : ResponseBase {
    wire::DbTransfer transfer{};
    static std::optional<TransferResponse> Read(const base::Json& body);
};

struct CoreListResponse : ResponseBase {
    std::vector<wire::DbCore> cores{};
    static std::optional<CoreListResponse> Read(const base::Json& body);
};

// Shared by ElementGetAPI and ElementAddAPI, so a change here reaches both the reading and the
// adding of one element.
struct ElementResponse : ResponseBase {
    wire::DbElement element{};
    static std::optional<ElementResponse> Read(const base::Json& body);
};

// Shared by ElementGetListAPI and ElementAddListAPI. An empty vector is a valid content and does
// not mean that reading failed.
struct ElementListResponse : ResponseBase {
    std::vector<wire::DbElement> elements{};
    static std::optional<ElementListResponse> Read(const base::Json& body);
};

struct CoinResponse : ResponseBase {
    wire::DbCoin coin{};
    static std::optional<CoinResponse> Read(const base::Json& body);
};

struct ProductResponse : ResponseBase {
    wire::DbProduct product{};
    static std::optional<ProductResponse> Read(const base::Json& body);
};

struct ProductListResponse : ResponseBase {
    std::vector<wire::DbProduct> products{};
    static std::optional<ProductListResponse> Read(const base::Json& body);
};

struct ProductSetResponse : ResponseBase {
    wire::DbProductSet product_set{};
    static std::optional<ProductSetResponse> Read(const base::Json& body);
};

struct ProductSetListResponse : ResponseBase {
    std::vector<wire::DbProductSet> product_sets{};
    static std::optional<ProductSetListResponse> Read(const base::Json& body);
};

// Combines the "coin" member of CoinResponse with the "elements" member of ElementListResponse.
// Read sets both fields or returns nothing, so a caller need not check them one by one.
struct ProductSetBuyResponse : ResponseBase {
    wire::DbCoin coin{};
    std::vector<wire::DbElement> elements{};
    static std::optional<ProductSetBuyResponse> Read(const base::Json& body);
};

}  // namespace game
