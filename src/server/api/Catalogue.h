#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"
#include "wire/DbElement.h"
#include "wire/DbProduct.h"
#include "wire/DbProductSet.h"

namespace server {

// What the server knows of the game: the element kinds (which range rules apply), the shop's
// products and product sets, and the starting gift.
class Catalogue {
public:
    enum class ElementType { None, Favorability, Time, Item, Num };

    struct Element {
        std::int32_t elementId = 0;
        ElementType type = ElementType::None;
    };

    // Reads a catalogue file; the error names the file and what is wrong with it.
    static base::Result<Catalogue> Load(const std::string& path);
    // Checks every reference: products name known elements, sets name known products, gift
    // amounts are positive, and no id appears twice.
    static base::Result<Catalogue> FromJson(const base::Json& json);

    const std::vector<Element>& elements() const { return m_elements; }
    const std::vector<wire::DbProduct>& products() const { return m_products; }
    const std::vector<wire::DbProductSet>& productSets() const { return m_productSets; }
    const std::vector<wire::DbElement>& startingGift() const { return m_startingGift; }

    const Element* FindElement(std::int32_t elementId) const;
    const wire::DbProduct* FindProduct(std::int32_t productId) const;
    const wire::DbProductSet* FindProductSet(std::int32_t setId) const;

    static constexpr std::int32_t IntervalTimeId = 1248;
    static constexpr std::int32_t CarryOverTimeId = 1035662088;
    static constexpr std::int32_t FavorabilityId = 1054629592;

private:
    std::vector<Element> m_elements;
    std::vector<wire::DbProduct> m_products;
    std::vector<wire::DbProductSet> m_productSets;
    std::vector<wire::DbElement> m_startingGift;
};

}  // namespace server
