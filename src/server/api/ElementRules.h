#pragma once

#include <cstdint>
#include <optional>

#include "server/api/Catalogue.h"
#include "server/store/Store.h"
#include "wire/ErrorCode.h"

namespace server {

// The range rules every element change must keep, the same the client checks before sending:
// items and time never below 0, favourability within 0..100, carried-over time added only while
// none is held. Positive item amounts come only from the shop or the starting gift.
class ElementRules {
public:
    enum class ItemGrant { Refused, Allowed, Num };

    static std::optional<wire::ErrorCode> Check(const Catalogue::Element& element,
                                                std::int64_t before, std::int64_t amount,
                                                ItemGrant itemGrant);
    // A store rule over the catalogue; unknown ids are ElementNotFound.
    static ElementRule ForCatalogue(const Catalogue& catalogue, ItemGrant itemGrant);
};

}  // namespace server
