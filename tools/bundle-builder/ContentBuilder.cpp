/*
 * Turns a content tree and its bundles.json into an output folder of bundles, manifests, a bundle
 * map and plainly copied files. BuildContent parses the layout, has BuildSet pack each set in
 * memory, and only then starts writing, so errors in the layout or in packed assets surface before
 * the disk is touched. The write phase replaces changed files, clears leftovers from each set
 * folder and collects the map as it goes. The sources packed in the first phase are handed to the
 * copier at the end, which needs them to leave those files out.
 */
#include "bundle-builder/ContentBuilder.h"

#include <fnmatch.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bundle-builder/AssetPathCheck.h"
#include "bundle-builder/ContentCopier.h"
#include "engine/assets/AssetBundleMapData.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/FileBytes.h"

namespace bundlebuilder {

namespace fs = std::filesystem;
using base::Error;
using engine::Bytes;
using Set = BundleLayout::Set;

namespace {

struct Asset {
    std::string assetPath;
    std::string source;  // relative to the content folder
};

// A finished bundle waiting to be written. The hash is taken over exactly these bytes, and the
// assets are sorted by path, which fixes their order in the map.
struct BuiltBundle {
    std::string name;
    Bytes bytes;
    std::string hash;
    std::vector<Asset> assets;
};

struct BuiltSet {
    std::vector<BuiltBundle> bundles;
    Bytes manifestBundle;
};

// '[' counts too, since fnmatch reads it as the start of a bracket expression.
bool HasWildcard(std::string_view text) { return text.find_first_of("*?[") != text.npos; }

// Expands one asset entry of the layout into asset paths and their sources, sorted.
base::Result<std::vector<Asset>> Resolve(const BundleLayout& layout, const fs::path& contentDir,
                                         const std::string& entry) {
    const std::string source = layout.SourceOf(entry);
    // A literal path is returned without looking at the disk; BuildSet checks that its file
    // exists.
    if (!HasWildcard(entry)) return std::vector<Asset>{{entry, source}};

    // The pattern is cut from the asset path and the folder from the source. With the root
    // Assets/Pictures/ mapped to pictures/, "Assets/Pictures/Chara/Zaz_*.png" gives the asset
    // folder "Assets/Pictures/Chara", the pattern "Zaz_*.png" and the source folder
    // "pictures/Chara".
    const std::string assetFolder = entry.substr(0, entry.rfind('/'));
    const std::string pattern = entry.substr(entry.rfind('/') + 1);
    const std::string sourceFolder = source.substr(0, source.rfind('/'));
    const fs::path folder = contentDir / sourceFolder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return Error::Make(Error::Code::NotFound,
                           "asset pattern " + entry + ": no folder " + folder.string());
    }
    std::vector<Asset> assets;
    // If the folder cannot be opened, the iterator starts at its end, the loop is skipped and the
    // check of ec below reports it. That check has to come before the one for no matches, or the
    // failure would look like an empty result.
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        const std::string name = item.path().filename().string();
        // Hidden files are left out even when the pattern would match them, and so are subfolders:
        // a pattern covers one folder level.
        if (name.starts_with(".") || !item.is_regular_file()) continue;
        if (fnmatch(pattern.c_str(), name.c_str(), FNM_PATHNAME) == 0) {
            assets.push_back({assetFolder + "/" + name, sourceFolder + "/" + name});
        }
    }
    if (ec) {
        return Error::Make(Error::Code::IoError,
                           "cannot list " + folder.string() + ": " + ec.message());
    }
    if (assets.empty()) {
        return Error::Make(Error::Code::NotFound,
                           "asset pattern " + entry + " matches no file in " + folder.string());
    }
    // Directory order is unspecified, so without sorting the same content could give different
    // bundle bytes on another machine.
    std::sort(assets.begin(), assets.end(),
              [](const Asset& a, const Asset& b) { return a.assetPath < b.assetPath; });
    return assets;
}

base::Result<BuiltSet> BuildSet(const BundleLayout& layout, Set set, const fs::path& contentDir) {
    BuiltSet built;
    // The map lives for one set only, so the same asset may be packed once in OutGame and once
    // more in InGame.
    std::map<std::string, std::string> owner;  // asset path -> bundle, to catch repeats
    std::vector<engine::BundleManifest::Entry> entries;
    for (const auto& spec : layout.bundles(set)) {
        BuiltBundle bundle;
        bundle.name = spec.name;
        engine::BundleWriter writer;
        for (const auto& entry : spec.assets) {
            auto assets = Resolve(layout, contentDir, entry);
            if (!assets) return assets.error();
            for (auto& asset : *assets) {
                // emplace keeps an existing entry, so on a repeat `it` points to the bundle that
                // claimed the path first.
                const auto [it, added] = owner.emplace(asset.assetPath, spec.name);
                if (!added) {
                    if (it->second == spec.name) continue;  // two patterns of one bundle
                    return Error::Make(Error::Code::BadData,
                                       std::string(BundleLayout::SetName(set)) + ": asset " +
                                           asset.assetPath + " is in bundles " + it->second +
                                           " and " + spec.name);
                }
                const fs::path file = contentDir / asset.source;
                std::error_code ec;
                if (!fs::is_regular_file(file, ec)) {
                    return Error::Make(Error::Code::NotFound,
                                       "missing asset " + asset.assetPath + ": " + file.string());
                }
                auto bytes = engine::ReadFileBytes(file);
                if (!bytes) {
                    return Error::Make(bytes.error().code, "unreadable asset " + asset.assetPath +
                                                               ": " + bytes.error().message);
                }
                // The path is still needed here, so the asset may be moved into the bundle's list
                // only after this call.
                writer.Add(asset.assetPath, std::move(bytes).value());
                bundle.assets.push_back(std::move(asset));
            }
        }
        auto bytes = writer.Finish();
        if (!bytes) return bytes.error();
        bundle.bytes = std::move(bytes).value();
        // The map stores sizes as int32, and BuildContent casts without a further check.
        // 2147483647 bytes still pass; one more fails the build.
        if (bundle.bytes.size() > static_cast<size_t>(std::numeric_limits<std::int32_t>::max())) {
            return Error::Make(Error::Code::BadData,
                               "bundle " + spec.name + " is larger than 2 GiB; split it");
        }
        bundle.hash = engine::ContentHash(bundle.bytes);
        // Each pattern's matches are already sorted, but a bundle with several entries holds them
        // one run after another.
        std::sort(bundle.assets.begin(), bundle.assets.end(),
                  [](const Asset& a, const Asset& b) { return a.assetPath < b.assetPath; });
        // The hash is copied into the manifest entry, so this must come before the bundle is moved
        // away.
        entries.push_back({spec.name, bundle.hash, spec.dependencies, {}});
        built.bundles.push_back(std::move(bundle));
    }

    auto manifest = engine::BundleManifest::Make(std::move(entries));
    if (!manifest) {
        return Error::Make(manifest.error().code, std::string(BundleLayout::SetName(set)) + ": " +
                                                      manifest.error().message);
    }
    const std::string text = manifest->ToJson().dump(2) + "\n";
    const auto textBytes = engine::AsBytes(text);
    engine::BundleWriter writer;
    // The manifest is itself packed as a bundle with a single entry. A set without bundles reaches
    // this point too and gets a manifest of its own.
    writer.Add(std::string(engine::BundleManifest::EntryName),
               Bytes(textBytes.begin(), textBytes.end()));
    auto manifestBytes = writer.Finish();
    if (!manifestBytes) return manifestBytes.error();
    built.manifestBundle = std::move(manifestBytes).value();
    return built;
}

// Writes only what changed, so unchanged outputs keep their times.
base::Status WriteIfChanged(const fs::path& path, std::span<const std::byte> bytes,
                            size_t& written) {
    if (engine::FileHoldsBytes(path, bytes)) return base::Ok();
    // Counted before the write is tried; a failed write ends the build, so the count is then never
    // reported.
    ++written;
    return engine::WriteFileAtomically(path, bytes);
}

// The set folder belongs to the builder: files it did not just write are stale bundles.
base::Status RemoveStale(const fs::path& folder, const std::set<std::string>& keep) {
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        // Whatever is not in `keep` goes, subfolders with their contents included. The caller must
        // therefore list every file that belongs in the folder, even one it writes later.
        if (keep.count(item.path().filename().string())) continue;
        std::error_code removeError;
        fs::remove_all(item.path(), removeError);
        if (removeError) {
            return Error::Make(Error::Code::IoError, "cannot remove " + item.path().string() +
                                                         ": " + removeError.message());
        }
    }
    return base::Ok();
}

}  // namespace

base::Result<BuildReport> BuildContent(const BuildOptions& options) {
    const fs::path layoutFile = options.contentDir / "bundles.json";
    auto layoutBytes = engine::ReadFileBytes(layoutFile);
    if (!layoutBytes) return layoutBytes.error();
    auto layout = BundleLayout::Parse(
        std::string_view(reinterpret_cast<const char*>(layoutBytes->data()), layoutBytes->size()),
        layoutFile.string());
    if (!layout) return layout.error();

    // Build everything in memory first: a failure leaves the previous output as it was.
    std::vector<BuiltSet> sets;
    // Holds sources rather than asset paths, and from both sets, because the copier works on
    // content files.
    std::set<std::string> packed;
    // The index doubles as the Set value: sets[s] here and report.sets[s] below rely on this same
    // order.
    for (int s = 0; s < static_cast<int>(Set::Num); ++s) {
        auto built = BuildSet(*layout, static_cast<Set>(s), options.contentDir);
        if (!built) return built.error();
        for (const auto& bundle : built->bundles) {
            for (const auto& asset : bundle.assets) packed.insert(asset.source);
        }
        sets.push_back(std::move(built).value());
    }

    BuildReport report;
    const fs::path root = options.outputDir / "AssetBundle" / layout->version / layout->buildTarget;
    engine::AssetBundleMapData map;
    for (int s = 0; s < static_cast<int>(Set::Num); ++s) {
        const Set set = static_cast<Set>(s);
        const fs::path folder = root / BundleLayout::SetName(set);
        std::set<std::string> written;
        for (const auto& bundle : sets[s].bundles) {
            if (auto status =
                    WriteIfChanged(folder / bundle.name, bundle.bytes, report.writtenFiles);
                !status) {
                return status.error();
            }
            written.insert(bundle.name);
            report.sets[s].bundles += 1;
            report.sets[s].bytes += bundle.bytes.size();
            // Sizes are listed for both sets, while the reverse lookup below covers OutGame alone.
            map.assetBundleSizeList.push_back(
                {bundle.name, static_cast<std::int32_t>(bundle.bytes.size())});
            if (set == Set::OutGame) {
                for (const auto& asset : bundle.assets) {
                    map.assetPathReverseLookupList.push_back({asset.assetPath, bundle.name});
                }
            }
        }
        // The manifest follows its bundles, so a failed bundle write returns before the old
        // manifest is replaced.
        if (auto status = WriteIfChanged(folder / layout->buildTarget, sets[s].manifestBundle,
                                         report.writtenFiles);
            !status) {
            return status.error();
        }
        written.insert(layout->buildTarget);
        // The map is written only after this loop, once InGame sizes are in. Without this line
        // RemoveStale would delete the previous map, and each rebuild would write it anew even
        // when nothing changed.
        if (set == Set::OutGame) written.insert(std::string(engine::AssetBundleMapData::FileName));
        if (auto status = RemoveStale(folder, written); !status) return status.error();
    }
    const std::string mapText = map.ToText();
    if (auto status = WriteIfChanged(root / "OutGame" / engine::AssetBundleMapData::FileName,
                                     engine::AsBytes(mapText), report.writtenFiles);
        !status) {
        return status.error();
    }

    // Built from the lookup list, so a path packed only in an InGame bundle still counts as
    // unbundled.
    std::set<std::string> outGamePaths;
    for (const auto& entry : map.assetPathReverseLookupList) outGamePaths.insert(entry.assetPath);
    report.unbundledAssetPaths = FindUnbundledAssetPaths(
        options.contentDir / "tables" / "AssetPathTable.json", outGamePaths);

    auto copied =
        CopyShippedContent(options.contentDir, options.outputDir, packed, options.recordFile);
    if (!copied) return copied.error();
    report.copiedFiles = copied->copied;
    report.writtenFiles += copied->written;
    return report;
}

}  // namespace bundlebuilder
