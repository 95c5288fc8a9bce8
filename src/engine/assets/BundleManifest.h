#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"

namespace engine {

class Bundle;

// The manifest of one bundle set: every bundle's name in order, its 128-bit content hash and
// its dependencies. A set's manifest travels as a bundle of its own, named after the build
// target, holding the JSON object "assetbundlemanifest":
//
//   {"bundles": [{"name": "chara_diruvo", "hash": "<32 hex>",
//                 "dependencies": ["common"], "allDependencies": ["common"]}, ...]}
//
// `allDependencies` is the recursive closure, listed so that every bundle comes after the
// bundles it needs (loading in that order always finds a bundle's dependencies in place).
class BundleManifest {
public:
    static constexpr std::string_view EntryName = "assetbundlemanifest";

    struct Entry {
        std::string name;
        std::string hash;
        std::vector<std::string> dependencies;
        std::vector<std::string> allDependencies;
    };

    // Checks the whole object: unique names, hashes of 32 hex characters, dependencies that
    // name bundles of the same manifest and are not the bundle itself. BadData names the
    // offending bundle.
    static base::Result<BundleManifest> FromJson(const base::Json& json, std::string_view where);
    static base::Result<BundleManifest> FromBundle(const Bundle& bundle);

    // Builds a manifest from names, hashes and direct dependencies, computing the recursive
    // lists. Fails on an unknown dependency or a cycle, naming the bundles involved.
    static base::Result<BundleManifest> Make(std::vector<Entry> entries);

    base::Json ToJson() const;

    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<std::string> GetAllAssetBundles() const;
    // Nothing for a bundle the manifest does not list.
    std::optional<std::string> GetAssetBundleHash(std::string_view name) const;
    std::vector<std::string> GetDirectDependencies(std::string_view name) const;
    std::vector<std::string> GetAllDependencies(std::string_view name) const;
    const Entry* Find(std::string_view name) const;

private:
    std::vector<Entry> m_entries;
};

}  // namespace engine
