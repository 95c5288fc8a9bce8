#include "wire/DbCoin.h"

#include "wire/JsonField.h"

namespace wire {

base::Json DbCoin::ToJson() const {
    base::Json json = base::Json::object();
    json["coin"] = coin;
    json["coin_free"] = coinFree;
    return json;
}

base::Result<DbCoin> DbCoin::FromJson(const base::Json& json) {
    if (auto status = RequireObject(json, "DbCoin"); !status) return status.error();
    DbCoin record;
    auto coin = ReadInt(json, "coin");
    if (!coin) return coin.error();
    record.coin = std::move(coin).value();
    auto coinFree = ReadInt(json, "coin_free");
    if (!coinFree) return coinFree.error();
    record.coinFree = std::move(coinFree).value();
    return record;
}

}  // namespace wire
