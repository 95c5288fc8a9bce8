/*
 * Checks on real temporary folders where assets are read from and which paths are turned away. One
 * test adds a manifest and watches the same path change its source; the other tries paths and a
 * bundle name that point outside their folder.
 */
#include "novel/FolderAssetFileManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "novel/testing/NovelTestSupport.h"

namespace novel {
namespace {

using testing_support::TemporaryFolder;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FolderAssetFileManagerTest, LoadsShippedDataAndManifestedBundles) {
    TemporaryFolder folder;
    WriteFile(folder.path() / "shipped" / "Scenario" / "Prologue.tsv", "prologue");
    WriteFile(folder.path() / "shipped" / "Scenario" / "Diruvo001.tsv", "old chapter");
    WriteFile(folder.path() / "bundles" / "ingame_scenario" / "Scenario" / "Diruvo001.tsv",
              "new chapter");
    FolderAssetFileManager assets(folder.path() / "shipped");
    // Without a manifest the shipped copy is read; once one lists the path, the bundle's copy must
    // win.
    EXPECT_EQ(*assets.Load("Scenario/Diruvo001.tsv"), "old chapter");

    ContentManifest manifest;
    manifest.bundleOfAsset["Scenario/Diruvo001.tsv"] = "ingame_scenario";
    // Listed, but never written to disk, so loading it must report NotFound.
    manifest.bundleOfAsset["Scenario/Zaz001.tsv"] = "ingame_zaz";
    assets.AddManifest(manifest, (folder.path() / "bundles").string());
    EXPECT_EQ(*assets.Load("Scenario/Diruvo001.tsv"), "new chapter");
    EXPECT_EQ(*assets.Load("Scenario/Prologue.tsv"), "prologue");
    EXPECT_EQ(assets.Load("Scenario/Zaz001.tsv").error().code, base::Error::Code::NotFound);
    EXPECT_FALSE(assets.Exists("Scenario/Zaz001.tsv"));
}

TEST(FolderAssetFileManagerTest, RefusesPathsThatLeaveTheirRoot) {
    TemporaryFolder folder;
    // This file really exists, so "../secret.txt" fails because of the path check and not because
    // nothing is there.
    WriteFile(folder.path() / "secret.txt", "secret");
    WriteFile(folder.path() / "data" / "ok.txt", "ok");
    FolderAssetFileManager assets(folder.path() / "data");
    for (const char* path : {"../secret.txt", "/etc/passwd", "a/../../secret.txt", "./ok.txt",
                             "a//b", "", "C:\\x", "dir\\..\\x"}) {
        auto loaded = assets.Load(path);
        ASSERT_FALSE(loaded.ok()) << path;
        // InvalidArgument, not NotFound, proves the path was refused before the disk was
        // consulted.
        EXPECT_EQ(loaded.error().code, base::Error::Code::InvalidArgument) << path;
        EXPECT_FALSE(assets.Exists(path)) << path;
    }
    // A manifest cannot point outside its storage root either.
    ContentManifest manifest;
    // As a bundle name, ".." would lead to the parent of "data". The entry is ignored, and the
    // root's own copy is found.
    manifest.bundleOfAsset["ok.txt"] = "..";
    assets.AddManifest(manifest, (folder.path() / "data").string());
    EXPECT_EQ(*assets.Load("ok.txt"), "ok");
}

}  // namespace
}  // namespace novel
