// The sample game's tables as shipped in content/tables: they load cleanly, agree with each
// other and with the server's catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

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

namespace fs = std::filesystem;
using CharaId = AppDefine::CharaId;
using CharaState = AppDefine::CharaState;
using ItemType = ItemDataManager::ItemType;
using ElementType = ElementTable::EElementType;

// CharaId::None is left out, because the checks below expect endings, tickets and pictures for
// each entry.
constexpr CharaId Characters[] = {CharaId::Diruvo, CharaId::Rudizu, CharaId::Zaz};
constexpr CharaState States[] = {CharaState::Beast, CharaState::Human};

// Loads the content tables through the managers themselves. GoogleTest builds a new fixture for
// each test, so every test starts with freshly loaded tables. Members are built in the order they
// are declared: content folder, log, scene, then the references to the managers.
class SampleTablesTest : public ::testing::Test {
protected:
    // Each manager that a test reaches through instance() has to be added here; a new table needs
    // its component in this list before its instance can be used.
    SampleTablesTest()
        : system([](engine::Scene& scene) {
              engine::GameObject& tables = scene.CreateRoot("Tables");
              tables.AddComponent<ElementTableManager>();
              tables.AddComponent<EndingDataManager>();
              tables.AddComponent<StillDataManager>();
              tables.AddComponent<StampDataManager>();
              tables.AddComponent<ItemDataManager>();
              tables.AddComponent<ShopDataManager>();
              tables.AddComponent<CharacterImageManager>();
              tables.AddComponent<AssetPathTableManager>();
              tables.AddComponent<InitialItemTableManager>();
          }) {}

    // Declared first: the folders must be set before the scene wakes its managers.
    struct SourceContent {
        // The member app is built before this body runs, so the content folder is set by the time
        // content is complete.
        SourceContent() { app.UseContent(TOBIRUNE_SOURCE_DIR "/content"); }
        testing::TemporaryApplication app;
    } content;
    // Declared before the scene so that it exists while the tables load and can catch what the
    // managers report.
    base::CapturingLogSink log;
    testing::SystemScene system;

    // These dereference instance(), so they must stay below system, whose construction creates the
    // managers.
    const ElementTableManager& elements = *ElementTableManager::instance();
    const ItemDataManager& items = *ItemDataManager::instance();
    const AssetPathTableManager& assets = *AssetPathTableManager::instance();
};

// The content file behind an asset path ("Assets/Pictures/…" lives under content/pictures/).
bool AssetExists(const AssetPathTable::Data& row) {
    const std::string root = "Assets/Pictures/";
    // A path outside the pictures root counts as missing, which makes the calling check fail. The
    // root keeps its trailing slash so that the remainder is relative: Assets/Pictures/a/b.png
    // becomes a/b.png under content/pictures.
    if (!row.assetPath.starts_with(root)) return false;
    return fs::exists(fs::path(TOBIRUNE_SOURCE_DIR "/content/pictures") /
                      row.assetPath.substr(root.size()));
}

// Loading has already happened in the fixture's constructor, so the log holds its messages before
// the body starts.
TEST_F(SampleTablesTest, LoadWithoutErrors) {
    EXPECT_FALSE(log.Contains("", base::Log::Level::Error)) << log.Joined();
    EXPECT_EQ(elements.Get(1248)->type, ElementType::Time);
    // The same id is looked for among the use elements of Time items in the next test.
    EXPECT_EQ(elements.Get(1035662088)->type, ElementType::Time);
    EXPECT_EQ(elements.Get(1054629592)->type, ElementType::Favorability);
}

TEST_F(SampleTablesTest, ItemsOfEveryKindCountedByItemElements) {
    // For these two types the value is the number of points, so this asks for a 5-point gift for
    // each form.
    for (ItemType type : {ItemType::FavorabilityBeast, ItemType::FavorabilityHuman}) {
        EXPECT_NE(items.GetItemData(type, 5), nullptr);
    }
    // Time items hold seconds: 3600 is one hour and 3 * 3600 = 10800 is three hours.
    EXPECT_NE(items.GetItemData(ItemType::Time, 3600), nullptr);
    EXPECT_NE(items.GetItemData(ItemType::Time, 3 * 3600), nullptr);
    for (CharaId chara : Characters) {
        // A ticket's value is the CharaId number, so the ticket for Rudizu is the one with value
        // 2.
        const auto* ticket = items.GetItemData(ItemType::AfterStoryTicket, static_cast<int>(chara));
        ASSERT_NE(ticket, nullptr);
        EXPECT_TRUE(items.IsNotConsumeItem(ticket->id));
    }
    std::set<int> ids;
    for (const auto& item : items.itemDataList()) {
        // The manager keeps duplicate rows and finds only the first, so a repeated id would hide
        // the later item. insert reports false in second for an id already seen.
        EXPECT_TRUE(ids.insert(item.id).second) << item.id;
        const auto* counter = elements.Get(item.numElementId);
        // Stops the test here, because the next check dereferences the counter. It also means that
        // each sample item needs a counting element of its own.
        ASSERT_NE(counter, nullptr) << item.id;
        EXPECT_EQ(counter->type, ElementType::Item);
        // Elements sent on use must exist in the element table too, whatever their type.
        for (const auto& use : item.useElements) EXPECT_NE(elements.Get(use.elementId), nullptr);
        if (item.type == ItemType::Time) {
            // The carried-over element is where a skip's surplus goes.
            bool carries = false;
            // One matching element is enough; the others in the list may have different ids.
            for (const auto& use : item.useElements) carries |= use.elementId == 1035662088;
            EXPECT_TRUE(carries) << item.id;
        }
        // The icon column holds an asset key, so it goes through the asset table first and only
        // the resulting path is looked for on disk.
        const auto* icon = assets.Get(item.icon);
        ASSERT_NE(icon, nullptr) << item.icon;
        EXPECT_TRUE(AssetExists(*icon)) << icon->assetPath;
    }
}

TEST_F(SampleTablesTest, EndingsStillsAndStampsPerCharacter) {
    const auto& endings = *EndingDataManager::instance();
    const auto& stills = *StillDataManager::instance();
    const auto& stamps = *StampDataManager::instance();
    // Indexed by the CharaId number, so slot 0 is a filler and the names must stay in the order of
    // the enumeration.
    const char* names[] = {"", "Diruvo", "Rudizu", "Zaz"};
    for (CharaId chara : Characters) {
        const std::string name = names[static_cast<int>(chara)];
        for (auto [state, stateName] :
             {std::pair{CharaState::Beast, "Beast"}, std::pair{CharaState::Human, "Human"}}) {
            // The label is put together from both names, for example Ending_Zaz_Human. The row's
            // own columns are then compared, so a label attached to the wrong character or form is
            // noticed.
            const auto* ending = endings.Get("Ending_" + name + "_" + stateName);
            ASSERT_NE(ending, nullptr) << name << stateName;
            EXPECT_EQ(ending->charaId, static_cast<int>(chara));
            EXPECT_EQ(ending->charaState, state);
        }
        EXPECT_NE(stills.Get(static_cast<int>(chara), 0), nullptr) << name;
        EXPECT_NE(stamps.Get(static_cast<int>(chara), 0), nullptr) << name;
    }
    EXPECT_NE(stills.Get(0, 0), nullptr);  // a common still
    EXPECT_NE(stamps.Get(0, 16), nullptr);  // a common stamp, clear of the common stills' bits
    // Ids 1 … N with no gap, so every still is reachable by label, and every picture exists.
    for (int id = 1; stills.Get(id); ++id) {
        const auto* still = stills.Get(id);
        // Compares addresses, not contents: if two stills shared a label, the look-up would return
        // one row and the check would fail for the other.
        EXPECT_EQ(stills.GetByLabel(still->label), still);
        // The full picture and the thumbnail are separate asset keys, and both must lead to a
        // file.
        for (const std::string& key : {still->stillFileName, still->thumbnailFileName}) {
            const auto* asset = assets.Get(key);
            ASSERT_NE(asset, nullptr) << key;
            EXPECT_TRUE(AssetExists(*asset)) << asset->assetPath;
        }
    }
    // The walk ends at the first id without a row, so stamp ids have to run on from 1 for each
    // stamp to be checked.
    for (int id = 1; stamps.Get(id); ++id) {
        const auto* asset = assets.Get(stamps.Get(id)->icon);
        ASSERT_NE(asset, nullptr) << stamps.Get(id)->icon;
        EXPECT_TRUE(AssetExists(*asset)) << asset->assetPath;
    }
}

TEST_F(SampleTablesTest, CharacterPicturesForEveryFormAndUsage) {
    const auto& pictures = *CharacterImageManager::instance();
    using Usage = CharacterImage::Usage;
    for (CharaId chara : Characters) {
        for (CharaState state : States) {
            // For Rudizu (2) as Human (2) the group is 22, which gives 2201001 for the my page,
            // 2203001 for the photo mode and 2202001 for the profile.
            const int myPage = CharacterImageManager::GetMyPageCharacterImageId(chara, state, 1);
            const int photo = CharacterImageManager::GetPhotoShootCharacterImageId(chara, state, 1);
            const int profile = CharacterImageManager::CreateCharacterImageId(
                CharacterImageManager::GetCharacterGroup(chara, state),
                static_cast<int>(Usage::Profile), 1);
            for (int id : {myPage, photo, profile}) {
                ASSERT_NE(pictures.Get(id), nullptr) << id;
                // The group column repeats what the id already encodes, so the two must agree: id
                // 2201001 needs group 22.
                EXPECT_EQ(pictures.Get(id)->group,
                          CharacterImageManager::GetCharacterGroup(chara, state));
                const auto key = pictures.GetCharacterImageAssetKey(id);
                // An empty optional must not be dereferenced, so the test stops here when the
                // picture has no key.
                ASSERT_TRUE(key.has_value());
                const auto* asset = assets.Get(*key);
                ASSERT_NE(asset, nullptr) << *key;
                EXPECT_TRUE(AssetExists(*asset)) << asset->assetPath;
            }
        }
    }
    for (Usage usage : {Usage::MyPage, Usage::Profile, Usage::PhotoShoot}) {
        for (const auto& row : pictures.GetList(usage)) {
            EXPECT_EQ(row.usage, static_cast<int>(usage));
            // Takes the usage back out of the id: 2203001 % 100000 = 3001, and 3001 / 1000 = 3,
            // which is PhotoShoot.
            EXPECT_EQ(row.id % 100000 / 1000, static_cast<int>(usage)) << row.id;
        }
    }
}

TEST_F(SampleTablesTest, ShopSetsNameAnItemAndStartingItemsAreElements) {
    const auto& shop = *ShopDataManager::instance();
    // An empty table would let the loop below pass without checking a single set.
    ASSERT_FALSE(shop.shopDataList().empty());
    for (const auto& set : shop.shopDataList()) {
        // front() needs at least one element, so a set without products ends the test before the
        // next line.
        ASSERT_FALSE(set.productIds.empty()) << set.setId;
        // Only the first product of a set is looked up; it has to belong to an item.
        EXPECT_NE(items.GetItemDataFromProductId(set.productIds.front()), nullptr) << set.setId;
        const auto* icon = assets.Get(set.icon);
        ASSERT_NE(icon, nullptr) << set.icon;
        EXPECT_TRUE(AssetExists(*icon)) << icon->assetPath;
    }
    const auto gifts = InitialItemTableManager::instance()->GetList();
    // As with the shop, an empty list would make the loop below prove nothing.
    ASSERT_FALSE(gifts.empty());
    for (const auto& gift : gifts) EXPECT_NE(elements.Get(gift.elementId), nullptr);
}

// Compares in one direction: what the catalogue lists must be in the tables with the same values.
// Rows that exist only in the tables are not reported.
TEST_F(SampleTablesTest, AgreeWithTheServersCatalogue) {
    const std::string path = TOBIRUNE_SOURCE_DIR "/content/server/catalogue.json";
    // The skip leaves the test body, so content without a catalogue file is not counted as a
    // failure.
    if (!fs::exists(path)) GTEST_SKIP() << "no server catalogue";
    auto text = ReadTableText(path);
    // Both results are dereferenced further down, so the test stops if reading or parsing fails.
    ASSERT_TRUE(text.ok());
    auto catalogue = base::ParseJson(*text, path);
    ASSERT_TRUE(catalogue.ok()) << catalogue.error().message;

    // The catalogue writes types in lower case, unlike the names the element table accepts, so
    // they are translated here.
    const std::map<std::string, ElementType> types = {{"item", ElementType::Item},
                                                      {"favorability", ElementType::Favorability},
                                                      {"time", ElementType::Time}};
    // A section absent from the catalogue falls back to an empty array, and its loop then does
    // nothing.
    for (const auto& element : catalogue->value("elements", base::Json::array())) {
        const int id = element.value("element_id", 0);
        auto type = types.find(element.value("type", ""));
        // Elements of a type outside the map are passed over and need no row in the table.
        if (type == types.end()) continue;
        const auto* row = elements.Get(id);
        ASSERT_NE(row, nullptr) << "catalogue element " << id;
        EXPECT_EQ(row->type, type->second) << "catalogue element " << id;
    }
    for (const auto& product : catalogue->value("products", base::Json::array())) {
        const auto* item = items.GetItemDataFromProductId(product.value("product_id", 0));
        ASSERT_NE(item, nullptr) << "catalogue product " << product.value("product_id", 0);
        // The element the catalogue names for a product must be the one that counts the matching
        // item, or a purchase and the item's count would refer to different elements.
        EXPECT_EQ(item->numElementId, product.value("element_id", 0));
    }
    const auto& shop = *ShopDataManager::instance();
    for (const auto& set : catalogue->value("product_sets", base::Json::array())) {
        const auto* row = shop.GetShopData(set.value("set_id", 0));
        ASSERT_NE(row, nullptr) << "catalogue set " << set.value("set_id", 0);
        // Vector equality includes the order, so products 1, 2 and 2, 1 would not match.
        EXPECT_EQ(row->productIds, set.value("product_ids", std::vector<std::int32_t>{}));
        EXPECT_EQ(row->price, set.value("price", 0));
    }
    const auto* gifts = InitialItemTableManager::instance();
    for (const auto& gift : catalogue->value("starting_gift", base::Json::array())) {
        const auto* row = gifts->Get(gift.value("element_id", 0));
        ASSERT_NE(row, nullptr) << "starting gift " << gift.value("element_id", 0);
        // The table's value column and the catalogue's count are the same amount under different
        // names.
        EXPECT_EQ(row->value, gift.value("count", 0));
    }
}

}  // namespace
}  // namespace game
