/*
 * Reads a player's element totals and applies changes to them. Both ways of adding turn their
 * input into ElementChange entries and end in Apply, which looks up the ids, decides whether items
 * may be granted and hands the list to the store together with a range rule. The catalogue decides
 * which ids exist, while the totals come from the store.
 */
#include "server/api/ElementApi.h"

#include <map>

#include "base/JsonReader.h"
#include "server/api/ElementRules.h"
#include "wire/DbElement.h"

namespace server {

namespace {
constexpr size_t MaxChangesPerRequest = 256;

// Sums both lists per id before comparing, so order does not matter and an amount may be split:
// for a gift of 5 of element 7, entries of 2 and 3 match. A sum of 6 does not, nor does a list
// with a further element, even one with amount 0. The 64-bit sums leave room for adding many
// 32-bit amounts.
bool IsStartingGift(const Catalogue& catalogue, const std::vector<ElementChange>& changes) {
    if (catalogue.startingGift().empty()) return false;
    std::map<std::int32_t, std::int64_t> asked, gift;
    for (const auto& change : changes) asked[change.elementId] += change.amount;
    for (const auto& element : catalogue.startingGift()) gift[element.elementId] += element.count;
    return asked == gift;
}

// Checks the ids, tells the starting gift from other changes and applies them atomically.
Reply Apply(Call& call, const std::vector<ElementChange>& changes, bool single) {
    // A single item entry with a positive amount puts the entire list under the gift test, so
    // items cannot be slipped in among other changes. Negative item amounts do not count as
    // grants.
    bool grantsItems = false;
    for (const auto& change : changes) {
        const auto* element = call.catalogue.FindElement(change.elementId);
        if (!element) {
            return Reply::Refuse(wire::ErrorCode::ElementNotFound,
                                 "unknown element " + std::to_string(change.elementId));
        }
        if (element->type == Catalogue::ElementType::Item && change.amount > 0) grantsItems = true;
    }
    auto gift = GiftClaim::None;
    if (grantsItems) {
        if (!IsStartingGift(call.catalogue, changes)) {
            return Reply::Refuse(wire::ErrorCode::ElementInvalidUpdate,
                                 "items are granted only by the shop or the starting gift");
        }
        // The claim goes into the same AddElements call as the changes, which lets the store tell
        // this grant from ordinary changes.
        gift = GiftClaim::StartingGift;
    }
    const auto rule =
        ElementRules::ForCatalogue(call.catalogue, grantsItems ? ElementRules::ItemGrant::Allowed
                                                               : ElementRules::ItemGrant::Refused);
    auto outcome = call.store.AddElements(call.userId, changes, rule, gift);
    if (!outcome) return call.StoreFailure(outcome.error());
    // A change that breaks the range rule is not a store error: the call succeeds with refusal set
    // and names the element concerned.
    if (outcome->refusal) {
        return Reply::Refuse(
            *outcome->refusal,
            "change of element " + std::to_string(outcome->refusedElementId) + " is out of range");
    }
    base::Json members = base::Json::object();
    if (single) {
        // If the store returns no total, the reply reports 0 for the element asked for.
        const auto total = outcome->totals.empty() ? wire::DbElement{changes.front().elementId, 0}
                                                   : outcome->totals.front();
        members["element"] = total.ToJson();
    } else {
        members["elements"] = base::Json::array();
        for (const auto& total : outcome->totals) members["elements"].push_back(total.ToJson());
    }
    return Reply::Ok(std::move(members));
}
}  // namespace

Reply ElementApi::GetElements(Call& call) {
    auto held = call.store.ReadElements(call.userId);
    if (!held) return call.StoreFailure(held.error());
    std::map<std::int32_t, std::int32_t> totals;
    for (const auto& element : *held) totals[element.elementId] = element.count;
    base::Json list = base::Json::array();
    // Walks the catalogue, not the holdings: elements the player does not hold appear with 0, the
    // order is the catalogue's, and a held id that the catalogue lacks is not shown.
    for (const auto& element : call.catalogue.elements()) {
        auto it = totals.find(element.elementId);
        list.push_back(
            wire::DbElement{element.elementId, it == totals.end() ? 0 : it->second}.ToJson());
    }
    base::Json members = base::Json::object();
    members["elements"] = std::move(list);
    return Reply::Ok(std::move(members));
}

Reply ElementApi::GetElement(Call& call) {
    std::int32_t elementId = 0;
    if (auto refusal = call.ReadPathNumber(1, elementId)) return *refusal;
    // An unknown id is refused here without reading the store.
    if (!call.catalogue.FindElement(elementId)) {
        return Reply::Refuse(wire::ErrorCode::ElementNotFound,
                             "unknown element " + std::to_string(elementId));
    }
    auto total = call.store.ReadElement(call.userId, elementId);
    if (!total) return call.StoreFailure(total.error());
    base::Json members = base::Json::object();
    members["element"] = wire::DbElement{elementId, static_cast<std::int32_t>(*total)}.ToJson();
    return Reply::Ok(std::move(members));
}

Reply ElementApi::AddElement(Call& call) {
    std::int32_t elementId = 0, amount = 0;
    if (auto refusal = call.ReadPathNumber(1, elementId)) return *refusal;
    if (auto refusal = call.ReadPathNumber(2, amount)) return *refusal;
    base::Json body;
    if (auto refusal = call.ReadPostObject(body)) return *refusal;
    // Unlike for coins, the sign of the amount is not checked here; limits are left to Apply and
    // the rule it gives to the store.
    return Apply(call, {{elementId, amount}}, true);
}

Reply ElementApi::AddElementList(Call& call) {
    base::Json body;
    if (auto refusal = call.ReadPostObject(body)) return *refusal;
    auto list = base::JsonReader::GetArray(body, "elements");
    if (!list) return Reply::Refuse(wire::ErrorCode::ValidationError, list.error().message);
    if ((*list)->size() > MaxChangesPerRequest) {
        return Reply::Refuse(wire::ErrorCode::ValidationError, "too many elements in one request");
    }
    std::vector<ElementChange> changes;
    for (const auto& entry : **list) {
        auto element = wire::DbElement::FromJson(entry);
        if (!element) {
            return Reply::Refuse(wire::ErrorCode::ValidationError, element.error().message);
        }
        changes.push_back({element->elementId, element->count});
    }
    // Answered without a store call. This also keeps an empty list away from Apply, whose single
    // reply may use changes.front().
    if (changes.empty()) {
        base::Json members = base::Json::object();
        members["elements"] = base::Json::array();
        return Reply::Ok(std::move(members));
    }
    return Apply(call, changes, false);
}

}  // namespace server
