#pragma once

#include <string>

namespace game {

class BootController;

// Redeeming a transfer code on the title: asks first when this device already has an account
// (it would be left behind), then the access point and the transfer post. A success replaces
// the device's identity, resets what the old account left in memory and on disk, and starts
// the chain again as the transferred account; a refusal changes nothing. Neither the code nor
// the access key is logged.
class DataTransferRedeem {
public:
    explicit DataTransferRedeem(BootController& controller) : m_controller(controller) {}
    DataTransferRedeem(const DataTransferRedeem&) = delete;
    DataTransferRedeem& operator=(const DataTransferRedeem&) = delete;

    // The two strings typed into the transfer dialog, sent as they are.
    void OnClickOkDataTransfer(const std::string& userId, const std::string& code);

private:
    void ConfirmReplacingAccount();
    void RequestAccessPoint();
    void RequestPostDataTransfer(const std::string& userId, const std::string& code);
    void Finish();

    BootController& m_controller;
    std::string m_transferUserId;
    std::string m_transferCode;
};

}  // namespace game
