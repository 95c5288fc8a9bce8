/*
 * Loads scenario files from content bundles, opening a bundle when a file in it is first asked
 * for. IndexManifest records the hash of each bundle and lists its story paths; the caller then
 * passes that result to AddManifest, which fills the path table that Load, Exists and SheetPaths
 * use. Both calls are needed on the same instance, because OpenBundle takes its hashes from the
 * first and Load its paths from the second. Bundles opened by Load stay in m_open for later reads.
 */
#include "game/story/BundleAssetFileManager.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/ContentHash.h"

namespace game {

namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    // The size check comes first because the subtraction would wrap around for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

BundleAssetFileManager::BundleAssetFileManager(engine::BundleCache& cache) : m_cache(cache) {}

BundleAssetFileManager::~BundleAssetFileManager() = default;

base::Result<novel::ContentManifest> BundleAssetFileManager::IndexManifest(
    const engine::BundleManifest& manifest) {
    // A bundle's entries do not change while its hash stays, so each is listed once per run;
    // a later play opens only the bundles it reads from.
    static std::map<std::string, std::vector<std::string>> s_entriesOfBundle;
    novel::ContentManifest content;
    for (const auto& entry : manifest.entries()) {
        m_hashOfBundle[entry.name] = entry.hash;
        // The hash is part of the key, so a changed bundle under the same name is listed afresh,
        // while another manager in the same run reuses the list.
        const std::string key = entry.name + "/" + entry.hash;
        auto listed = s_entriesOfBundle.find(key);
        if (listed == s_entriesOfBundle.end()) {
            auto bundle = OpenBundle(entry.name);
            if (!bundle) return bundle.error();
            std::vector<std::string> paths;
            for (const std::string& name : (*bundle)->names()) {
                // An entry must be longer than the prefix, so the bare folder name gives no empty
                // path; "Assets/Story/bg/roof.png" loses 13 characters and becomes "bg/roof.png".
                if (name.size() > AssetPrefix.size() &&
                    name.compare(0, AssetPrefix.size(), AssetPrefix) == 0) {
                    paths.push_back(name.substr(AssetPrefix.size()));
                }
            }
            listed = s_entriesOfBundle.emplace(key, std::move(paths)).first;
            // Kept in memory only once something is read from it.
            m_open.erase(entry.name);
        }
        // If two bundles hold the same path, the later manifest entry wins.
        for (const std::string& path : listed->second) content.bundleOfAsset[path] = entry.name;
    }
    return content;
}

void BundleAssetFileManager::AddManifest(const novel::ContentManifest& manifest,
                                         const std::string& storageRoot) {
    for (const auto& [path, bundle] : manifest.bundleOfAsset) m_bundleOfPath[path] = bundle;
    m_storageRoot = storageRoot;
}

base::Result<const engine::Bundle*> BundleAssetFileManager::OpenBundle(const std::string& name) {
    if (auto open = m_open.find(name); open != m_open.end()) return open->second.get();
    auto hash = m_hashOfBundle.find(name);
    if (hash == m_hashOfBundle.end()) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "bundle " + name + " is in no manifest");
    }
    auto bundle = m_cache.Open(name, hash->second);
    // The fallback is tried only when the cache reports NotFound; other errors go to the caller. A
    // shipped copy with another hash is ignored and the NotFound error stays.
    if (!bundle && bundle.error().code == base::Error::Code::NotFound && !m_fallback.empty()) {
        auto shipped = engine::Bundle::Open(m_fallback / name);
        if (shipped && engine::ContentHash((*shipped)->bytes()) == hash->second) {
            bundle = std::move(shipped);
        }
    }
    if (!bundle) {
        return base::Error::Make(bundle.error().code,
                                 "in-game bundle " + name + ": " + bundle.error().message);
    }
    // The raw pointer is taken before the move and stays valid as long as m_open keeps the bundle,
    // so IndexManifest copies the names before it erases the entry.
    const engine::Bundle* opened = bundle->get();
    m_open.emplace(name, std::move(*bundle));
    return opened;
}

base::Result<std::string> BundleAssetFileManager::Load(std::string_view path) {
    if (!IsSafePath(path)) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "unsafe asset path '" + std::string(path) + "'");
    }
    auto found = m_bundleOfPath.find(path);
    if (found == m_bundleOfPath.end()) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "no in-game bundle holds " + std::string(path));
    }
    auto bundle = OpenBundle(found->second);
    if (!bundle) return bundle.error();
    auto bytes = (*bundle)->Read(std::string(AssetPrefix) + std::string(path));
    if (!bytes) return bytes.error();
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

bool BundleAssetFileManager::Exists(std::string_view path) const {
    return IsSafePath(path) && m_bundleOfPath.find(path) != m_bundleOfPath.end();
}

std::vector<std::string> BundleAssetFileManager::SheetPaths() const {
    std::vector<std::string> sheets;
    // The map is ordered by path, which gives the sorted result.
    for (const auto& [path, bundle] : m_bundleOfPath) {
        if (EndsWith(path, ".tsv")) sheets.push_back(path);
    }
    return sheets;
}

}  // namespace game
