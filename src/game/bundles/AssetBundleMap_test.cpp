/*
 * Runs JSON text through the parser and the conversion, then checks the lookups and totals that
 * come out. One case covers duplicate keys, leftover entries and name reduction; the other covers
 * a document with no lists.
 */
#include "game/bundles/AssetBundleMap.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(AssetBundleMapTest, FirstEntryWinsAndSizesGoByBareName) {
    auto data = engine::AssetBundleMapData::Parse(R"({
        "assetPathReverseLookupList": [
            {"assetPath": "Assets/A.png", "assetBundleName": "first"},
            {"assetPath": "Assets/A.png", "assetBundleName": "second"},
            {"assetPath": "Assets/b.png", "assetBundleName": "first"}],
        "assetBundleSizeList": [
            {"assetBundleName": "first", "assetBundleSize": 1048576},
            {"assetBundleName": "first", "assetBundleSize": 7},
            {"assetBundleName": "second", "assetBundleSize": 524288}],
        "somethingElse": 1})",
                                                  "test map");
    ASSERT_TRUE(data.ok()) << data.error().message;
    AssetBundleMap map;
    // Put in before the conversion, so that its absence afterwards shows the maps were cleared and
    // not merely added to.
    map.AddAssetPathReverseLookupMap("Assets/Old.png", "old");
    map.ConvertJsonToDictionary(*data);

    EXPECT_EQ(map.GetAssetBundleName("Assets/A.png"), "first");
    EXPECT_EQ(map.GetAssetBundleName("Assets/b.png"), "first");
    // Exact, case-sensitive keys; the old contents are gone.
    EXPECT_EQ(map.GetAssetBundleName("Assets/B.png"), std::nullopt);
    EXPECT_EQ(map.GetAssetBundleName("Assets/Old.png"), std::nullopt);

    EXPECT_EQ(map.GetAssetBundleSize("first"), 1048576);
    // The folder and extension are cut off before the lookup, leaving "second".
    EXPECT_EQ(map.GetAssetBundleSize("some/dir/second.bundle"), 524288);
    EXPECT_EQ(map.GetAssetBundleSize("third"), 0);
    // 1048576 + 524288; the repeated "first" entry of 7 bytes adds nothing. Divided by 1048576
    // this is the 1.5 below.
    EXPECT_EQ(map.GetDownloadAssetBundleSizeInByte(), 1572864);
    EXPECT_FLOAT_EQ(map.GetDownloadAssetBundleSizeInMB(), 1.5f);
}

TEST(AssetBundleMapTest, MissingListsAreEmpty) {
    // An object without either list still parses, and converting it leaves both maps empty, so the
    // total is 0.
    auto data = engine::AssetBundleMapData::Parse("{}", "empty map");
    ASSERT_TRUE(data.ok());
    AssetBundleMap map;
    map.ConvertJsonToDictionary(*data);
    EXPECT_EQ(map.assetPathCount(), 0u);
    EXPECT_EQ(map.GetDownloadAssetBundleSizeInByte(), 0);
}

}  // namespace
}  // namespace game
