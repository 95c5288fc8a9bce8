/*
 * Stores the user id first and the code second, as two separate updates.
 */
#include "game/ui/TransferController.h"

namespace game {

void TransferController::Set(const std::string& userId, const std::string& code) {
    m_userId.SetValue(userId);
    m_code.SetValue(code);
}

}  // namespace game
