/*
 * Exercises BundleLayout::Parse and SourceOf on JSON held in the tests, without touching a file.
 * One test reads a valid layout and checks the order, defaults and path mapping it yields; a
 * parameterized test feeds broken layouts and looks for a telling phrase in the error. The name
 * "bundles.json" is passed only as the label that errors must repeat.
 */
#include "bundle-builder/BundleLayout.h"

#include <gtest/gtest.h>

namespace bundlebuilder {
namespace {

TEST(BundleLayoutTest, ReadsSetsInOrderWithDefaultsAndLongestRootFirst) {
    // Neither version nor buildTarget is given, so the member initializers must survive parsing.
    // The shorter root is written first, which would expose a lookup that stops at the first
    // match.
    auto layout = BundleLayout::Parse(R"({
        "assetRoots": {"Assets/": "misc/", "Assets/Pictures/": "pictures/"},
        "sets": {"InGame": [{"name": "story", "assets": ["Assets/Scenario/a.tsv"]}],
                 "OutGame": [{"name": "b", "assets": ["Assets/Pictures/x.png"]},
                             {"name": "a", "assets": ["Assets/Pictures/y.png"],
                              "dependencies": ["b"]}]}})",
                                      "bundles.json");
    ASSERT_TRUE(layout.ok()) << layout.error().message;
    EXPECT_EQ(layout->version, "1.0");
    EXPECT_EQ(layout->buildTarget, "Android");
    ASSERT_EQ(layout->bundles(BundleLayout::Set::OutGame).size(), 2u);
    // "b" stays ahead of "a": bundles keep the order of the text and are not sorted by name.
    EXPECT_EQ(layout->bundles(BundleLayout::Set::OutGame)[0].name, "b");
    EXPECT_EQ(layout->bundles(BundleLayout::Set::OutGame)[1].dependencies,
              std::vector<std::string>{"b"});
    EXPECT_EQ(layout->bundles(BundleLayout::Set::InGame)[0].name, "story");
    // Both roots are prefixes of this path; taking "Assets/" would give
    // misc/Pictures/Chara/Zaz.png instead.
    EXPECT_EQ(layout->SourceOf("Assets/Pictures/Chara/Zaz.png"), "pictures/Chara/Zaz.png");
    EXPECT_EQ(layout->SourceOf("Assets/Scenario/a.tsv"), "misc/Scenario/a.tsv");
    EXPECT_EQ(layout->SourceOf("Other/x.png"), "");
}

struct BadLayoutCase {
    const char* name;
    const char* text;
    // A fragment of the expected error, so the rest of the wording can change without breaking the
    // case.
    const char* mentions;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// struct.
void PrintTo(const BadLayoutCase& c, std::ostream* os) { *os << c.name; }

class BadLayoutTest : public testing::TestWithParam<BadLayoutCase> {};

TEST_P(BadLayoutTest, IsRefusedWithTheItemNamed) {
    auto layout = BundleLayout::Parse(GetParam().text, "bundles.json");
    // Fatal, because the checks below read error(), which belongs to a refused layout.
    ASSERT_FALSE(layout.ok());
    EXPECT_NE(layout.error().message.find(GetParam().mentions), std::string::npos)
        << layout.error().message;
    EXPECT_NE(layout.error().message.find("bundles.json"), std::string::npos);
}

// The case names become part of the test names, so they must be unique and hold only characters
// GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayoutTest,
    testing::Values(
        BadLayoutCase{"NotJson", "{", "malformed"},
        BadLayoutCase{"NoRoots", R"({"sets": {}})", "assetRoots"},
        BadLayoutCase{"RootWithoutSlash", R"({"assetRoots": {"Assets": "pictures/"}, "sets": {}})",
                      "ending in '/'"},
        BadLayoutCase{"RootLeavingContent",
                      R"({"assetRoots": {"Assets/": "../secret/"}, "sets": {}})", "Assets/"},
        BadLayoutCase{"UpperCaseName",
                      R"({"assetRoots": {"Assets/": "a/"},
                          "sets": {"OutGame": [{"name": "Chara", "assets": ["Assets/x"]}]}})",
                      "valid name"},
        BadLayoutCase{"NameInBothSets",
                      R"({"assetRoots": {"Assets/": "a/"},
                          "sets": {"OutGame": [{"name": "c", "assets": ["Assets/x"]}],
                                   "InGame": [{"name": "c", "assets": ["Assets/y"]}]}})",
                      "used twice"},
        BadLayoutCase{"NoAssets",
                      R"({"assetRoots": {"Assets/": "a/"},
                          "sets": {"OutGame": [{"name": "c", "assets": []}]}})",
                      "no assets"},
        BadLayoutCase{"AssetOutsideRoots",
                      R"({"assetRoots": {"Assets/": "a/"},
                          "sets": {"OutGame": [{"name": "c", "assets": ["Other/x.png"]}]}})",
                      "under no asset root"},
        BadLayoutCase{"WildcardInFolder",
                      R"({"assetRoots": {"Assets/": "a/"},
                          "sets": {"OutGame": [{"name": "c", "assets": ["Assets/*/x.png"]}]}})",
                      "last segment"},
        BadLayoutCase{"BadVersion",
                      R"({"version": "../1.0", "assetRoots": {"Assets/": "a/"}, "sets": {}})",
                      "version"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bundlebuilder
