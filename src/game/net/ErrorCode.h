#pragma once

#include <string>

namespace game {

// Result codes: 1xxxxxxx and 9xxxxxxx come from the server in `result`; 7xxxxxxx are the
// client's own refusals of item use and purchases and never travel on the wire.
class ErrorCode {
public:
    enum class Code : int {
        Unknown = -1,
        ValidationError = 90000000,
        MaintenanceInProgress = 10000000,
        MaintenanceNotFound = 10000001,
        AppNotLatest = 10000010,
        DlcNotLatest = 10000011,
        UserNotFound = 10100000,
        UserInvalidAccessKey = 10100001,
        TransferNotFound = 10200000,
        TransferInvalidCode = 10200001,
        TransferSameUserId = 10200002,
        CoinNotEnough = 10300001,
        CoinUnknownError = 10300200,
        ProductNotFound = 10400000,
        ProductSetNotFound = 10400100,
        ElementNotFound = 10500000,
        ElementInvalidUpdate = 10500100,
        ItemNotExistData = 70000000,
        ItemNotRegist = 70000001,
        ItemUseNotHave = 70000010,
        ItemUseNoEffect = 70000011,
        ItemBuyNotEnough = 70000020,
        ItemBuyAlready = 70000021,
    };

    enum class ReturnType { Retry = 0, Title = 1, Pass = 2, Num };

    // Pass for the transfer refusals and CoinNotEnough, Title for every other value.
    static ReturnType GetReturnType(int result);
    // The member's name, or the number itself when no member has that value.
    static std::string Name(int result);
};

}  // namespace game
