/*
 * Decides whether adding a signed amount to an element's current count is permitted, by the
 * element's type. ForCatalogue packs Check into a callback that first finds the element by id, so
 * the store can apply the rule without knowing the catalogue. An empty optional means the change
 * may go ahead; an error code means refusal.
 */
#include "server/api/ElementRules.h"

namespace server {

std::optional<wire::ErrorCode> ElementRules::Check(const Catalogue::Element& element,
                                                   std::int64_t before, std::int64_t amount,
                                                   ItemGrant itemGrant) {
    const std::int64_t after = before + amount;
    bool allowed = true;
    switch (element.type) {
        case Catalogue::ElementType::Item:
            allowed = after >= 0 && (amount <= 0 || itemGrant == ItemGrant::Allowed);
            break;
        case Catalogue::ElementType::Favorability:
            allowed = after >= 0 && after <= 100;
            break;
        case Catalogue::ElementType::Time:
            allowed = after >= 0;
            if (element.elementId == Catalogue::CarryOverTimeId) {
                // Adding needs an empty holding: 0 plus 3 passes, 5 plus 3 is refused, and 5 minus
                // 5 still passes.
                allowed = allowed && (before <= 0 || amount <= 0);
            }
            break;
        case Catalogue::ElementType::None:
        case Catalogue::ElementType::Num:
            break;
    }
    if (allowed) return std::nullopt;
    return wire::ErrorCode::ElementInvalidUpdate;
}

ElementRule ElementRules::ForCatalogue(const Catalogue& catalogue, ItemGrant itemGrant) {
    // The catalogue is captured by reference, so it must outlive the returned rule.
    return [&catalogue, itemGrant](std::int32_t elementId, std::int64_t before,
                                   std::int64_t amount) -> std::optional<wire::ErrorCode> {
        const auto* element = catalogue.FindElement(elementId);
        if (!element) return wire::ErrorCode::ElementNotFound;
        return Check(*element, before, amount, itemGrant);
    };
}

}  // namespace server
