/*
 * Tests the manifest from three sides: Make computing recursive lists and refusing bad input, a
 * round trip through ToJson, a written bundle and FromBundle, and FromJson refusing malformed
 * JSON. The refusals of FromJson are table-driven, each row being a name and a JSON text that
 * parses but breaks a rule. Expected lists are compared with their order, since the order of
 * dependencies is part of the result.
 */
#include "engine/assets/BundleManifest.h"

#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleWriter.h"

namespace engine {
namespace {

using Names = std::vector<std::string>;

// Each is 32 lowercase hexadecimal characters, as FromJson demands when a manifest is read back.
// They all differ, so a hash given to the wrong bundle would show.
const std::string HashA = "0123456789abcdef0123456789abcdef";
const std::string HashB = "fedcba9876543210fedcba9876543210";
const std::string HashC = "00000000000000000000000000000001";
const std::string HashD = "00000000000000000000000000000002";

// Covers a shared dependency, a chain of three levels and a name that is not listed.
TEST(BundleManifestTest, ComputesRecursiveDependenciesDependenciesFirst) {
    // chara needs ui and common; ui needs common; common needs nothing.
    auto manifest = BundleManifest::Make({{"chara", HashA, {"ui", "common"}, {}},
                                          {"ui", HashB, {"common"}, {}},
                                          {"common", HashC, {}, {}},
                                          {"still", HashD, {"chara"}, {}}});
    ASSERT_TRUE(manifest.ok()) << manifest.error().message;
    // Bundles stay in the order given to Make; only the dependency lists are sorted by need.
    EXPECT_EQ(manifest->GetAllAssetBundles(), (Names{"chara", "ui", "common", "still"}));
    EXPECT_EQ(manifest->GetDirectDependencies("chara"), (Names{"ui", "common"}));
    // The direct list says ui before common, yet common comes first here because ui needs it.
    EXPECT_EQ(manifest->GetAllDependencies("chara"), (Names{"common", "ui"}));
    // still names only chara, so common and ui arrive through the recursion. common is needed by
    // both chara and ui but appears once.
    EXPECT_EQ(manifest->GetAllDependencies("still"), (Names{"common", "ui", "chara"}));
    EXPECT_TRUE(manifest->GetAllDependencies("common").empty());
    EXPECT_EQ(manifest->GetAssetBundleHash("ui"), HashB);
    EXPECT_FALSE(manifest->GetAssetBundleHash("absent").has_value());
    // An unlisted name gives an empty list, while its hash above is an empty optional.
    EXPECT_TRUE(manifest->GetAllDependencies("absent").empty());
}

// Make reports these failures through its result, and the messages are checked for the names a
// reader needs to find the mistake.
TEST(BundleManifestTest, RefusesCyclesAndUnknownDependencies) {
    auto cycle = BundleManifest::Make(
        {{"a", HashA, {"b"}, {}}, {"b", HashB, {"c"}, {}}, {"c", HashC, {"a"}, {}}});
    ASSERT_FALSE(cycle.ok());
    // The walk starts at the first entry, a, and closes the circle when c leads back to it, so the
    // message begins and ends with a.
    EXPECT_NE(cycle.error().message.find("a -> b -> c -> a"), std::string::npos)
        << cycle.error().message;

    auto unknown = BundleManifest::Make({{"a", HashA, {"ghost"}, {}}});
    ASSERT_FALSE(unknown.ok());
    EXPECT_NE(unknown.error().message.find("ghost"), std::string::npos);

    // The hashes differ, which shows that the name alone decides what counts as a duplicate.
    EXPECT_FALSE(BundleManifest::Make({{"a", HashA, {}, {}}, {"a", HashB, {}, {}}}).ok());
}

// Follows the full way of a manifest: made, dumped as text, packed into an archive, opened and
// parsed again.
TEST(BundleManifestTest, TravelsInsideTheManifestBundle) {
    auto made = BundleManifest::Make({{"ui", HashB, {"common"}, {}}, {"common", HashC, {}, {}}});
    ASSERT_TRUE(made.ok());
    BundleWriter writer;
    const std::string text = base::DumpJson(made->ToJson());
    const auto bytes = AsBytes(text);
    // The entry must carry exactly this name, as FromBundle looks for no other.
    writer.Add(std::string(BundleManifest::EntryName), Bytes(bytes.begin(), bytes.end()));
    auto archive = writer.Finish();
    ASSERT_TRUE(archive.ok());
    auto bundle = Bundle::FromBytes(*archive, "Android");
    ASSERT_TRUE(bundle.ok());

    auto read = BundleManifest::FromBundle(**bundle);
    ASSERT_TRUE(read.ok()) << read.error().message;
    // ui stands before common although it depends on it: the round trip keeps the order of the
    // entries and does not sort them.
    EXPECT_EQ(read->GetAllAssetBundles(), (Names{"ui", "common"}));
    EXPECT_EQ(read->GetAllDependencies("ui"), (Names{"common"}));
    EXPECT_EQ(read->GetAssetBundleHash("common"), HashC);

    // An archive can be sound and still hold no manifest. That is NotFound, not BadData. The dummy
    // entry is needed because the writer refuses to finish an empty archive.
    BundleWriter other;
    other.Add("something-else", {});
    auto wrong = Bundle::FromBytes(*other.Finish(), "NotAManifest");
    auto missing = BundleManifest::FromBundle(**wrong);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, base::Error::Code::NotFound);
}

struct BadManifestCase {
    const char* name;
    const char* json;
};

// GoogleTest finds this by argument type and uses it to print a failing case by its name instead
// of as raw bytes.
void PrintTo(const BadManifestCase& c, std::ostream* os) { *os << c.name; }

class BadManifestTest : public testing::TestWithParam<BadManifestCase> {};

TEST_P(BadManifestTest, IsRefusedAsBadData) {
    // The text has to parse, so that the refusal below comes from FromJson and not from the JSON
    // parser.
    auto json = base::ParseJson(GetParam().json);
    ASSERT_TRUE(json.ok());
    auto manifest = BundleManifest::FromJson(*json, "test");
    ASSERT_FALSE(manifest.ok());
    EXPECT_EQ(manifest.error().code, base::Error::Code::BadData);
}

// The upper-case hash has the right length of 32, so only the check of its characters can refuse
// it. The self-dependency names a listed bundle, so only the comparison with the entry's own name
// can. The lambda turns the case name into the test's suffix, which is why the names hold only
// letters.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadManifestTest,
    testing::Values(
        BadManifestCase{"NotAnObject", "[]"},
        BadManifestCase{"BundlesNotAList", R"({"bundles":{}})"},
        BadManifestCase{"NoName", R"({"bundles":[{"hash":"0123456789abcdef0123456789abcdef"}]})"},
        BadManifestCase{"ShortHash", R"({"bundles":[{"name":"a","hash":"0123"}]})"},
        BadManifestCase{"UpperCaseHash",
                        R"({"bundles":[{"name":"a","hash":"0123456789ABCDEF0123456789ABCDEF"}]})"},
        BadManifestCase{"DuplicateName",
                        R"({"bundles":[{"name":"a","hash":"0123456789abcdef0123456789abcdef"},
                                       {"name":"a","hash":"0123456789abcdef0123456789abcdef"}]})"},
        BadManifestCase{"UnknownDependency",
                        R"({"bundles":[{"name":"a","hash":"0123456789abcdef0123456789abcdef",
                                        "dependencies":["b"],"allDependencies":["b"]}]})"},
        BadManifestCase{"SelfDependency",
                        R"({"bundles":[{"name":"a","hash":"0123456789abcdef0123456789abcdef",
                                        "dependencies":["a"],"allDependencies":["a"]}]})"},
        BadManifestCase{"DirectMissingFromAll",
                        R"({"bundles":[{"name":"a","hash":"0123456789abcdef0123456789abcdef",
                                        "dependencies":["b"]},
                                       {"name":"b","hash":"0123456789abcdef0123456789abcdef"}]})"},
        BadManifestCase{"DependencyNotAName",
                        R"({"bundles":[{"name":"a","hash":"0123456789abcdef0123456789abcdef",
                                        "dependencies":[3]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty list is valid and must not be mistaken for a malformed one.
TEST(BundleManifestTest, EmptyManifestHasNoBundles) {
    auto manifest = BundleManifest::FromJson(*base::ParseJson(R"({"bundles":[]})"), "test");
    ASSERT_TRUE(manifest.ok());
    EXPECT_TRUE(manifest->GetAllAssetBundles().empty());
}

}  // namespace
}  // namespace engine
