/*
 * Runs the table managers on small JSON files and checks their look-ups, their log messages and
 * the shop merge. Each scene test writes its content files first, then builds a SystemScene whose
 * callback adds the managers, and only then asks for the singletons, because the files must exist
 * when Initialize reads them. A second, parameterized fixture feeds in one broken file per case.
 * The image id test needs no scene, as it calls static functions only.
 */
#include "game/tables/TableManager.h"

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/tables/AssetPathTableManager.h"
#include "game/tables/CharacterImageManager.h"
#include "game/tables/ElementTableManager.h"
#include "game/tables/EndingDataManager.h"
#include "game/tables/InitialItemTableManager.h"
#include "game/tables/ItemDataManager.h"
#include "game/tables/ShopDataManager.h"
#include "game/tables/StampDataManager.h"
#include "game/tables/StillDataManager.h"
#include "game/testing/TableTesting.h"

namespace game {
namespace {

using testing::SystemScene;
using testing::TemporaryApplication;

class TableManagerTest : public ::testing::Test {
protected:
    // A System scene whose stamp, still and shop managers read the given files.
    template <typename Manager>
    static void Add(engine::Scene& scene, std::vector<std::string> files) {
        // The names are set as soon as the component is added, since Initialize loads whatever
        // list is configured when it runs.
        scene.CreateRoot(engine::TypeName<Manager>())
            .template AddComponent<Manager>()
            .SetTableFiles(std::move(files));
    }

    // Fixture members are built before the test body and destroyed after it, so both outlast the
    // SystemScene declared inside each test.
    TemporaryApplication app;
    base::CapturingLogSink log;
};

// Id 1 repeats inside StampA and id 2 repeats across the two files, so five rows leave three in
// the index.
TEST_F(TableManagerTest, FirstRowWithAKeyWinsWithinAndAcrossTables) {
    app.WriteContent("tables/StampA.json", R"([
        {"id": 1, "charaId": 1, "stampId": 0, "label": "first", "icon": "a"},
        {"id": 1, "charaId": 2, "stampId": 5, "label": "second", "icon": "b"},
        {"id": 2, "charaId": 3, "stampId": 1, "label": "two", "icon": "c"}])");
    app.WriteContent("tables/StampB.json", R"([
        {"id": 2, "charaId": 1, "stampId": 9, "label": "shadowed", "icon": "d"},
        {"id": 3, "charaId": 0, "stampId": 2, "label": "three", "icon": "e", "defaultUnlock": true}])");
    SystemScene system([](engine::Scene& scene) {
        // The order of the names matters: StampA is converted first, so its row 2 wins over the
        // one in StampB.
        Add<StampDataManager>(scene, {"StampA.json", "StampB.json"});
    });
    const StampDataManager* stamps = StampDataManager::instance();
    ASSERT_NE(stamps, nullptr);
    ASSERT_NE(stamps->Get(1), nullptr);
    EXPECT_EQ(stamps->Get(1)->label, "first");
    EXPECT_EQ(stamps->Get(2)->label, "two");
    EXPECT_TRUE(stamps->Get(3)->defaultUnlock);
    // The skipped rows are not reachable by any other look-up either.
    EXPECT_EQ(stamps->GetByLabel("second"), nullptr);
    EXPECT_EQ(stamps->GetByIcon("d"), nullptr);
    EXPECT_EQ(stamps->Get(2, 5), nullptr);
    // Row 3 is a common stamp on bit 2. This scene adds no still manager, so no still bit is there
    // to exclude it.
    EXPECT_EQ(stamps->Get(0, 2)->id, 3);
    // A repeated id is not reported, because Convert ignores the result of Add.
    EXPECT_FALSE(log.Contains("", base::Log::Level::Error));
}

// Still ids 32 and -1 lie just past either end of the range, and 31 is the last bit that is
// accepted.
TEST_F(TableManagerTest, StillIdsOutsideTheBitSetAreLeftOutWithoutHidingLaterRows) {
    app.WriteContent("tables/StillData.json", R"([
        {"id": 1, "charaId": 1, "stillId": 0, "label": "A", "stillFileName": "a.png"},
        {"id": 2, "charaId": 1, "stillId": 32, "label": "B", "stillFileName": "b.png"},
        {"id": 3, "charaId": 2, "stillId": -1, "label": "C", "stillFileName": "c.png"},
        {"id": 4, "charaId": 2, "stillId": 31, "label": "D", "stillFileName": "d.png"}])");
    SystemScene system(
        [](engine::Scene& scene) { Add<StillDataManager>(scene, {"StillData.json"}); });
    const StillDataManager* stills = StillDataManager::instance();
    ASSERT_NE(stills, nullptr);
    EXPECT_EQ(stills->Get(2), nullptr);
    EXPECT_EQ(stills->Get(3), nullptr);
    // Row 4 is within reach because the scan limit is two kept rows plus two left out; the kept
    // rows alone would end the scan at id 2.
    EXPECT_EQ(stills->GetByLabel("D")->id, 4);
    EXPECT_EQ(stills->Get(2, 31)->label, "D");
    // Each of the two rejected rows logs its own message.
    EXPECT_EQ(log.Count("outside 0 to 31; left out"), 2u);
}

// Only the still of character 0 counts as common, so the still bits are 0b1. Stamp 1 is common and
// on bit 0, so it is left out; stamp 2 is common but on bit 1, which DiruvoStill does not claim
// because it belongs to character 1.
TEST_F(TableManagerTest, CommonStampsOnACommonStillsBitAreLeftOut) {
    app.WriteContent("tables/StillData.json", R"([
        {"id": 1, "charaId": 0, "stillId": 0, "label": "CommonStill", "stillFileName": "s.png"},
        {"id": 2, "charaId": 1, "stillId": 1, "label": "DiruvoStill", "stillFileName": "d.png"}])");
    app.WriteContent("tables/StampData.json", R"([
        {"id": 1, "charaId": 0, "stampId": 0, "label": "OnTheStill", "icon": "a"},
        {"id": 2, "charaId": 0, "stampId": 1, "label": "Clear", "icon": "b"},
        {"id": 3, "charaId": 1, "stampId": 0, "label": "Diruvos", "icon": "c"}])");
    SystemScene system([](engine::Scene& scene) {
        // The still manager is added first so that it exists when the stamp manager converts its
        // table and asks for the common bits.
        Add<StillDataManager>(scene, {"StillData.json"});
        Add<StampDataManager>(scene, {"StampData.json"});
    });
    const StampDataManager* stamps = StampDataManager::instance();
    ASSERT_NE(stamps, nullptr);
    EXPECT_EQ(stamps->GetByLabel("OnTheStill"), nullptr);
    // A common still's bit 1 is free; a character's stamps have sets of their own.
    EXPECT_EQ(stamps->GetByLabel("Clear")->id, 2);
    EXPECT_EQ(stamps->GetByLabel("Diruvos")->id, 3);
    EXPECT_TRUE(log.Contains("stamp 1 (OnTheStill)", base::Log::Level::Error));
}

// The ids skip 3, so three rows set the limit to 3 while the last row has id 4, one past the end
// of the scan.
TEST_F(TableManagerTest, StillLookUpsScanIdsOneToRowCount) {
    app.WriteContent("tables/StillData.json", R"([
        {"id": 1, "charaId": 1, "stillId": 0, "label": "A", "stillFileName": "a.png"},
        {"id": 2, "charaId": 1, "stillId": 1, "label": "B", "stillFileName": "b.png"},
        {"id": 4, "charaId": 2, "stillId": 0, "label": "D", "stillFileName": "d.png"}])");
    SystemScene system(
        [](engine::Scene& scene) { Add<StillDataManager>(scene, {"StillData.json"}); });
    const StillDataManager* stills = StillDataManager::instance();
    ASSERT_NE(stills, nullptr);
    EXPECT_EQ(stills->GetByLabel("A")->id, 1);
    EXPECT_EQ(stills->GetByLabel("B")->id, 2);
    // Three rows: ids 1 to 3 are scanned, so row 4 is found only by its id.
    EXPECT_EQ(stills->GetByLabel("D"), nullptr);
    EXPECT_EQ(stills->Get(std::string_view("d.png")), nullptr);
    EXPECT_EQ(stills->Get(2, 0), nullptr);
    EXPECT_EQ(stills->Get(1, 1)->label, "B");
    EXPECT_EQ(stills->Get(4)->label, "D");
}

// The table repeats set 2, and the server list repeats it too and adds an unknown set 9, so the
// merge meets duplicates on both sides and a miss.
TEST_F(TableManagerTest, ShopListFollowsTheServersSetsAndPrices) {
    app.WriteContent("tables/ShopData.json", R"([
        {"setId": 1, "name": "one", "price": 100, "productIds": [101]},
        {"setId": 2, "name": "two", "price": 200, "productIds": [102, 103]},
        {"setId": 2, "name": "two again", "price": 250, "productIds": [104]},
        {"setId": 3, "name": "three", "price": 300, "productIds": [105]}])");
    SystemScene system(
        [](engine::Scene& scene) { Add<ShopDataManager>(scene, {"ShopData.json"}); });
    ShopDataManager* shop = ShopDataManager::instance();
    ASSERT_NE(shop, nullptr);
    // Until a server list arrives, the shop shows the table as it is, including the repeated set
    // 2.
    ASSERT_EQ(shop->shopDataList().size(), 4u);

    const std::vector<wire::DbProductSet> sets = {
        {3, 0, 310, {105}}, {9, 0, 900, {}}, {2, 0, 220, {102}}, {2, 0, 230, {102}}};
    shop->SetShopDataFormProductSet(sets);
    // This refers to the manager's own vector, so the checks through it have to come before the
    // next merge replaces the contents.
    const auto& list = shop->shopDataList();
    // Set 9 has no table row and is dropped, which leaves three of the four server sets.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].setId, 3);
    EXPECT_EQ(list[0].price, 310);
    // Both server entries for set 2 take a fresh copy of the first table row with that id.
    EXPECT_EQ(list[1].name, "two");
    EXPECT_EQ(list[1].price, 220);
    EXPECT_EQ(list[2].name, "two");
    EXPECT_EQ(list[2].price, 230);
    // Only the price is taken from the server: its entry gives product 102 alone, yet the copy
    // keeps the table's 102 and 103.
    EXPECT_EQ(list[1].productIds, (std::vector<std::int32_t>{102, 103}));
    // Two entries now share id 2, and the look-up returns the earlier one, at 220 and not 230.
    EXPECT_EQ(shop->GetShopData(2)->price, 220);
    // Set 1 is in the table, but the server did not list it, so the current list has no such
    // entry.
    EXPECT_EQ(shop->GetShopData(1), nullptr);

    // Prices of one merge never leak into the next: copies are made from the table again.
    shop->SetShopDataFormProductSet(std::vector<wire::DbProductSet>{{1, 0, 1, {}}});
    ASSERT_EQ(shop->shopDataList().size(), 1u);
    EXPECT_EQ(shop->GetShopData(1)->price, 1);
    // An empty server list empties the shop; it does not bring the table rows back.
    shop->SetShopDataFormProductSet({});
    EXPECT_TRUE(shop->shopDataList().empty());
}

// Unlike the indexed tables, the item list keeps rows with a repeated id, so all three rows stay
// and each look-up returns the earliest match.
TEST_F(TableManagerTest, ItemLookUpsTakeTheFirstMatchWithoutDeduplicating) {
    app.WriteContent("tables/ItemData.json", R"([
        {"id": 1, "type": "Time", "value": 3600, "productId": 103, "numElementId": 2003},
        {"id": 1, "type": 3, "value": 2, "productId": 105, "numElementId": 2012},
        {"id": 2, "type": "AfterStoryTicket", "value": 2, "productId": 106, "numElementId": 2012,
         "useElements": [{"element_id": 2012, "count": -1}]}])");
    SystemScene system(
        [](engine::Scene& scene) { Add<ItemDataManager>(scene, {"ItemData.json"}); });
    const ItemDataManager* items = ItemDataManager::instance();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->itemDataList().size(), 3u);
    EXPECT_EQ(items->GetItemData(1)->productId, 103);
    // The second row gives its type as the number 3 and still answers to AfterStoryTicket, so the
    // column accepts a number or a name. The third row has the same type and value, but the
    // earlier row wins.
    EXPECT_EQ(items->GetItemData(ItemDataManager::ItemType::AfterStoryTicket, 2)->productId, 105);
    EXPECT_EQ(items->GetItemDataFromProductId(106)->id, 2);
    // The second and third rows both carry element 2012; the second, with product 105, is
    // returned.
    EXPECT_EQ(items->GetItemDataFromElementId(2012)->productId, 105);
    EXPECT_EQ(items->itemDataList()[2].useElements, (std::vector<wire::DbElement>{{2012, -1}}));
    EXPECT_FALSE(items->itemDataList()[0].explainDebug.has_value());
    EXPECT_FALSE(items->IsNotConsumeItem(1));  // the first row with id 1 is a time item
    EXPECT_TRUE(items->IsNotConsumeItem(2));
    // An id that no row has answers false.
    EXPECT_FALSE(items->IsNotConsumeItem(99));
}

TEST(CharacterImageIdTest, FollowsTheIdRule) {
    using CharaId = AppDefine::CharaId;
    using CharaState = AppDefine::CharaState;
    // The character supplies the tens and the state the units: Rudizu as human gives 22, and Zaz
    // as beast gives 31 below.
    EXPECT_EQ(CharacterImageManager::GetCharacterGroup(CharaId::Rudizu, CharaState::Human), 22);
    // The id is two digits of group, two for the middle part and three for the last: 22, 01 and
    // 005 make 2201005.
    EXPECT_EQ(CharacterImageManager::CreateCharacterImageId(22, 1, 5), 2201005);
    EXPECT_EQ(
        CharacterImageManager::GetMyPageCharacterImageId(CharaId::Rudizu, CharaState::Human, 5),
        2201005);
    // Photo-shoot ids have 03 in the middle where the my-page ids have 01, so the parts here are
    // 31, 03 and 002.
    EXPECT_EQ(
        CharacterImageManager::GetPhotoShootCharacterImageId(CharaId::Zaz, CharaState::Beast, 2),
        3103002);
    // Each part is reduced to its width.
    EXPECT_EQ(CharacterImageManager::CreateCharacterImageId(131, 104, 1007), 3104007);
}

// One way for a table file to fail: `name` becomes the suffix of the test name, `text` the content
// of ElementTable.json, and `logged` a fragment of the error that tells which check rejected the
// file.
struct BrokenFileCase {
    const char* name;
    const char* text;  // null: no file at all
    const char* logged;
};

class BrokenTableFileTest : public ::testing::TestWithParam<BrokenFileCase> {
protected:
    TemporaryApplication app;
    base::CapturingLogSink log;
};

TEST_P(BrokenTableFileTest, LogsTheFileAndAnswersNothing) {
    const BrokenFileCase& broken = GetParam();
    // With a null text nothing is written, so the file is absent and opening it fails.
    if (broken.text) app.WriteContent("tables/ElementTable.json", broken.text);
    app.WriteContent("tables/StampData.json", R"([{"id": 1, "icon": "kept"}])");
    SystemScene system([](engine::Scene& scene) {
        // No file names are set here, so the manager loads its default list.
        scene.CreateRoot("Tables").AddComponent<ElementTableManager>();
        // Stamp 1 exists only in the second file, so finding it below proves that loading went on
        // after the first.
        scene.CreateRoot("Stamps").AddComponent<StampDataManager>().SetTableFiles(
            {"ElementTable.json", "StampData.json"});
    });
    const ElementTableManager* elements = ElementTableManager::instance();
    ASSERT_NE(elements, nullptr);
    // In the RowNotAnObject case the row with 1248 is well formed, but ParseRows returns an error
    // for the whole file, so even that row is not found.
    EXPECT_EQ(elements->Get(1248), nullptr);
    EXPECT_EQ(elements->Get(std::string_view("TimeDataIntervalTime")), nullptr);
    EXPECT_TRUE(elements->GetList().empty());
    EXPECT_TRUE(log.Contains("ElementTable.json", base::Log::Level::Error)) << log.Joined();
    EXPECT_TRUE(log.Contains(broken.logged, base::Log::Level::Error)) << log.Joined();
    // A bad file in a list costs only its own rows.
    ASSERT_NE(StampDataManager::instance()->Get(1), nullptr);
    EXPECT_EQ(StampDataManager::instance()->Get(1)->icon, "kept");
}

// The cases follow the loader's checks in order: opening the file, parsing the JSON, requiring an
// array, requiring objects as rows, and reading the columns. Rows are counted from 0, so "row 1"
// is the second element, the 7. The value 4294967296 is 2 to the power 32, one more than 32 bits
// can hold.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenTableFileTest,
    ::testing::Values(
        BrokenFileCase{"Missing", nullptr, "cannot be read"},
        BrokenFileCase{"Empty", "", "malformed"},
        BrokenFileCase{"NotJson", "[{\"elementId\": 1248,", "malformed"},
        BrokenFileCase{"NotAnArray", R"({"elementId": 1248})", "JSON array"},
        BrokenFileCase{"RowNotAnObject", R"([{"elementId": 1248}, 7])", "row 1"},
        BrokenFileCase{"WrongColumnType", R"([{"elementId": "1248"}])", "\"elementId\""},
        BrokenFileCase{"IntegerTooLarge", R"([{"elementId": 4294967296}])", "32-bit"},
        BrokenFileCase{"UnknownEnumName", R"([{"elementId": 1248, "type": "Coins"}])", "\"type\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
