/*
 * Converts the two coin counters to and from a JSON object; writer and reader spell the keys
 * separately, so a renamed key must change in both.
 */
#include "wire/DbCoin.h"

#include "base/JsonReader.h"

namespace wire {

base::Json DbCoin::ToJson() const {
    base::Json json = base::Json::object();
    json["coin"] = coin;
    json["coin_free"] = coinFree;
    return json;
}

base::Result<DbCoin> DbCoin::FromJson(const base::Json& json) {
    DbCoin record;
    base::JsonReader fields(json, "DbCoin");
    fields.Require("coin", record.coin);
    fields.Require("coin_free", record.coinFree);
    if (auto status = fields.status(); !status) return status.error();
    return record;
}

}  // namespace wire
