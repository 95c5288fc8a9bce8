#pragma once

#include <string>

#include "wire/ErrorCode.h"

namespace game {

// Result codes: 1xxxxxxx and 9xxxxxxx come from the server in `result` (their values are the
// wire's); 7xxxxxxx are the client's own refusals of item use and purchases and never travel.
class ErrorCode {
public:
    enum class Code : int {
        Unknown = wire::ToInt(wire::ErrorCode::Unknown),
        ValidationError = wire::ToInt(wire::ErrorCode::ValidationError),
        MaintenanceInProgress = wire::ToInt(wire::ErrorCode::MaintenanceInProgress),
        MaintenanceNotFound = wire::ToInt(wire::ErrorCode::MaintenanceNotFound),
        AppNotLatest = wire::ToInt(wire::ErrorCode::AppNotLatest),
        DlcNotLatest = wire::ToInt(wire::ErrorCode::DlcNotLatest),
        UserNotFound = wire::ToInt(wire::ErrorCode::UserNotFound),
        UserInvalidAccessKey = wire::ToInt(wire::ErrorCode::UserInvalidAccessKey),
        TransferNotFound = wire::ToInt(wire::ErrorCode::TransferNotFound),
        TransferInvalidCode = wire::ToInt(wire::ErrorCode::TransferInvalidCode),
        TransferSameUserId = wire::ToInt(wire::ErrorCode::TransferSameUserId),
        CoinNotEnough = wire::ToInt(wire::ErrorCode::CoinNotEnough),
        CoinUnknownError = wire::ToInt(wire::ErrorCode::CoinUnknownError),
        ProductNotFound = wire::ToInt(wire::ErrorCode::ProductNotFound),
        ProductSetNotFound = wire::ToInt(wire::ErrorCode::ProductSetNotFound),
        ElementNotFound = wire::ToInt(wire::ErrorCode::ElementNotFound),
        ElementInvalidUpdate = wire::ToInt(wire::ErrorCode::ElementInvalidUpdate),
        ItemNotExistData = 70000000,
        ItemNotRegist = 70000001,
        ItemUseNotHave = 70000010,
        ItemUseNoEffect = 70000011,
        ItemBuyNotEnough = 70000020,
        ItemBuyAlready = 70000021,
        // An after-story ticket whose character's two endings are not both seen.
        ItemBuyLocked = 70000022,
    };

    enum class ReturnType { Retry = 0, Title = 1, Pass = 2, Num };

    // Pass for the transfer refusals and CoinNotEnough, Title for every other value.
    static ReturnType GetReturnType(int result);
    // The member's name, or the number itself when no member has that value.
    static std::string Name(int result);
};

}  // namespace game
