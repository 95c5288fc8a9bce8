/*
 * Checks the catalogue reader from two sides: small hand-written JSON texts that must be refused,
 * and the repository's own catalogue.json, which must load and agree with the game's master
 * tables. The second test builds its paths from TOBIRUNE_SOURCE_DIR and is skipped when
 * ElementTable.json is absent. Table rows are read through ReadJson and looked up by id in the
 * loaded catalogue.
 */
#include "server/api/Catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace server {
namespace {

// Parsing has exceptions turned off by the last argument, so a missing or malformed file yields a
// discarded value instead of a throw; is_array() is false for such a value.
base::Json ReadJson(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return base::Json::parse(text.str(), nullptr, false);
}

TEST(CatalogueTest, RefusesBrokenReferences) {
    struct Case {
        const char* why;
        const char* json;
    };
    // Each text must itself be valid JSON, which the ASSERT in the loop secures, so that a refusal
    // can only come from FromJson.
    const Case cases[] = {
        {"unknown type", R"({"elements":[{"element_id":1,"type":"gem"}]})"},
        {"element twice",
         R"({"elements":[{"element_id":1,"type":"item"},{"element_id":1,"type":"item"}]})"},
        {"product of unknown element",
         R"({"elements":[],"products":[{"product_id":1,"element_id":9,"count":1}]})"},
        {"set of unknown product",
         R"({"elements":[],"product_sets":[{"set_id":1,"product_type":0,"price":1,"product_ids":[4]}]})"},
        {"negative price",
         R"({"elements":[],"product_sets":[{"set_id":1,"product_type":0,"price":-1,"product_ids":[]}]})"},
        {"gift of nothing",
         R"({"elements":[{"element_id":1,"type":"item"}],"starting_gift":[{"element_id":1,"count":0}]})"},
        {"no elements", R"({"products":[]})"},
    };
    for (const auto& c : cases) {
        auto json = base::ParseJson(c.json);
        ASSERT_TRUE(json.ok()) << c.why;
        EXPECT_FALSE(Catalogue::FromJson(*json).ok()) << c.why;
    }
    EXPECT_FALSE(Catalogue::Load("/nonexistent/catalogue.json").ok());
}

// The shipped catalogue must agree with the game's master tables: the same elements and kinds,
// a product for every item's product id, the shop's sets with their prices, and the initial
// items as the starting gift.
TEST(CatalogueTest, ShippedCatalogueMatchesTheMasterTables) {
    const std::string root = TOBIRUNE_SOURCE_DIR;
    auto catalogue = Catalogue::Load(root + "/content/server/catalogue.json");
    ASSERT_TRUE(catalogue.ok()) << catalogue.error().message;
    const std::string tables = root + "/content/tables/";
    // The catalogue has already been loaded at this point, so a broken catalogue.json fails the
    // test even where the tables are absent.
    if (!std::filesystem::exists(tables + "ElementTable.json")) {
        GTEST_SKIP() << "no master tables in " << tables;
    }

    const auto elements = ReadJson(tables + "ElementTable.json");
    ASSERT_TRUE(elements.is_array());
    // Equal sizes together with a successful lookup of each row mean that neither side holds an
    // element the other lacks, as long as the table repeats no id.
    ASSERT_EQ(elements.size(), catalogue->elements().size());
    for (const auto& row : elements) {
        const auto* element = catalogue->FindElement(row["elementId"].get<int>());
        ASSERT_NE(element, nullptr) << row.dump();
        // The at() below throws on a type name outside these four, so a new kind in the table
        // fails the test.
        const std::map<std::string, Catalogue::ElementType> types = {
            {"None", Catalogue::ElementType::None},
            {"Favorability", Catalogue::ElementType::Favorability},
            {"Time", Catalogue::ElementType::Time},
            {"Item", Catalogue::ElementType::Item}};
        EXPECT_EQ(element->type, types.at(row["type"].get<std::string>())) << row.dump();
    }

    // Checked in one direction only: each item needs a product of the same element, while the
    // catalogue may hold further products.
    const auto items = ReadJson(tables + "ItemData.json");
    for (const auto& item : items) {
        const auto* product = catalogue->FindProduct(item["productId"].get<int>());
        ASSERT_NE(product, nullptr) << item.dump();
        EXPECT_EQ(product->elementId, item["numElementId"].get<int>()) << item.dump();
    }

    const auto shop = ReadJson(tables + "ShopData.json");
    for (const auto& row : shop) {
        const auto* set = catalogue->FindProductSet(row["setId"].get<int>());
        ASSERT_NE(set, nullptr) << row.dump();
        EXPECT_EQ(set->price, row["price"].get<int>()) << row.dump();
        EXPECT_EQ(set->productIds, row["productIds"].get<std::vector<std::int32_t>>())
            << row.dump();
    }
    EXPECT_EQ(catalogue->productSets().size(), shop.size());

    std::vector<wire::DbElement> gift;
    for (const auto& row : ReadJson(tables + "InitialItemTable.json")) {
        // Rows with a value of 0 or less are left out because gift amounts must be positive. The
        // vectors are compared in order, so the catalogue must list its gift in table order.
        if (row["value"].get<int>() > 0) gift.push_back({row["elementId"], row["value"]});
    }
    EXPECT_EQ(catalogue->startingGift(), gift);
}

}  // namespace
}  // namespace server
