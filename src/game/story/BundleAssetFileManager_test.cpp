// Scenario files read out of in-game bundles stored in a real bundle cache on disk.

#include "game/story/BundleAssetFileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/FileBytes.h"
#include "novel/testing/NovelTestSupport.h"

namespace game {
namespace {

using novel::testing_support::TemporaryFolder;

engine::Bytes BytesOf(std::string_view text) {
    auto span = engine::AsBytes(text);
    return {span.begin(), span.end()};
}

// Gives each test its own bundle cache in a temporary folder and a list of manifest entries that
// AddBundle fills. The folder is declared before the cache because the cache is built from its
// path, and it is destroyed after the cache.
class BundleAssetFileManagerTest : public ::testing::Test {
protected:
    // Packs the entries into a bundle, stores it in the cache and lists it in the manifest.
    void AddBundle(const std::string& name,
                   std::vector<std::pair<std::string, std::string>> entries) {
        engine::BundleWriter writer;
        for (auto& [path, text] : entries) writer.Add(path, BytesOf(text));
        auto bytes = writer.Finish();
        // A failed ASSERT here leaves this helper but not the test that called it; the entry is
        // then missing from the manifest.
        ASSERT_TRUE(bytes.ok());
        const std::string hash = engine::ContentHash(*bytes);
        ASSERT_TRUE(cache.Store(name, hash, *bytes).ok());
        manifestEntries.push_back({name, hash, {}, {}});
    }
    engine::BundleManifest Manifest() {
        // Built anew on each call, so a test can add or drop entries between two managers.
        auto made = engine::BundleManifest::Make(manifestEntries);
        EXPECT_TRUE(made.ok());
        return *made;
    }

    TemporaryFolder folder;
    engine::BundleCache cache{folder.path()};
    std::vector<engine::BundleManifest::Entry> manifestEntries;
};

// Runs the whole way from packed bundles to the text on a page: index, manifest, lookups, then an
// engine booted from the sheets.
TEST_F(BundleAssetFileManagerTest, AChapterPlaysFromItsCachedBundles) {
    AddBundle("scenario_sheets",
              {{"Assets/Story/params.tsv", "Name\tType\tDefault\nheroine_name\tstring\tAoi\n"},
               {"Assets/Story/Zaz001.tsv",
                "Command\tArg1\tArg2\tText\n*Zaz001\nBg\tbg/roof.png\n\tZaz\tvu\tUp here, "
                "{heroine_name}!\n"}});
    AddBundle("scenario_bg", {{"Assets/Story/bg/roof.png", "not really a picture"},
                              {"Assets/Pictures/Other.png", "another set's path"}});
    BundleAssetFileManager files(cache);
    auto content = files.IndexManifest(Manifest());
    ASSERT_TRUE(content.ok()) << content.error().message;
    // Two sheets and one picture; the entry under Assets/Pictures lacks the prefix and is left
    // out.
    EXPECT_EQ(content->bundleOfAsset.size(), 3u);
    files.AddManifest(*content, "AssetBundle/1.0/InGame/Android");

    // Uppercase letters sort before lowercase ones, so "Zaz001.tsv" comes before "params.tsv".
    EXPECT_EQ(files.SheetPaths(), (std::vector<std::string>{"Zaz001.tsv", "params.tsv"}));
    EXPECT_TRUE(files.Exists("bg/roof.png"));
    EXPECT_EQ(*files.Load("bg/roof.png"), "not really a picture");
    EXPECT_EQ(files.Load("bg/none.png").error().code, base::Error::Code::NotFound);
    // The path check comes before the table lookup, so this is InvalidArgument and not NotFound.
    EXPECT_EQ(files.Load("../scenario_bg").error().code, base::Error::Code::InvalidArgument);
    EXPECT_FALSE(files.Exists("Pictures/Other.png"));

    novel::Engine engine;
    engine.SetAssetFileManager(&files);
    engine.BootFromAssets(files.SheetPaths());
    engine.StartGame("Zaz001");
    engine.Update(0);
    engine.Update(1.0 / 60.0);
    // The placeholder takes the default of heroine_name from params.tsv.
    EXPECT_EQ(engine.page().text(), "Up here, Aoi!");
}

TEST_F(BundleAssetFileManagerTest, AMissingOrDamagedBundleIsNamed) {
    AddBundle("scenario_sheets", {{"Assets/Story/a.tsv", "Command\n*A\n"}});
    // Listed with a hash but not stored, and no fallback folder is set, so opening it has to fail.
    manifestEntries.push_back({"scenario_bg", std::string(32, 'a'), {}, {}});
    BundleAssetFileManager files(cache);
    auto missing = files.IndexManifest(Manifest());
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("scenario_bg"), std::string::npos);

    // A cached file whose bytes no longer match its hash is refused when it is read.
    manifestEntries.pop_back();
    BundleAssetFileManager listed(cache);
    auto content = listed.IndexManifest(Manifest());
    ASSERT_TRUE(content.ok()) << content.error().message;
    listed.AddManifest(*content, "");
    const auto path = cache.PathOf("scenario_sheets", manifestEntries[0].hash);
    // Indexing left the bundle closed, so Load has to open the file from disk again and meets the
    // new bytes; a bundle still in m_open would be used without another hash check.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "damaged";
    auto damaged = listed.Load("a.tsv");
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.error().message.find("scenario_sheets"), std::string::npos);
}

}  // namespace
}  // namespace game
