#pragma once

#include <string>

#include "game/net/api/ElementLog.h"
#include "wire/DbCoin.h"
#include "wire/DbProduct.h"
#include "wire/DbProductSet.h"

namespace game {

// "  coin : coin_free" (the leading spaces come from LogSuccess for a single line).
std::string CoinLine(const wire::DbCoin& coin);
// "  {product id} : {element id} - {count}".
std::string ProductLine(const wire::DbProduct& product);
// "  {set id} : [{product type}] - {price} - {each product id after a space}".
std::string ProductSetLine(const wire::DbProductSet& set);

}  // namespace game
