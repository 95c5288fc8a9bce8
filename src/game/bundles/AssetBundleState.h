#pragma once

// Internal to the bundles module: the state that AssetBundleManager's parts share (its
// catalogue, its set downloads and its loaded-bundle cache are defined in files of their own).

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Routine.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/bundles/CacheWriter.h"

namespace engine {
class Renderer;
class WebRequestPump;
}  // namespace engine

namespace game::bundle_detail {

using ErrorCode = AssetBundleManager::ErrorCode;
using ManifestType = AssetBundleManager::ManifestType;

struct LoadedBundle {
    std::shared_ptr<engine::Bundle> bundle;
    // Loads reading from it now; it is unloaded only while this is 0.
    int users = 0;
};

struct State {
    std::string serverRootPath;
    std::array<std::optional<engine::BundleManifest>, static_cast<size_t>(ManifestType::Num)>
        manifest;
    AssetBundleMap map;
    std::map<std::string, LoadedBundle, std::less<>> loadedBundles;
    // Bundles being fetched now; a second step wanting one waits for the first.
    std::set<std::string, std::less<>> inFlight;
    engine::WebRequestPump* pump = nullptr;
    std::string caFile;
    bool transportSet = false;
    engine::Renderer* renderer = nullptr;
    std::string cacheRoot;
    std::unique_ptr<engine::BundleCache> cache;
    // Declared after the cache, so destroyed before it: its stores use the cache and must end
    // first (at exit, a store still running would otherwise write through a freed cache).
    std::unique_ptr<CacheWriter> writer = std::make_unique<CacheWriter>();
};

State& state();

std::string JoinUrl(const std::string& base, std::string_view name);

void LogTransferError(const std::string& error, const std::string& url);

// Marks a bundle as in flight for as long as the fetching step lives, also when its routine
// is destroyed half-way.
class InFlightMark {
public:
    explicit InFlightMark(std::string name) : m_name(std::move(name)) {
        state().inFlight.insert(m_name);
    }
    ~InFlightMark() { state().inFlight.erase(m_name); }
    InFlightMark(const InFlightMark&) = delete;
    InFlightMark& operator=(const InFlightMark&) = delete;

private:
    std::string m_name;
};

// The bundles one asset load reads from, counted as used until the load ends (or its routine
// is destroyed).
class BundleUse {
public:
    BundleUse() = default;
    BundleUse(const BundleUse&) = delete;
    BundleUse& operator=(const BundleUse&) = delete;
    ~BundleUse() { Release(); }

    void Acquire(const std::string& name) {
        auto found = state().loadedBundles.find(name);
        if (found == state().loadedBundles.end()) return;
        ++found->second.users;
        m_held.push_back({name, found->second.bundle});
    }
    std::shared_ptr<engine::Bundle> Find(std::string_view name) const {
        for (const auto& held : m_held) {
            if (held.name == name) return held.bundle;
        }
        return nullptr;
    }
    void Release() {
        for (const auto& held : m_held) {
            auto found = state().loadedBundles.find(held.name);
            if (found != state().loadedBundles.end() && found->second.bundle == held.bundle &&
                found->second.users > 0) {
                --found->second.users;
            }
        }
        m_held.clear();
    }

private:
    struct Held {
        std::string name;
        std::shared_ptr<engine::Bundle> bundle;
    };
    std::vector<Held> m_held;
};

// Before any Setup the bundles come from the read-only data folder, as after Setup("").
std::string RootPath();

// A bundle after all its dependencies, with this call's own result and, for asset loads, the
// bundles it used counted in `use`.
engine::Routine CoLoadWithDependencies(std::string urlBase, std::string assetBundleName,
                                       ManifestType manifestType, ErrorCode* result,
                                       BundleUse* use);

}  // namespace game::bundle_detail
