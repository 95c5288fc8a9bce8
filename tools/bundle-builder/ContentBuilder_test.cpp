/*
 * Runs BuildContent against a small content tree in a test folder and reads the results back
 * through the engine's own bundle, manifest and map readers. The fixture writes the tree before
 * each test; the tests then build once, rebuild after edits, or break one thing and expect a
 * refusal that leaves no output. The last test starts the builder program itself and checks its
 * exit status and message.
 */
#include "bundle-builder/ContentBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/assets/AssetBundleMapData.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/FileBytes.h"
#include "engine/assets/testing/TestFolder.h"

namespace bundlebuilder {
namespace {

namespace fs = std::filesystem;
using engine::Bytes;

// No caller creates parent folders first, so WriteFileAtomically has to. A failed ASSERT leaves
// only this helper: the test is marked as failed but carries on.
void WriteText(const fs::path& path, std::string_view text) {
    ASSERT_TRUE(engine::WriteFileAtomically(path, engine::AsBytes(text)).ok());
}

std::string ReadText(const fs::path& path) {
    auto bytes = engine::ReadFileBytes(path);
    // A failed read yields the error in angle brackets, so a comparison with expected text fails
    // and shows the reason.
    if (!bytes) return "<" + bytes.error().message + ">";
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

engine::BundleManifest ManifestAt(const fs::path& path) {
    auto bundle = engine::Bundle::Open(path);
    // An unreadable bundle gives an empty manifest instead of stopping the test.
    if (!bundle) return {};
    return engine::BundleManifest::FromBundle(**bundle).value_or({});
}

constexpr std::string_view Layout = R"({
  "version": "1.0",
  "buildTarget": "Android",
  "assetRoots": {"Assets/Pictures/": "pictures/"},
  "sets": {
    "OutGame": [
      {"name": "common", "assets": ["Assets/Pictures/Icon/*.png"]},
      {"name": "chara_zaz", "assets": ["Assets/Pictures/Chara/Zaz_*.png",
                                       "Assets/Pictures/Chara/Zaz_Beast_MyPage.png"],
       "dependencies": ["common"]},
      {"name": "still", "assets": ["Assets/Pictures/Still/Still_Zaz_01.jpg"],
       "dependencies": ["chara_zaz"]}
    ],
    "InGame": [
      {"name": "story_still", "assets": ["Assets/Pictures/Still/*.jpg"]}
    ]
  }
})";

class ContentBuilderTest : public testing::Test {
protected:
    void SetUp() override {
        WriteText(content() / "bundles.json", Layout);
        // The builder packs raw bytes and never decodes them, so short text can stand for a
        // picture.
        WriteText(content() / "pictures/Icon/Icon_Item_Time.png", "time icon");
        WriteText(content() / "pictures/Icon/Icon_Coin.png", "coin icon");
        WriteText(content() / "pictures/Chara/Zaz_Beast_MyPage.png", "zaz beast");
        WriteText(content() / "pictures/Chara/Zaz_Human_MyPage.png", "zaz human");
        // Lies in the same folder as the Zaz pictures but does not match "Zaz_*.png", so it must
        // be copied as a plain file.
        WriteText(content() / "pictures/Chara/Rudizu_Beast_MyPage.png", "not bundled");
        WriteText(content() / "pictures/Still/Still_Zaz_01.jpg", "still");
        WriteText(content() / "pictures/README.md", "notes");
        // One row points at a packed picture, one at a picture no bundle holds, and one has no
        // asset path at all; only the second may be reported.
        WriteText(content() / "tables/AssetPathTable.json",
                  R"([{"key": "Zaz", "assetPath": "Assets/Pictures/Chara/Zaz_Beast_MyPage.png"},
                      {"key": "Gone", "assetPath": "Assets/Pictures/Chara/Gone.png"},
                      {"key": "Shipped", "assetPath": "", "resourcesPath": "x"}])");
        WriteText(content() / "text/ja/common.tsv", "key\ttext\n");
        WriteText(content() / ".hidden/secret.txt", "hidden");
    }

    fs::path content() const { return m_folder.path() / "content"; }
    fs::path output() const { return m_folder.path() / "out"; }
    // The version and target are fixed here. Layouts in the tests that omit both still land in
    // this folder, because the defaults are the same "1.0" and "Android".
    fs::path set(std::string_view name) const {
        return output() / "AssetBundle/1.0/Android" / std::string(name);
    }
    // The record lies beside the content and output folders, so it is neither copied as content
    // nor mistaken for output.
    BuildOptions options() const { return {content(), output(), m_folder.path() / "record.txt"}; }

    engine::testing_support::TestFolder m_folder;
};

TEST_F(ContentBuilderTest, WritesBundlesManifestsMapAndShippedFiles) {
    auto report = BuildContent(options());
    ASSERT_TRUE(report.ok()) << report.error().message;
    // Index 0 is OutGame and index 1 is InGame, following the enum.
    EXPECT_EQ(report->sets[0].bundles, 3u);
    EXPECT_EQ(report->sets[1].bundles, 1u);

    auto zaz = engine::Bundle::Open(set("OutGame") / "chara_zaz");
    ASSERT_TRUE(zaz.ok()) << zaz.error().message;
    // Two names, not three: the literal entry repeats a path the pattern already gave, and the
    // builder skips it.
    EXPECT_EQ((*zaz)->names(),
              (std::vector<std::string>{"Assets/Pictures/Chara/Zaz_Beast_MyPage.png",
                                        "Assets/Pictures/Chara/Zaz_Human_MyPage.png"}));

    auto manifestBundle = engine::Bundle::Open(set("OutGame") / "Android");
    ASSERT_TRUE(manifestBundle.ok());
    auto manifest = engine::BundleManifest::FromBundle(**manifestBundle);
    ASSERT_TRUE(manifest.ok()) << manifest.error().message;
    // The manifest keeps the layout's order; sorted by name, "chara_zaz" would come before
    // "common".
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"common", "chara_zaz", "still"}));
    // The layout gives "still" only "chara_zaz" as a dependency. "common" is reached through it
    // and is listed first, ahead of the bundle that needs it.
    EXPECT_EQ(manifest->GetAllDependencies("still"),
              (std::vector<std::string>{"common", "chara_zaz"}));
    // The hash covers the whole bundle file, so it can be recomputed from the opened bundle's
    // bytes.
    EXPECT_EQ(manifest->GetAssetBundleHash("chara_zaz"), engine::ContentHash((*zaz)->bytes()));

    auto inGame = engine::Bundle::Open(set("InGame") / "Android");
    ASSERT_TRUE(inGame.ok());
    EXPECT_EQ(engine::BundleManifest::FromBundle(**inGame)->GetAllAssetBundles(),
              std::vector<std::string>{"story_still"});

    auto map =
        engine::AssetBundleMapData::Parse(ReadText(set("OutGame") / "AssetBundleMap.json"), "map");
    ASSERT_TRUE(map.ok()) << map.error().message;
    using Path = engine::AssetBundleMapData::AssetPathEntry;
    // Bundles follow the layout's order, and paths are sorted within each bundle, so Icon_Coin
    // precedes Icon_Item_Time. The still picture appears once, under "still", as InGame bundles
    // add no lookup entries.
    EXPECT_EQ(map->assetPathReverseLookupList,
              (std::vector<Path>{{"Assets/Pictures/Icon/Icon_Coin.png", "common"},
                                 {"Assets/Pictures/Icon/Icon_Item_Time.png", "common"},
                                 {"Assets/Pictures/Chara/Zaz_Beast_MyPage.png", "chara_zaz"},
                                 {"Assets/Pictures/Chara/Zaz_Human_MyPage.png", "chara_zaz"},
                                 {"Assets/Pictures/Still/Still_Zaz_01.jpg", "still"}}));
    ASSERT_EQ(map->assetBundleSizeList.size(), 4u);  // both sets' bundles
    // The three OutGame bundles fill indexes 0 to 2, so the InGame bundle comes fourth.
    EXPECT_EQ(map->assetBundleSizeList[3].assetBundleName, "story_still");
    EXPECT_EQ(static_cast<uintmax_t>(map->assetBundleSizeList[1].assetBundleSize),
              fs::file_size(set("OutGame") / "chara_zaz"));

    // Shipped: everything not packed, not a README, not the layout, not hidden.
    EXPECT_EQ(ReadText(output() / "tables/AssetPathTable.json"),
              ReadText(content() / "tables/AssetPathTable.json"));
    // The table row whose picture no bundle holds is reported, the others are not.
    EXPECT_EQ(report->unbundledAssetPaths,
              std::vector<std::string>{"Gone: Assets/Pictures/Chara/Gone.png"});
    EXPECT_EQ(ReadText(output() / "text/ja/common.tsv"), "key\ttext\n");
    EXPECT_EQ(ReadText(output() / "pictures/Chara/Rudizu_Beast_MyPage.png"), "not bundled");
    // A packed picture is not shipped a second time as a loose file.
    EXPECT_FALSE(fs::exists(output() / "pictures/Chara/Zaz_Beast_MyPage.png"));
    EXPECT_FALSE(fs::exists(output() / "pictures/README.md"));
    EXPECT_FALSE(fs::exists(output() / "bundles.json"));
    EXPECT_FALSE(fs::exists(output() / ".hidden"));
    // The three are the asset path table, the Japanese text file and the Rudizu picture.
    EXPECT_EQ(report->copiedFiles, 3u);
}

TEST_F(ContentBuilderTest, RebuildOfUnchangedContentIsByteIdenticalAndWritesNothing) {
    ASSERT_TRUE(BuildContent(options()).ok());
    const std::string firstManifest = ReadText(set("OutGame") / "Android");
    const std::string firstBundle = ReadText(set("OutGame") / "chara_zaz");

    // A fresh output folder, built from the same content, holds the same bytes.
    BuildOptions elsewhere = options();
    elsewhere.outputDir = m_folder.path() / "out2";
    // With no record path this run neither reads nor replaces the record that belongs to the first
    // output folder.
    elsewhere.recordFile.clear();
    ASSERT_TRUE(BuildContent(elsewhere).ok());
    EXPECT_EQ(ReadText(elsewhere.outputDir / "AssetBundle/1.0/Android/OutGame/Android"),
              firstManifest);
    EXPECT_EQ(ReadText(elsewhere.outputDir / "AssetBundle/1.0/Android/OutGame/chara_zaz"),
              firstBundle);

    auto again = BuildContent(options());
    ASSERT_TRUE(again.ok());
    // The count includes copied files as well as bundles, manifests and the map, so zero means the
    // whole output was left alone.
    EXPECT_EQ(again->writtenFiles, 0u);

    // A changed asset changes its bundle's hash, and only that one.
    const auto before = ManifestAt(set("OutGame") / "Android");
    // The old manifest had to be loaded before this edit, since the next build overwrites it in
    // place.
    WriteText(content() / "pictures/Chara/Zaz_Human_MyPage.png", "zaz human, redrawn");
    ASSERT_TRUE(BuildContent(options()).ok());
    const auto after = ManifestAt(set("OutGame") / "Android");
    EXPECT_EQ(before.GetAssetBundleHash("common"), after.GetAssetBundleHash("common"));
    // "still" depends on the changed bundle but keeps its hash: a hash covers a bundle's own
    // bytes, not those of its dependencies.
    EXPECT_EQ(before.GetAssetBundleHash("still"), after.GetAssetBundleHash("still"));
    EXPECT_NE(before.GetAssetBundleHash("chara_zaz"), after.GetAssetBundleHash("chara_zaz"));
}

TEST_F(ContentBuilderTest, RemovesStaleBundlesAndCopiesOfDeletedFiles) {
    ASSERT_TRUE(BuildContent(options()).ok());
    // The new layout drops the whole InGame set and two OutGame bundles. Version and target fall
    // back to their defaults, so the build lands in the same folders and finds the old files
    // there.
    WriteText(content() / "bundles.json", R"({
      "assetRoots": {"Assets/Pictures/": "pictures/"},
      "sets": {"OutGame": [{"name": "common", "assets": ["Assets/Pictures/Icon/*.png"]}]}})");
    // Only the record of the first run can tell the second that this file's copy is now an orphan.
    fs::remove(content() / "text/ja/common.tsv");
    WriteText(content() / "scenario/new_sheet.tsv", "added later");

    ASSERT_TRUE(BuildContent(options()).ok());
    // Set folders need no record: what the build did not just write there is removed.
    EXPECT_FALSE(fs::exists(set("OutGame") / "chara_zaz"));
    EXPECT_FALSE(fs::exists(set("InGame") / "story_still"));
    EXPECT_TRUE(fs::exists(set("InGame") / "Android"));  // an empty set still has a manifest
    EXPECT_TRUE(fs::exists(set("OutGame") / "common"));
    EXPECT_FALSE(fs::exists(output() / "text/ja/common.tsv"));
    EXPECT_EQ(ReadText(output() / "scenario/new_sheet.tsv"), "added later");
    // Pictures no bundle packs any more now ship inside the game.
    EXPECT_TRUE(fs::exists(output() / "pictures/Chara/Zaz_Beast_MyPage.png"));
}

struct FailureCase {
    const char* name;
    const char* layout;  // empty: keep the fixture's layout
    // Relative to the content folder; empty removes nothing.
    const char* removeFile;
    const char* mentions;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class ContentBuilderFailureTest : public ContentBuilderTest,
                                  public testing::WithParamInterface<FailureCase> {};

TEST_P(ContentBuilderFailureTest, StopsWithTheCulpritNamedAndWritesNothing) {
    const FailureCase& c = GetParam();
    if (c.layout[0] != '\0') WriteText(content() / "bundles.json", c.layout);
    if (c.removeFile[0] != '\0') fs::remove(content() / c.removeFile);
    auto report = BuildContent(options());
    ASSERT_FALSE(report.ok());
    EXPECT_NE(report.error().message.find(c.mentions), std::string::npos) << report.error().message;
    // Not even the folder may exist, which shows that the failure came before the first write.
    EXPECT_FALSE(fs::exists(output()));
}

// Each case breaks one rule. In AssetInTwoBundles, "a" claims the picture first and the pattern of
// "b" then meets it, hence "a and b" in that order. ManifestName uses lowercase "android" because
// uppercase would already fail the name rule; it is refused although the default target is spelled
// "Android". In DependencyInOtherSet, "b" does exist, but only in InGame.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentBuilderFailureTest,
    testing::Values(FailureCase{"MissingAsset", "", "pictures/Still/Still_Zaz_01.jpg",
                                "pictures/Still/Still_Zaz_01.jpg"},
                    FailureCase{"PatternMatchesNothing",
                                R"({"assetRoots": {"Assets/Pictures/": "pictures/"},
                        "sets": {"OutGame": [
                          {"name": "a", "assets": ["Assets/Pictures/Icon/Nothing_*.png"]}]}})",
                                "", "Nothing_*.png matches no file"},
                    FailureCase{"MissingLayout", "", "bundles.json", "bundles.json"},
                    FailureCase{"AssetInTwoBundles",
                                R"({"assetRoots": {"Assets/Pictures/": "pictures/"},
                        "sets": {"OutGame": [
                          {"name": "a", "assets": ["Assets/Pictures/Chara/Zaz_Beast_MyPage.png"]},
                          {"name": "b", "assets": ["Assets/Pictures/Chara/Zaz_*.png"]}]}})",
                                "", "Zaz_Beast_MyPage.png is in bundles a and b"},
                    FailureCase{"DependencyCycle",
                                R"({"assetRoots": {"Assets/Pictures/": "pictures/"},
                        "sets": {"OutGame": [
                          {"name": "a", "assets": ["Assets/Pictures/Icon/*.png"],
                           "dependencies": ["b"]},
                          {"name": "b", "assets": ["Assets/Pictures/Chara/*.png"],
                           "dependencies": ["a"]}]}})",
                                "", "cycle"},
                    FailureCase{"PathLeavingContent",
                                R"({"assetRoots": {"Assets/Pictures/": "pictures/"},
                        "sets": {"OutGame": [
                          {"name": "a", "assets": ["Assets/Pictures/../../etc/passwd"]}]}})",
                                "", "bad asset path"},
                    FailureCase{"UnknownSet",
                                R"({"assetRoots": {"Assets/Pictures/": "pictures/"},
                        "sets": {"Outgame": []}})",
                                "", "unknown set Outgame"},
                    FailureCase{"ManifestName",
                                R"({"assetRoots": {"Assets/Pictures/": "pictures/"},
                        "sets": {"OutGame": [
                          {"name": "android", "assets": ["Assets/Pictures/Icon/*.png"]}]}})",
                                "", "android"},
                    FailureCase{"DependencyInOtherSet",
                                R"({"assetRoots": {"Assets/Pictures/": "pictures/"},
                        "sets": {"OutGame": [{"name": "a", "assets": ["Assets/Pictures/Icon/*.png"],
                                              "dependencies": ["b"]}],
                                 "InGame": [{"name": "b", "assets": ["Assets/Pictures/Chara/*.png"]}]}})",
                                "", "not a bundle of OutGame"}),
    [](const auto& info) { return std::string(info.param.name); });

// The build runs the program: its exit status and message are what stop the build.
TEST_F(ContentBuilderTest, ProgramFailsOnAMissingAssetNamingTheFile) {
    fs::remove(content() / "pictures/Still/Still_Zaz_01.jpg");
    // The paths are quoted for the shell. popen reads standard output only, so 2>&1 is needed to
    // capture messages sent to standard error.
    const std::string command = std::string(BUNDLE_BUILDER_PROGRAM) + " --content '" +
                                content().string() + "' --out '" + output().string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    // Called after reading to the end of the output, so the program is not cut off while writing.
    // The value is a wait status, which is zero only for a normal exit with code 0.
    const int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(text.find("missing asset Assets/Pictures/Still/Still_Zaz_01.jpg"), std::string::npos)
        << text;
    // The lowercase "pictures" cannot match inside the asset path "Assets/Pictures/...", so this
    // proves that the source file is named as well.
    EXPECT_NE(text.find("pictures/Still/Still_Zaz_01.jpg"), std::string::npos);
}

}  // namespace
}  // namespace bundlebuilder
