/*
 * Reads the game catalogue from JSON and answers lookups by id. Load reads the file and hands the
 * parsed text to FromJson, which builds the lists in order of dependence: elements, then products
 * that grant them, then sets that name products, and last the starting gift. Each step checks its
 * references against the ids collected before, so the order must be kept. The first error ends the
 * load, and no partly filled catalogue is returned.
 */
#include "server/api/Catalogue.h"

#include <fstream>
#include <set>
#include <sstream>

#include "base/JsonReader.h"

namespace server {

namespace {
base::Error Bad(const std::string& message) {
    return base::Error::Make(base::Error::Code::BadData, "catalogue: " + message);
}

std::optional<Catalogue::ElementType> TypeFromName(const std::string& name) {
    if (name == "none") return Catalogue::ElementType::None;
    if (name == "favorability") return Catalogue::ElementType::Favorability;
    if (name == "time") return Catalogue::ElementType::Time;
    if (name == "item") return Catalogue::ElementType::Item;
    return std::nullopt;
}
}  // namespace

base::Result<Catalogue> Catalogue::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return base::Error::Make(base::Error::Code::NotFound, "cannot read " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    auto json = base::ParseJson(text.str(), path);
    if (!json) return json.error();
    auto catalogue = FromJson(*json);
    if (!catalogue) {
        // Keeps the error code and puts the path in front, since FromJson does not know which file
        // it was given.
        return base::Error::Make(catalogue.error().code, path + ": " + catalogue.error().message);
    }
    return catalogue;
}

// Only "elements" is required. The other three lists may be absent and then stay empty, but one
// that is present must be valid.
base::Result<Catalogue> Catalogue::FromJson(const base::Json& json) {
    if (!json.is_object()) return Bad("the top level must be an object");
    Catalogue catalogue;
    auto elements = base::JsonReader::GetArray(json, "elements");
    if (!elements) return Bad(elements.error().message);
    std::set<std::int32_t> elementIds;
    // The first star opens the result, the second follows what it holds to the array itself.
    for (const auto& entry : **elements) {
        auto id = base::JsonReader::Get<std::int32_t>(entry, "element_id");
        auto typeName = base::JsonReader::Get<std::string>(entry, "type");
        if (!id || !typeName) return Bad("each element needs element_id and type");
        auto type = TypeFromName(*typeName);
        if (!type) return Bad("element " + std::to_string(*id) + " has unknown type " + *typeName);
        // insert reports false in second when the id is already there, so one call both records
        // the id and finds duplicates.
        if (!elementIds.insert(*id).second) {
            return Bad("element " + std::to_string(*id) + " is listed twice");
        }
        catalogue.m_elements.push_back({*id, *type});
    }

    std::set<std::int32_t> productIds;
    if (json.contains("products")) {
        auto products = base::JsonReader::GetArray(json, "products");
        if (!products) return Bad(products.error().message);
        for (const auto& entry : **products) {
            auto product = wire::DbProduct::FromJson(entry);
            if (!product) return Bad("product: " + product.error().message);
            // A product for an unlisted element is refused at load, so whoever sells it can count
            // on FindElement finding the element.
            if (!elementIds.count(product->elementId)) {
                return Bad("product " + std::to_string(product->productId) +
                           " grants unknown element " + std::to_string(product->elementId));
            }
            if (!productIds.insert(product->productId).second) {
                return Bad("product " + std::to_string(product->productId) + " is listed twice");
            }
            catalogue.m_products.push_back(*product);
        }
    }

    if (json.contains("product_sets")) {
        auto sets = base::JsonReader::GetArray(json, "product_sets");
        if (!sets) return Bad(sets.error().message);
        std::set<std::int32_t> setIds;
        for (const auto& entry : **sets) {
            auto set = wire::DbProductSet::FromJson(entry);
            if (!set) return Bad("product set: " + set.error().message);
            // A price of 0 is allowed.
            if (set->price < 0)
                return Bad("product set " + std::to_string(set->setId) + " has a negative price");
            // Only the existence of each product is checked, so a set may name the same product
            // twice.
            for (auto productId : set->productIds) {
                if (!productIds.count(productId)) {
                    return Bad("product set " + std::to_string(set->setId) +
                               " names unknown product " + std::to_string(productId));
                }
            }
            if (!setIds.insert(set->setId).second) {
                return Bad("product set " + std::to_string(set->setId) + " is listed twice");
            }
            catalogue.m_productSets.push_back(*set);
        }
    }

    if (json.contains("starting_gift")) {
        auto gift = base::JsonReader::GetArray(json, "starting_gift");
        if (!gift) return Bad(gift.error().message);
        std::set<std::int32_t> giftIds;
        for (const auto& entry : **gift) {
            auto element = wire::DbElement::FromJson(entry);
            if (!element) return Bad("starting gift: " + element.error().message);
            // The insert stands last because || stops at the first true condition: an id is
            // recorded only once it is known and its count is positive. A count of 0 is refused
            // too.
            if (!elementIds.count(element->elementId) || element->count <= 0 ||
                !giftIds.insert(element->elementId).second) {
                return Bad("starting gift entry for element " + std::to_string(element->elementId) +
                           " must name a known element once with a positive count");
            }
            catalogue.m_startingGift.push_back(*element);
        }
    }
    return catalogue;
}

// Searches the list from the front and returns null for an unknown id. The pointer leads into the
// catalogue's own vector, so it is valid only while that catalogue lives and its list is
// unchanged. The two lookups below work the same way.
const Catalogue::Element* Catalogue::FindElement(std::int32_t elementId) const {
    for (const auto& element : m_elements) {
        if (element.elementId == elementId) return &element;
    }
    return nullptr;
}

const wire::DbProduct* Catalogue::FindProduct(std::int32_t productId) const {
    for (const auto& product : m_products) {
        if (product.productId == productId) return &product;
    }
    return nullptr;
}

const wire::DbProductSet* Catalogue::FindProductSet(std::int32_t setId) const {
    for (const auto& set : m_productSets) {
        if (set.setId == setId) return &set;
    }
    return nullptr;
}

}  // namespace server
