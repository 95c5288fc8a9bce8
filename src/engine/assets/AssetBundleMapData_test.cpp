/*
 * Checks AssetBundleMapData::Parse and ToText on JSON texts held in the source, so no file is
 * read. One test parses a full map, compares both lists and sends it through text and back;
 * another parses an empty object. A parameterised suite feeds in malformed texts and checks the
 * error code together with a fragment of the message.
 */
#include "engine/assets/AssetBundleMapData.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Two entries share one assetPath and both must survive, which a container keyed by path would
// lose. The extra keys "note" and "x" must not make parsing fail, and 2147483647, the largest
// signed 32-bit value, must be accepted.
TEST(AssetBundleMapDataTest, ReadsBothListsInOrderKeepingRepeats) {
    auto map = AssetBundleMapData::Parse(R"({
        "note": "ignored",
        "assetPathReverseLookupList": [
            {"assetPath": "Assets/Pictures/Chara/Zaz_Beast_MyPage.png", "assetBundleName": "chara_zaz"},
            {"assetPath": "Assets/Pictures/Chara/Zaz_Beast_MyPage.png", "assetBundleName": "other"},
            {"assetPath": "Assets/Pictures/Bg/MyPageBg-Noon.jpg", "assetBundleName": "mypage_bg", "x": 1}
        ],
        "assetBundleSizeList": [
            {"assetBundleName": "chara_zaz", "assetBundleSize": 123456},
            {"assetBundleName": "mypage_bg", "assetBundleSize": 2147483647}
        ]})",
                                         "AssetBundleMap.json");
    ASSERT_TRUE(map.ok()) << map.error().message;
    using Path = AssetBundleMapData::AssetPathEntry;
    using Size = AssetBundleMapData::BundleSizeEntry;
    EXPECT_EQ(map->assetPathReverseLookupList,
              (std::vector<Path>{{"Assets/Pictures/Chara/Zaz_Beast_MyPage.png", "chara_zaz"},
                                 {"Assets/Pictures/Chara/Zaz_Beast_MyPage.png", "other"},
                                 {"Assets/Pictures/Bg/MyPageBg-Noon.jpg", "mypage_bg"}}));
    EXPECT_EQ(map->assetBundleSizeList,
              (std::vector<Size>{{"chara_zaz", 123456}, {"mypage_bg", 2147483647}}));

    // Written back and read again, nothing changes.
    auto again = AssetBundleMapData::Parse(map->ToText(), "again");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->assetPathReverseLookupList, map->assetPathReverseLookupList);
    EXPECT_EQ(again->assetBundleSizeList, map->assetBundleSizeList);
}

// An absent list counts as empty, whereas a list key holding another type is an error, as the
// ListNotAList case expects.
TEST(AssetBundleMapDataTest, MissingListsAreEmpty) {
    auto map = AssetBundleMapData::Parse("{}", "empty");
    ASSERT_TRUE(map.ok());
    EXPECT_TRUE(map->assetPathReverseLookupList.empty());
    EXPECT_TRUE(map->assetBundleSizeList.empty());
}

// One malformed input. `mentions` is a substring the error message must contain, so the rest of
// the wording can change without breaking the test.
struct BadMapCase {
    const char* name;
    const char* text;
    base::Error::Code code;
    const char* mentions;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadMapCase.
void PrintTo(const BadMapCase& c, std::ostream* os) { *os << c.name; }

class BadMapTest : public testing::TestWithParam<BadMapCase> {};

TEST_P(BadMapTest, GivesAClearError) {
    auto map = AssetBundleMapData::Parse(GetParam().text, "AssetBundleMap.json");
    ASSERT_FALSE(map.ok());
    EXPECT_EQ(map.error().code, GetParam().code);
    EXPECT_NE(map.error().message.find(GetParam().mentions), std::string::npos)
        << map.error().message;
}

// In SizeAsText the first entry is valid, so the message must name index 1, not 0.
// SizeBeyond32Bits uses 4294967296, one more than the largest unsigned 32-bit value. The names
// returned by the lambda become part of the test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadMapTest,
    testing::Values(
        BadMapCase{"NotJson", "{\"assetBundleSizeList\": [", base::Error::Code::ParseError,
                   "AssetBundleMap.json"},
        BadMapCase{"NotAnObject", "[1,2]", base::Error::Code::BadData, "not a JSON object"},
        BadMapCase{"ListNotAList", R"({"assetBundleSizeList": 3})", base::Error::Code::BadData,
                   "assetBundleSizeList"},
        BadMapCase{"PathWithoutBundle", R"({"assetPathReverseLookupList": [{"assetPath": "a"}]})",
                   base::Error::Code::BadData, "assetPathReverseLookupList[0]"},
        BadMapCase{"SizeAsText",
                   R"({"assetBundleSizeList": [{"assetBundleName": "a", "assetBundleSize": 1},
                                               {"assetBundleName": "b", "assetBundleSize": "9"}]})",
                   base::Error::Code::BadData, "assetBundleSizeList[1]"},
        BadMapCase{"NegativeSize",
                   R"({"assetBundleSizeList": [{"assetBundleName": "a", "assetBundleSize": -1}]})",
                   base::Error::Code::BadData, "outside"},
        BadMapCase{"SizeBeyond32Bits",
                   R"({"assetBundleSizeList": [{"assetBundleName": "a",
                                                "assetBundleSize": 4294967296}]})",
                   base::Error::Code::BadData, "outside"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
