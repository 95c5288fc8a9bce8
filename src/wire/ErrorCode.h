#pragma once

namespace wire {

// Result codes that travel in the envelope's `result`. Success is 0; the client reacts by the
// code alone, so these values are fixed.
enum class ErrorCode : int {
    Success = 0,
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
};

constexpr int ToInt(ErrorCode code) { return static_cast<int>(code); }

}  // namespace wire
