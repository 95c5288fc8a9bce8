#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/save/UserSaveData.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// The account's transfer pair as the hub shows it: the simple id and the code fetched at the
// last start-up. Views follow the two values.
class TransferController : public engine::Component {
public:
    void Set(const std::string& userId, const std::string& code);
    void Set(const UserSaveData::TransferData& data) { Set(data.userId, data.code); }

    // The current value on subscription, then every change.
    rx::Observable<std::string> OnChangeUserIdAsObservable() { return m_userId.AsObservable(); }
    rx::Observable<std::string> OnChangeCodeAsObservable() { return m_code.AsObservable(); }

private:
    rx::ReactiveProperty<std::string> m_userId{std::string()};
    rx::ReactiveProperty<std::string> m_code{std::string()};
};

}  // namespace game
