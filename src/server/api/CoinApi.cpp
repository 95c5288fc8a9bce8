/*
 * Answers coin requests by asking the store to read, spend or grant, and turns the resulting
 * balance into the reply. Both changes pass through ReadAmount first, so the store is not called
 * until the amount and the body have been accepted. A store error becomes StoreFailure, whereas an
 * empty optional inside a successful result means that the store declined the change.
 */
#include "server/api/CoinApi.h"

#include "base/Log.h"
#include "wire/DbCoin.h"

namespace server {

namespace {
Reply BalanceReply(const CoinBalance& balance) {
    base::Json members = base::Json::object();
    members["coin"] = wire::DbCoin{static_cast<std::int32_t>(balance.coin),
                                   static_cast<std::int32_t>(balance.coinFree)}
                          .ToJson();
    return Reply::Ok(std::move(members));
}

// An empty return means success, with the number left in amount; zero passes. The body must still
// be readable as an object, though its content is not used.
std::optional<Reply> ReadAmount(Call& call, size_t index, std::int32_t& amount) {
    if (auto refusal = call.ReadPathNumber(index, amount)) return refusal;
    if (amount < 0) {
        return Reply::Refuse(wire::ErrorCode::ValidationError, "the amount must not be negative");
    }
    base::Json body;
    return call.ReadPutObject(body);
}
}  // namespace

Reply CoinApi::GetCoins(Call& call) {
    auto balance = call.store.ReadCoins(call.userId);
    if (!balance) return call.StoreFailure(balance.error());
    return BalanceReply(*balance);
}

Reply CoinApi::UseCoins(Call& call) {
    std::int32_t amount = 0;
    if (auto refusal = ReadAmount(call, 1, amount)) return *refusal;
    auto spent = call.store.SpendCoins(call.userId, amount);
    if (!spent) return call.StoreFailure(spent.error());
    if (!spent->has_value())
        return Reply::Refuse(wire::ErrorCode::CoinNotEnough, "not enough coins");
    return BalanceReply(**spent);
}

Reply CoinApi::AddFreeCoins(Call& call) {
    if (!call.config.allowFreeCoins) {
        return Reply::Refuse(wire::ErrorCode::ValidationError,
                             "free coins are not handed out by this server");
    }
    std::int32_t amount = 0;
    // The number is segment 2 here because "free" stands before it; in "/coin/{n}" it is segment
    // 1.
    if (auto refusal = ReadAmount(call, 2, amount)) return *refusal;
    auto granted = call.store.GrantCoins(call.userId, amount, true);
    if (!granted) return call.StoreFailure(granted.error());
    if (!granted->has_value()) {
        return Reply::Refuse(wire::ErrorCode::CoinUnknownError, "the coin counter would overflow");
    }
    return BalanceReply(**granted);
}

}  // namespace server
