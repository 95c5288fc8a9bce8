/*
 * Formats coins, products and product sets as single lines of log text, without a trailing
 * newline, so callers join them as they need.
 */
#include "game/net/api/ShopLog.h"

namespace game {

std::string CoinLine(const wire::DbCoin& coin) {
    return std::to_string(coin.coin) + " : " + std::to_string(coin.coinFree);
}

std::string ProductLine(const wire::DbProduct& product) {
    return "  " + std::to_string(product.productId) + " : " + std::to_string(product.elementId) +
           " - " + std::to_string(product.count);
}

std::string ProductSetLine(const wire::DbProductSet& set) {
    std::string ids;
    // Each id brings its own leading space: price 100 with ids 4 and 9 ends in "100 - 4 9".
    for (int id : set.productIds) ids += " " + std::to_string(id);
    return "  " + std::to_string(set.setId) + " : [" + std::to_string(set.productType) + "] - " +
           std::to_string(set.price) + " -" + ids;
}

}  // namespace game
