/*
 * Turns a raw result number into a reaction and into a readable name. Both functions accept any
 * integer, including values without an enum member, so callers need not check a result first.
 */
#include "game/define/GameErrorCode.h"

#include <array>
#include <utility>

namespace game {
namespace {

using Code = ErrorCode::Code;

// The size is written out and must equal the number of rows. A larger size would compile and leave
// trailing rows with code 0 and a null name. A new code needs a row here, or Name gives its
// number.
constexpr std::array<std::pair<Code, const char*>, 24> Names = {{
    {Code::Unknown, "Unknown"},
    {Code::ValidationError, "ValidationError"},
    {Code::MaintenanceInProgress, "MaintenanceInProgress"},
    {Code::MaintenanceNotFound, "MaintenanceNotFound"},
    {Code::AppNotLatest, "AppNotLatest"},
    {Code::DlcNotLatest, "DlcNotLatest"},
    {Code::UserNotFound, "UserNotFound"},
    {Code::UserInvalidAccessKey, "UserInvalidAccessKey"},
    {Code::TransferNotFound, "TransferNotFound"},
    {Code::TransferInvalidCode, "TransferInvalidCode"},
    {Code::TransferSameUserId, "TransferSameUserId"},
    {Code::CoinNotEnough, "CoinNotEnough"},
    {Code::CoinUnknownError, "CoinUnknownError"},
    {Code::ProductNotFound, "ProductNotFound"},
    {Code::ProductSetNotFound, "ProductSetNotFound"},
    {Code::ElementNotFound, "ElementNotFound"},
    {Code::ElementInvalidUpdate, "ElementInvalidUpdate"},
    {Code::ItemNotExistData, "ItemNotExistData"},
    {Code::ItemNotRegist, "ItemNotRegist"},
    {Code::ItemUseNotHave, "ItemUseNotHave"},
    {Code::ItemUseNoEffect, "ItemUseNoEffect"},
    {Code::ItemBuyNotEnough, "ItemBuyNotEnough"},
    {Code::ItemBuyAlready, "ItemBuyAlready"},
    {Code::ItemBuyLocked, "ItemBuyLocked"},
}};

}  // namespace

// Client refusals also take the default: 70000020 gives Title. Retry is not returned for any
// value.
ErrorCode::ReturnType ErrorCode::GetReturnType(int result) {
    switch (static_cast<Code>(result)) {
        case Code::TransferNotFound:
        case Code::TransferInvalidCode:
        case Code::TransferSameUserId:
        case Code::CoinNotEnough:
            return ReturnType::Pass;
        default:
            return ReturnType::Title;
    }
}

// For example, 70000021 gives "ItemBuyAlready", and 70000099, which has no row, gives "70000099".
std::string ErrorCode::Name(int result) {
    for (const auto& [code, name] : Names) {
        if (static_cast<int>(code) == result) return name;
    }
    return std::to_string(result);
}

}  // namespace game
